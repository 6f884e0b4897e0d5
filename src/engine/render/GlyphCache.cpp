/*
 * Renders glyphs on first request and serves them from a map afterwards. A glyph miss goes through
 * the font map, which opens each size and weight when first needed. The cache owns its textures
 * and fonts and frees them in its destructor, so it must be destroyed before the SDL renderer it
 * was given.
 */
#include "engine/render/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace rk {
namespace {
constexpr std::size_t kMaxGlyphs = 4096;  // window resizes create new sizes; cap the cache
}

GlyphCache::GlyphCache(SDL_Renderer* renderer, std::string fontFolder)
    : renderer_(renderer), folder_(std::move(fontFolder)) {
  ok_ = TTF_Init() == 0;  // reference counted: paired with TTF_Quit below
}

// Fonts are closed before TTF_Quit, since they need the library still running.
GlyphCache::~GlyphCache() {
  for (auto& [key, glyph] : glyphs_) {
    if (glyph.texture) SDL_DestroyTexture(glyph.texture);
  }
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (ok_) TTF_Quit();
}

TTF_Font* GlyphCache::Font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string path = folder_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
  TTF_Font* font = ok_ ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
  if (!font) SDL_Log("cannot open font %s: %s", path.c_str(), TTF_GetError());
  // A failed open is stored as null too, so the file is tried and the error logged once per size
  // and weight.
  fonts_[key] = font;
  return font;
}

int GlyphCache::LineHeight(int pixelSize, bool bold) {
  TTF_Font* font = Font(pixelSize, bold);
  return font ? TTF_FontHeight(font) : pixelSize;
}

// The reference stays valid until the cache fills up and is emptied, which any later miss can
// cause; copy the glyph to hold it across calls. Without a font the result is a blank glyph with
// zero advance, cached like the others.
const Glyph& GlyphCache::Get(std::uint32_t codePoint, int pixelSize, bool bold) {
  const auto key = std::make_tuple(codePoint, pixelSize, bold);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  if (glyphs_.size() >= kMaxGlyphs) {
    for (auto& [k, g] : glyphs_) {
      if (g.texture) SDL_DestroyTexture(g.texture);
    }
    glyphs_.clear();
  }
  Glyph glyph;
  if (TTF_Font* font = Font(pixelSize, bold)) {
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(font, codePoint, &minx, &maxx, &miny, &maxy, &advance) == 0) {
      glyph.advance = advance;
    }
    // Rendering in white lets one texture serve every colour through colour modulation.
    SDL_Surface* surface =
        TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (surface) {
      glyph.w = surface->w;
      glyph.h = surface->h;
      // A space keeps its size and advance but needs no texture.
      if (codePoint != ' ') glyph.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      if (glyph.texture) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(surface);
    }
  }
  return glyphs_.emplace(key, glyph).first->second;
}

std::vector<std::uint32_t> GlyphCache::DecodeUtf8(const std::string& text) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text counts as malformed. For a single byte the added 1
    // makes the test false.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0)) {
      out.push_back(0xFFFD);  // malformed byte: replacement character
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: for C3 A9 it is 0x1F, leaving 3, and the next
    // byte's 0x29 makes (3 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool bad = false;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) bad = true;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (bad) {
      out.push_back(0xFFFD);
      // Skips the lead byte alone, so C3 41 yields the replacement character and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace rk
