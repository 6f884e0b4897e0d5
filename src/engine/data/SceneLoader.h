// Loads scenes (data/scenes/<name>.json) and templates (data/templates/<name>.json) through
// the type registry. Bad data throws LoadError naming the file, the JSON pointer and what
// was expected; nothing of a failed file is kept.
//
// Scene file:
//   {
//     "settings": { "gravity": [0, 0], ... },     // optional; free-form, read by systems
//     "objects": [ <object>, ... ]
//   }
// Template file: one <object> (the template's root; its children inside it).
//
// <object>:
//   {
//     "name": "Rocket",                // default: the template's name, else "Object"
//     "id": "rocket",                  // optional, for references (unique per file)
//     "tag": "Player",                 // optional, "" = no tag
//     "layer": 14 | "Player",          // number 0..31 or a name from data/layers.json
//     "active": true,                  // authored active flag
//     "survives": false,               // root objects only: survive scene changes
//     "position": [x, y] | [x, y, z],  // local pose ([x, y] keeps the z it has)
//     "rotation": degrees,
//     "scale": [x, y] | [x, y, z],
//     "template": "Explosion",         // optional: an instance of a template ...
//     "set": { "Health": {"maxHealth": 5}, "Gun/Shooter#1": {...} },  // ... with overrides
//     "components": [ { "type": "Health", "maxHealth": 10, ... }, ... ],  // added in order
//     "children": [ <object>, ... ]
//   }
// In "set", a key is [child path "/"] component type ["#" n for the n-th of that type,
// from 0]; the value holds field overrides. For a template instance, "name", "tag",
// "layer", "active" and the pose override the template's; "components" and "children" are
// added after the template's own.
//
// Component fields are the registered field names (unknown names are errors). Values by
// kind: see engine/core/FieldCodec.h. References to objects (Ref fields) are strings: the
// "id" of an object of the same file, else a "/"-separated name path from the file's roots
// (in a template: from the template root; "" or "." is the root itself). A component
// reference resolves to the first component of the field's type on that object. Templates
// are referred to by name and loaded once, inactive, into the template store.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldLoader.h"

namespace rk {

class Game;
class Scene;
class SceneObject;

class SceneLoader {
 public:
  explicit SceneLoader(Game& game) : game_(game) {}

  // Reads and parses data/scenes/<name>.json (checks only that it is JSON with "objects").
  static nlohmann::json ReadSceneFile(const std::string& dataDir, const std::string& name,
                                      std::string* path = nullptr);
  // Builds the objects of a parsed scene file into `scene` (no callbacks run yet); returns
  // the created roots in file order. Throws LoadError (the scene is left empty then).
  std::vector<SceneObject*> BuildScene(Scene& scene, const nlohmann::json& doc,
                                       const std::string& file);
  // The template's root in the template store, loading it on first use.
  TemplateRef LoadTemplate(const std::string& name);

 private:
  Game& game_;
};

}  // namespace rk
