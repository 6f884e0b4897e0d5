// Names of assets (sound clips, sprites, fonts) as component fields. The presentation
// layer resolves them by name when it uses them; core only loads, copies and compares them.
#pragma once

#include <string>

namespace rk {

template <class Tag>
struct AssetName {
  std::string name;
  bool empty() const { return name.empty(); }
  bool operator==(const AssetName&) const = default;
};

struct ClipTag {};
struct SpriteTag {};
struct FontTag {};
using ClipName = AssetName<ClipTag>;
using SpriteName = AssetName<SpriteTag>;
using FontName = AssetName<FontTag>;

}  // namespace rk
