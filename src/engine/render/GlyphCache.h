#pragma once
// Glyph textures of DejaVu Sans (regular and bold) rendered through SDL2_ttf once per
// (code point, pixel size, weight) and kept for reuse; text is laid out glyph by glyph.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace rk {

struct Glyph {
  SDL_Texture* texture = nullptr;  // white on transparent; null for blanks
  int w = 0, h = 0;                // texture size
  int advance = 0;
};

class GlyphCache {
 public:
  GlyphCache(SDL_Renderer* renderer, std::string fontFolder);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  bool Ok() const { return ok_; }
  const Glyph& Get(std::uint32_t codePoint, int pixelSize, bool bold);
  int LineHeight(int pixelSize, bool bold);
  static std::vector<std::uint32_t> DecodeUtf8(const std::string& text);

 private:
  TTF_Font* Font(int pixelSize, bool bold);

  SDL_Renderer* renderer_;
  std::string folder_;
  bool ok_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::tuple<std::uint32_t, int, bool>, Glyph> glyphs_;
};

}  // namespace rk
