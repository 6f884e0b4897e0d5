#pragma once
// The pictures of an SDL_Renderer (see Renderer::BeginPicture): drawn into one reused
// render-target texture, read back and kept as static textures with straight alpha, so
// that a plain alpha-blended copy puts them on screen as the shapes would have been drawn
// (every backend, the software one included, blends those). Handles are checked: a freed
// slot's generation moves on, so an old handle draws nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace rk {

class SdlPictures {
 public:
  explicit SdlPictures(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Points drawing at a new transparent picture; invalid when the renderer has no render
  // targets (or the texture cannot be made).
  PictureHandle Begin(int w, int h);
  // Back to the window; keeps what was drawn (false, and nothing kept, on failure).
  bool End();
  bool Building() const { return building_.Valid(); }
  void Draw(PictureHandle picture, const PixelBox& to);
  void Free(PictureHandle picture);
  int Count() const;  // pictures kept

  // Premultiplied RGBA (as drawing onto a transparent target leaves it) to straight alpha,
  // in place; pixels are 0xAARRGGBB.
  static void Unpremultiply(std::vector<std::uint32_t>& pixels);

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const;
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
  struct Slot {
    TexturePtr texture;
    std::uint32_t generation = 1;
    int w = 0, h = 0;
  };
  Slot* Find(PictureHandle picture);

  SDL_Renderer* renderer_;
  TexturePtr target_;
  int targetW_ = 0, targetH_ = 0;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Slot> spare_;  // textures of freed pictures, reused for the next of their size
  std::vector<std::uint32_t> pixels_;
  PictureHandle building_;
};

}  // namespace rk
