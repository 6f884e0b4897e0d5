/*
 * Keeps finished drawings as SDL textures behind generation-checked handles. Begin redirects
 * drawing into a shared target texture, and End reads the pixels back, corrects their colours and
 * stores them in a static texture in the picture's slot. Only one picture can be under
 * construction at a time. Free retires the handle and sets the texture aside, so that a later End
 * of the same size can reuse it.
 */
#include "engine/render/SdlPictures.h"

#include <SDL.h>

#include <algorithm>

namespace rk {

void SdlPictures::TextureDeleter::operator()(SDL_Texture* t) const {
  if (t) SDL_DestroyTexture(t);
}

PictureHandle SdlPictures::Begin(int w, int h) {
  if (building_.Valid() || w <= 0 || h <= 0 || !SDL_RenderTargetSupported(renderer_)) return {};
  if (!target_ || targetW_ != w || targetH_ != h) {
    target_.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    // A failed creation records size 0, so the next Begin tries again.
    targetW_ = target_ ? w : 0;
    targetH_ = target_ ? h : 0;
    if (!target_) return {};
  }
  if (SDL_SetRenderTarget(renderer_, target_.get()) != 0) return {};
  // Starts fully transparent, so that areas nothing is drawn on stay see-through in the picture.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  building_ = PictureHandle{index, slots_[index].generation};
  return building_;
}

void SdlPictures::Unpremultiply(std::vector<std::uint32_t>& pixels) {
  for (std::uint32_t& p : pixels) {
    const std::uint32_t a = p >> 24;
    if (a == 255) continue;
    if (a == 0) {
      p = 0;
      continue;
    }
    // Blending onto transparent black leaves colours multiplied by alpha, and drawing the texture
    // with blending would multiply them again. Dividing restores them: alpha 128 and channel 64
    // give (64 * 255 + 64) / 128 = 128. The cap handles channels that exceed alpha.
    auto channel = [&](int shift) {
      const std::uint32_t c = (p >> shift) & 0xFF;
      return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) << shift;
    };
    p = (a << 24) | channel(16) | channel(8) | channel(0);
  }
}

bool SdlPictures::End() {
  if (!building_.Valid()) return false;
  Slot& slot = slots_[building_.index];
  const PictureHandle made = building_;
  // Reset before anything can fail, so that Begin is open again whichever way End leaves.
  building_ = {};
  pixels_.resize(static_cast<std::size_t>(targetW_) * static_cast<std::size_t>(targetH_));
  // The pixels must be read while the target is still set; after the switch below, reads would
  // come from the window.
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         pixels_.data(), targetW_ * 4) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (read) {
    Unpremultiply(pixels_);
    // A texture of a freed picture of this size, or a new one.
    auto spare = std::find_if(spare_.begin(), spare_.end(),
                              [&](const Slot& s) { return s.w == targetW_ && s.h == targetH_; });
    if (spare != spare_.end()) {
      // Spare textures already have their blend mode from when they were created.
      slot.texture = std::move(spare->texture);
      spare_.erase(spare);
    } else {
      slot.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, targetW_, targetH_));
      if (slot.texture) SDL_SetTextureBlendMode(slot.texture.get(), SDL_BLENDMODE_BLEND);
    }
    slot.w = targetW_;
    slot.h = targetH_;
  }
  if (!read || !slot.texture ||
      SDL_UpdateTexture(slot.texture.get(), nullptr, pixels_.data(), targetW_ * 4) != 0) {
    Free(made);
    return false;
  }
  return true;
}

int SdlPictures::Count() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                        [](const Slot& s) { return s.texture != nullptr; }));
}

SdlPictures::Slot* SdlPictures::Find(PictureHandle picture) {
  if (!picture.Valid() || picture.index >= slots_.size()) return nullptr;
  Slot& slot = slots_[picture.index];
  // A handle kept after its picture was freed has an old generation, so it does not reach a new
  // picture in the same slot.
  if (slot.generation != picture.generation || !slot.texture) return nullptr;
  return &slot;
}

void SdlPictures::Draw(PictureHandle picture, const PixelBox& to) {
  Slot* slot = Find(picture);
  if (!slot || to.w <= 0 || to.h <= 0) return;
  const SDL_Rect dst{to.x, to.y, to.w, to.h};
  SDL_RenderCopy(renderer_, slot->texture.get(), nullptr, &dst);
}

void SdlPictures::Free(PictureHandle picture) {
  if (!picture.Valid() || picture.index >= slots_.size()) return;
  Slot& slot = slots_[picture.index];
  // A second Free of the same handle stops here, so a slot enters freeSlots_ once. A missing
  // texture is accepted because End also frees slots it could not fill.
  if (slot.generation != picture.generation) return;
  if (slot.texture) {
    // Keep a few textures for the pictures that replace this one (scrolling brings new
    // pieces of a layer into view as others leave it).
    if (spare_.size() < 256) {
      spare_.push_back(Slot{std::move(slot.texture), 0, slot.w, slot.h});
    }
    // Destroys the texture when the spare list is full; after a move there is nothing left to
    // destroy.
    slot.texture.reset();
  }
  ++slot.generation;
  // Generation 0 means no picture, so a counter that wraps around skips it.
  if (slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(picture.index);
}

}  // namespace rk
