/*
 * Gathers triangles into one growing batch and hands it to SDL in few calls, while text and
 * pictures are drawn at once. Whatever draws outside the batch, or changes the blend mode or the
 * target, first calls Flush, so things appear in the order they were asked for. A frame runs from
 * BeginFrame through the draw calls to EndFrame, which may copy the pixels out before presenting.
 * BeginPicture and EndPicture redirect the drawing between them, and the target size kept here
 * follows them for culling.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace rk {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontFolder)
    : renderer_(renderer), glyphs_(renderer, std::move(fontFolder)), pictures_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SetTarget(Width(), Height());
}

int SdlRenderer::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderer::BeginFrame(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  stats_.triangles = 0;
  stats_.texts = 0;
  stats_.pictures = 0;
  SetTarget(Width(), Height());
  SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawTriangles(std::span<const RenderVertex> vertices,
                                std::span<const int> indices, BlendMode blend) {
  // One SDL call has one blend mode, so a change of mode first draws the batch gathered under the
  // old one.
  if (blend != blend_) {
    Flush();
    blend_ = blend;
  }
  // Indices arrive relative to this call's vertices and must be shifted past those already
  // batched: with 8 floats stored, base is 4 and index 2 becomes 6.
  const int base = static_cast<int>(xy_.size() / 2);
  for (const RenderVertex& v : vertices) {
    xy_.push_back(v.x);
    xy_.push_back(v.y);
    SDL_Color c{v.r, v.g, v.b, v.a};
    int packed;
    std::memcpy(&packed, &c, sizeof packed);
    color_.push_back(packed);
  }
  const int n = static_cast<int>(vertices.size());
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
    // A triangle with a bad index is left out on its own (the others keep their vertices).
    if (i0 < 0 || i0 >= n || i1 < 0 || i1 >= n || i2 < 0 || i2 >= n) continue;
    // One wholly off the target covers no pixel, but SDL's software rasteriser would still
    // set up (and allocate for) each one: long shapes mostly out of view cost nothing.
    const RenderVertex& a = vertices[static_cast<std::size_t>(i0)];
    const RenderVertex& b = vertices[static_cast<std::size_t>(i1)];
    const RenderVertex& c = vertices[static_cast<std::size_t>(i2)];
    // All three corners must lie beyond the same edge; a triangle that misses the target past a
    // corner can still be kept, which costs time but changes no pixel.
    if ((a.x < 0 && b.x < 0 && c.x < 0) || (a.y < 0 && b.y < 0 && c.y < 0) ||
        (a.x >= targetW_ && b.x >= targetW_ && c.x >= targetW_) ||
        (a.y >= targetH_ && b.y >= targetH_ && c.y >= targetH_)) {
      continue;
    }
    indices_.insert(indices_.end(), {base + i0, base + i1, base + i2});
  }
  stats_.triangles += static_cast<int>(indices.size() / 3);
  // Checked after the whole call is added, so a batch may pass 60000 indices (20000 triangles)
  // before it is drawn.
  if (indices_.size() > 60000) Flush();
}

void SdlRenderer::Flush() {
  if (!indices_.empty()) {
    SDL_SetRenderDrawBlendMode(renderer_,
                               blend_ == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometryRaw(renderer_, nullptr, xy_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(color_.data()), sizeof(int), nullptr,
                          0, static_cast<int>(xy_.size() / 2), indices_.data(),
                          static_cast<int>(indices_.size()), sizeof(int));
  }
  // Vertices are cleared even when nothing was drawn, since culling can leave vertices without
  // indices; the next batch then counts from 0 again.
  xy_.clear();
  color_.clear();
  indices_.clear();
}

void SdlRenderer::SetTarget(int w, int h) {
  targetW_ = static_cast<float>(w);
  targetH_ = static_cast<float>(h);
}

PictureHandle SdlRenderer::BeginPicture(int w, int h) {
  // Shapes gathered so far belong to the current target and must reach it before the switch.
  Flush();
  const PictureHandle picture = pictures_.Begin(w, h);
  if (picture.Valid()) SetTarget(w, h);
  return picture;
}

bool SdlRenderer::EndPicture() {
  Flush();
  const bool kept = pictures_.End();
  SetTarget(Width(), Height());  // the frame's size, now that it is the target again
  return kept;
}

void SdlRenderer::DrawPicture(PictureHandle picture, const PixelBox& to) {
  Flush();  // keep draw order between batched shapes and pictures
  ++stats_.pictures;
  pictures_.Draw(picture, to);
}

void SdlRenderer::MeasureText(const std::string& text, float pixelHeight, bool bold, float* w,
                              float* h) {
  // DrawText rounds the same way, so measured and drawn glyphs share one size: 12.5 gives 13.
  const int size = std::max(1, static_cast<int>(std::lround(pixelHeight)));
  int width = 0, line = 0, lines = 1;
  for (std::uint32_t cp : GlyphCache::DecodeUtf8(text)) {
    if (cp == '\n') {
      ++lines;
      line = 0;
      continue;
    }
    line += glyphs_.Get(cp, size, bold).advance;
    width = std::max(width, line);
  }
  if (w) *w = static_cast<float>(width);
  if (h) *h = static_cast<float>(glyphs_.LineHeight(size, bold) * lines);
}

void SdlRenderer::DrawText(const TextDraw& t) {
  if (t.text.empty() || t.pixelHeight < 1.0f || t.a == 0) return;
  Flush();  // keep draw order between batched shapes and text
  ++stats_.texts;
  const int size = std::max(1, static_cast<int>(std::lround(t.pixelHeight)));
  float tw = 0, th = 0;
  MeasureText(t.text, t.pixelHeight, t.bold, &tw, &th);
  const float lineHeight = static_cast<float>(glyphs_.LineHeight(size, t.bold));
  // Lay out line by line from the aligned block origin (each line aligned on its own), then
  // rotate each glyph quad about the anchor (screen y points down, so a counter-clockwise
  // angle uses -sin).
  const float rad = t.rotationDeg * 3.14159265f / 180.0f;
  const float cs = std::cos(rad), sn = -std::sin(rad);
  // Unrotated glyphs sit on whole pixels so each texel maps to one pixel: crisp at any size.
  const bool upright = t.rotationDeg == 0;
  // Turns an offset from the anchor into a screen point. At 90 degrees cs is about 0 and sn is -1,
  // so the offset (10, 0) lands 10 pixels above the anchor.
  auto place = [&](float lx, float ly) {
    if (upright) return SDL_FPoint{std::round(t.x + lx), std::round(t.y + ly)};
    return SDL_FPoint{t.x + lx * cs - ly * sn, t.y + lx * sn + ly * cs};
  };
  const SDL_Color col{t.r, t.g, t.b, t.a};
  const std::vector<std::uint32_t> cps = GlyphCache::DecodeUtf8(t.text);
  float top = -t.alignY * th;
  std::size_t start = 0;
  // The test is <= so that a final newline still yields its empty line, as MeasureText counts it;
  // after the last line start is size + 1 and the loop ends.
  while (start <= cps.size()) {
    std::size_t end = start;
    float lineWidth = 0;
    while (end < cps.size() && cps[end] != '\n') {
      lineWidth += static_cast<float>(glyphs_.Get(cps[end], size, t.bold).advance);
      ++end;
    }
    // This comes to -alignX * lineWidth: with alignX 0.5, a block 100 wide and a line of 60, -50 +
    // 20 starts the pen at -30.
    float penX = -t.alignX * tw + t.alignX * (tw - lineWidth);
    for (std::size_t i = start; i < end; ++i) {
      const Glyph& g = glyphs_.Get(cps[i], size, t.bold);
      if (g.texture) {
        const SDL_FPoint p[4] = {place(penX, top), place(penX + g.w, top),
                                 place(penX + g.w, top + g.h), place(penX, top + g.h)};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k) v[k] = SDL_Vertex{p[k], col, SDL_FPoint{uv[k][0], uv[k][1]}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, g.texture, v, 4, idx, 6);
      }
      penX += static_cast<float>(g.advance);
    }
    top += lineHeight;
    start = end + 1;
  }
}

void SdlRenderer::EndFrame() {
  Flush();
  // Pixels are read before presenting because SDL leaves the back buffer's contents undefined
  // afterwards. A failed read empties the copy, so ReadPixels then returns false.
  if (capture_) {
    int w = Width(), h = Height();
    captured_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, captured_.data(),
                             w * 4) == 0) {
      capturedW_ = w;
      capturedH_ = h;
    } else {
      captured_.clear();
    }
  }
  SDL_RenderPresent(renderer_);
  ++stats_.frames;
}

bool SdlRenderer::ReadPixels(std::vector<std::uint8_t>* rgba, int* w, int* h) {
  if (captured_.empty()) return false;
  *rgba = captured_;
  *w = capturedW_;
  *h = capturedH_;
  return true;
}

}  // namespace rk
