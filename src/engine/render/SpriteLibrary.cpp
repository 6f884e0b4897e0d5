/*
 * Turns sprite descriptions in JSON into tessellated meshes kept by name. LoadFolder reads the
 * files in sorted order and passes each to LoadJson, which checks the parts, builds their
 * outlines, and adds halo, fill and outline to the sprite's glow and mesh. A sprite enters the map
 * only once all its parts have parsed, so bad data throws without leaving a half-built one;
 * sprites finished earlier stay. Loading a name again replaces and destroys the old asset, and the
 * version number tells holders of pointers to look it up anew.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/data/DataJson.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/render/Tessellator.h"

namespace rk {
namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& expected) {
  throw std::runtime_error(where + ": expected " + expected);
}

Vec2 ParseVec2(const nlohmann::json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
    Fail(where, "[x, y]");
  }
  return {j[0].get<float>(), j[1].get<float>()};
}

std::vector<Vec2> ParsePoints(const nlohmann::json& j, const std::string& where) {
  if (!j.is_array()) Fail(where, "a list of [x, y] points");
  std::vector<Vec2> pts;
  for (std::size_t i = 0; i < j.size(); ++i) {
    pts.push_back(ParseVec2(j[i], where + "/" + std::to_string(i)));
  }
  return pts;
}

float Number(const nlohmann::json& part, const char* key, float fallback,
             const std::string& where) {
  // A missing key is fine and gives the fallback, but a key with the wrong type is an error, so a
  // mistyped value is not quietly ignored.
  if (!part.contains(key)) return fallback;
  if (!part[key].is_number()) Fail(where + "/" + key, "a number");
  return part[key].get<float>();
}

std::vector<Vec2> RoundedRect(Vec2 c, Vec2 size, float corner) {
  const float hx = size.x / 2, hy = size.y / 2;
  // The radius can't pass half the shorter side, or the corner arcs would overlap: a 2 x 1 box
  // asking for 0.8 gets 0.5.
  corner = std::clamp(corner, 0.0f, std::min(hx, hy));
  if (corner <= 0)
    return {{c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}, {c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}};
  std::vector<Vec2> pts;
  const Vec2 centres[4] = {{c.x + hx - corner, c.y - hy + corner},
                           {c.x + hx - corner, c.y + hy - corner},
                           {c.x - hx + corner, c.y + hy - corner},
                           {c.x - hx + corner, c.y - hy + corner}};
  // Each corner is a quarter circle of 7 points, 15 degrees apart, and starts at the angle where
  // the previous one ended: q = 1 runs from 0 to 90 degrees. The 28 points form one loop, with
  // straight sides between the arcs.
  for (int q = 0; q < 4; ++q) {
    for (int s = 0; s <= 6; ++s) {
      const float a = (-90.0f + 90.0f * static_cast<float>(q) + 15.0f * static_cast<float>(s)) *
                      3.14159265f / 180.0f;
      pts.push_back({centres[q].x + corner * std::cos(a), centres[q].y + corner * std::sin(a)});
    }
  }
  return pts;
}

// A plain average of the vertices, not the centre of area; an empty list gives the origin.
Vec2 Centroid(const std::vector<Vec2>& pts) {
  Vec2 c{0, 0};
  for (Vec2 p : pts) c = c + p;
  return pts.empty() ? c : c * (1.0f / static_cast<float>(pts.size()));
}

}  // namespace

Color SpriteLibrary::ParseColor(const nlohmann::json& j, const std::string& where) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // The length and digit checks come first so that stoi meets only hex digits; a string that
    // fails them drops to the error at the end. "#FF000080" gives red 1 and alpha 128 / 255, about
    // 0.5.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      auto byte = [&](std::size_t at) {
        return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
      };
      return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
  } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    bool numbers = true;
    for (const auto& v : j) numbers = numbers && v.is_number();
    if (numbers) {
      return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
              j.size() == 4 ? j[3].get<float>() : 1.0f};
    }
  }
  Fail(where, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
}

void SpriteLibrary::AddBuiltIns() {
  // Names already present are left alone, so a loaded "square" isn't overwritten by the later
  // calls from LoadFolder and LoadJson.
  if (!sprites_.count("square")) {
    auto s = std::make_unique<SpriteAsset>();
    s->name = "square";
    const std::vector<Vec2> pts = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    Tessellator::Polygon(s->mesh, pts, Color{1, 1, 1, 1});
    s->ComputeBounds();
    sprites_["square"] = std::move(s);
  }
  if (!sprites_.count("circle")) {
    auto s = std::make_unique<SpriteAsset>();
    s->name = "circle";
    Tessellator::Circle(s->mesh, {0, 0}, 0.5f, Color{1, 1, 1, 1}, 32);
    s->ComputeBounds();
    sprites_["circle"] = std::move(s);
  }
}

void SpriteLibrary::LoadFolder(const std::string& folder) {
  AddBuiltIns();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the same file win each time when two define one
  // sprite.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    LoadJson(ReadDataJsonFile(path.string()), path.string());
  }
}

void SpriteLibrary::LoadJson(const nlohmann::json& sprites, const std::string& file) {
  AddBuiltIns();
  // Raised before parsing, because a throw halfway may come after sprites that a HeldSprite points
  // to were replaced, and so destroyed.
  ++version_;
  if (!sprites.is_object()) Fail(file + ": ", "an object of sprites");
  for (const auto& [name, def] : sprites.items()) {
    const std::string at = file + ": /" + name;
    if (!def.is_object() || !def.contains("parts") || !def["parts"].is_array()) {
      Fail(at, "an object with \"parts\": [...]");
    }
    auto sprite = std::make_unique<SpriteAsset>();
    sprite->name = name;
    for (std::size_t i = 0; i < def["parts"].size(); ++i) {
      const auto& part = def["parts"][i];
      const std::string where = at + "/parts/" + std::to_string(i);
      if (!part.is_object()) Fail(where, "a shape object");
      std::vector<Vec2> outline;
      bool closed = true;
      // The first shape key found decides, in this order. Ring and line are stroked into the mesh
      // at once and skip the fill, glow and outline steps below.
      if (part.contains("polygon")) {
        outline = ParsePoints(part["polygon"], where + "/polygon");
        if (outline.size() < 3) Fail(where + "/polygon", "at least 3 points");
      } else if (part.contains("circle")) {
        const Vec2 c = ParseVec2(part["circle"], where + "/circle");
        const float r = Number(part, "radius", 0.5f, where);
        // Read as a float and cut to a whole number, so 20.9 gives 20; the clamp then keeps it
        // from 3 to 256.
        const int seg = static_cast<int>(Number(part, "segments", 32, where));
        outline = Tessellator::CirclePoints(c, r, std::clamp(seg, 3, 256));
      } else if (part.contains("rect")) {
        const Vec2 size = ParseVec2(part["rect"], where + "/rect");
        const Vec2 c =
            part.contains("center") ? ParseVec2(part["center"], where + "/center") : Vec2{0, 0};
        outline = RoundedRect(c, size, Number(part, "corner", 0, where));
      } else if (part.contains("ring")) {
        const Vec2 c = ParseVec2(part["ring"], where + "/ring");
        const float r = Number(part, "radius", 0.5f, where);
        const int seg = static_cast<int>(Number(part, "segments", 48, where));
        const float w = Number(part, "width", 0.05f, where);
        const Color col = part.contains("color") ? ParseColor(part["color"], where + "/color")
                                                 : Color{1, 1, 1, 1};
        const auto pts = Tessellator::CirclePoints(c, r, std::clamp(seg, 3, 256));
        Tessellator::Stroke(sprite->mesh, pts, true, w, w, col, col);
        continue;
      } else if (part.contains("line")) {
        outline = ParsePoints(part["line"], where + "/line");
        if (outline.size() < 2) Fail(where + "/line", "at least 2 points");
        closed = part.value("loop", false);
        const float w = Number(part, "width", 0.05f, where);
        const Color c = part.contains("color") ? ParseColor(part["color"], where + "/color")
                                               : Color{1, 1, 1, 1};
        Tessellator::Stroke(sprite->mesh, outline, closed, w, w, c, c);
        continue;
      } else {
        Fail(where, "one of \"polygon\", \"circle\", \"rect\", \"ring\", \"line\"");
      }
      const float glow = Number(part, "glow", 0, where);
      const bool hasFill = part.contains("fill");
      const Color fill = hasFill ? ParseColor(part["fill"], where + "/fill") : Color{1, 1, 1, 1};
      if (glow > 0) {
        Color g = hasFill ? fill : Color{1, 1, 1, 1};
        if (part.contains("glowColor")) g = ParseColor(part["glowColor"], where + "/glowColor");
        // Scales whichever colour was chosen, glowColor included: an alpha of 0.8 with the default
        // 0.25 gives 0.2.
        g.a *= Number(part, "glowAlpha", 0.25f, where);
        Tessellator::Halo(sprite->glow, outline, Centroid(outline), glow, g);
      }
      // A part with only an outline stays hollow; one with neither fill nor outline is filled
      // white so that it shows.
      if (hasFill || !part.contains("outline")) Tessellator::Polygon(sprite->mesh, outline, fill);
      if (part.contains("outline")) {
        const Color o = ParseColor(part["outline"], where + "/outline");
        const float w = Number(part, "outlineWidth", 0.06f, where);
        Tessellator::Stroke(sprite->mesh, outline, true, w, w, o, o);
      }
    }
    if (def.contains("feather") && !def["feather"].is_boolean())
      Fail(at + "/feather", "true or false");
    // Done once all parts are in and before the bounds, which then describe the mesh as it will be
    // drawn.
    if (!def.value("feather", true)) sprite->mesh.DropFringe();
    sprite->ComputeBounds();
    sprites_[name] = std::move(sprite);
  }
}

// The pointer stays valid until a load replaces that sprite or the library is destroyed.
const SpriteAsset* SpriteLibrary::Get(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.get();
}

}  // namespace rk
