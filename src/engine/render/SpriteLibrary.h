#pragma once
// Loads vector sprites from data/sprites/*.json. Each file is an object of sprites:
//
//   { "rocket": { "parts": [
//       { "polygon": [[0, 0.6], [0.35, -0.4], [-0.35, -0.4]],
//         "fill": "#7FDBFF", "outline": "#C8F2FF", "outlineWidth": 0.06, "glow": 0.3 },
//       { "circle": [0, 0.1], "radius": 0.12, "segments": 20, "fill": [1, 1, 1, 1] },
//       { "rect": [2, 1], "center": [0, 0], "corner": 0.2, "fill": "#000000B3" },
//       { "ring": [0, 0], "radius": 0.5, "width": 0.05, "color": "#FFFFFF" },
//       { "line": [[0, 0], [1, 0]], "width": 0.05, "color": "#FFFFFF", "loop": false } ] } }
//
// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1. "glow" gives the part a soft
// additive halo reaching that fraction beyond it, at "glowAlpha" (default a quarter) of the
// fill's alpha, in the fill's colour or "glowColor"; halos fade with the quality level.
// Edges are anti-aliased unless the sprite says "feather": false (dense star fields). Bad data
// throws std::runtime_error naming the file, the JSON pointer and what was expected.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/SpriteAsset.h"

namespace rk {

class SpriteLibrary {
 public:
  SpriteLibrary() { AddBuiltIns(); }
  // Loads every .json file of the folder (a missing folder loads nothing).
  void LoadFolder(const std::string& folder);
  void LoadJson(const nlohmann::json& sprites, const std::string& file);
  // Null when no sprite has that name; the built-in "square" (1 x 1) and "circle"
  // (diameter 1) always exist.
  const SpriteAsset* Get(const std::string& name) const;
  std::size_t Count() const { return sprites_.size(); }
  // Grows whenever sprites are added or replaced (held look-ups check it).
  std::size_t Version() const { return version_; }

  static Color ParseColor(const nlohmann::json& j, const std::string& where);

 private:
  void AddBuiltIns();
  std::map<std::string, std::unique_ptr<SpriteAsset>> sprites_;
  std::size_t version_ = 0;
};

// A sprite name looked up once and held: looked up again only when the name, the library
// or its contents change, so a renderer does not search the library by name every frame.
class HeldSprite {
 public:
  const SpriteAsset* Get(const SpriteLibrary& library, const std::string& name) {
    if (&library != library_ || library.Version() != version_ || name != name_) {
      asset_ = library.Get(name);
      library_ = &library;
      version_ = library.Version();
      name_ = name;
    }
    return asset_;
  }

 private:
  const SpriteLibrary* library_ = nullptr;
  std::size_t version_ = 0;
  std::string name_;
  const SpriteAsset* asset_ = nullptr;
};

}  // namespace rk
