/*
 * Builds scene objects from parsed JSON in two passes: objects, components and fields first,
 * references between objects last. One FileBuilder serves one file; it carries the current path
 * for error messages, the ids seen so far and the queue of unresolved references. A scene is read
 * and checked for shape by ReadSceneFile and then built by BuildScene, while LoadTemplate does
 * both steps itself and puts the result in the template store. Field values are loaded through the
 * registered type information, with the builder passed along so that nested loaders can report
 * errors and queue references.
 */
#include "engine/data/SceneLoader.h"

#include <fstream>
#include <unordered_map>

#include "engine/core/Game.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataJson.h"
#include "engine/scene/SceneManager.h"

namespace rk {

namespace {

using nlohmann::json;

// Escapes one segment for a JSON pointer: "~" becomes "~0" and "/" becomes "~1". A key such as
// "Gun/Shooter#1" then reads "Gun~1Shooter#1" and still counts as one segment. Working character
// by character keeps a "~" just written from being escaped again.
std::string EscapePointer(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

// Builds the objects of one file and resolves its references at the end.
class FileBuilder : public FieldLoader {
 public:
  FileBuilder(Game& game, Scene& scene, std::string file)
      : game_(game), scene_(scene), file_(std::move(file)) {}

  // Segments are kept raw and escaped only when Pointer() builds the text. Each Push needs its
  // Pop, or later errors would name the wrong place.
  void Push(const std::string& segment) override { path_.push_back(segment); }
  void Pop() override { path_.pop_back(); }
  [[noreturn]] void Fail(const std::string& expectation) override {
    throw LoadError(file_, Pointer(), expectation);
  }
  // Queues a reference instead of looking it up, because its target may come later in the file.
  // The pointer text is taken now, since path_ will have moved on by the time ResolveReferences
  // reports a failure.
  void DeferReference(const json& value, std::string expectation,
                      std::function<bool(SceneObject*)> assign) override {
    if (!value.is_string()) Fail("expected an object reference (an id or a name path)");
    deferred_.push_back(
        {value.get<std::string>(), std::move(expectation), Pointer(), std::move(assign)});
  }
  TemplateRef LoadTemplate(const std::string& name) override {
    std::string error;
    try {
      return game_.scenes().Template(name);
    } catch (const LoadError& e) {
      error = e.what();
    }
    // Name both the referring place and the template's own error.
    throw LoadError(file_, Pointer(),
                    "expected a loadable template \"" + name + "\" (" + error + ")");
  }
  int LayerByName(const std::string& name) override { return game_.LayerByName(name); }
  // Null until an object without a parent has been created. LoadTemplate uses it to find a partly
  // built tree after a failure.
  SceneObject* firstRoot() const { return firstRoot_; }

  // Creates the object first, then applies its simple keys, then "set", "components" and
  // "children" in that fixed order. The defaultName applies only to an object with neither a
  // template nor a "name"; a template instance keeps the clone's name unless "name" is given.
  // Children recurse through the same builder, so ids and queued references are shared by the
  // whole file.
  SceneObject& BuildObject(const json& j, SceneObject* parent, const std::string& defaultName) {
    if (!j.is_object()) Fail("expected an object");
    SceneObject* obj = nullptr;
    if (j.contains("template")) {
      Scope s(*this, "template");
      const json& t = j["template"];
      if (!t.is_string()) Fail("expected a template name");
      TemplateRef ref = LoadTemplate(t.get<std::string>());
      obj = &cloner_.Clone(scene_, *ref.get(), parent, game_.log());
      // Recorded before any further key is read, so that a failure in the rest of the object still
      // leaves a root to clean up.
      if (!parent && !firstRoot_) firstRoot_ = obj;
    } else {
      std::string name = defaultName;
      if (j.contains("name")) {
        Scope s(*this, "name");
        if (!j["name"].is_string()) Fail("expected a text");
        name = j["name"].get<std::string>();
      }
      obj = &scene_.NewObject(name, parent);
      if (!parent && !firstRoot_) firstRoot_ = obj;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      Scope s(*this, key);
      // These keys are skipped here because nlohmann::json iterates in sorted key order, which is
      // neither the file's order nor the order these steps need.
      if (key == "template" || key == "components" || key == "children" || key == "set") {
        continue;  // handled below, in order
      } else if (key == "name") {
        if (!v.is_string()) Fail("expected a text");
        // A new object already has this name from its creation; for a template instance this is
        // the step that renames the clone.
        obj->SetName(v.get<std::string>());
      } else if (key == "id") {
        if (!v.is_string()) Fail("expected a text");
        // emplace does not replace an existing entry, so a second use of an id fails here. The ids
        // of a template file live in that file's own builder and do not clash with those of a
        // scene using it.
        if (!ids_.emplace(v.get<std::string>(), obj).second) Fail("expected a unique id");
      } else if (key == "tag") {
        if (!v.is_string()) Fail("expected a text");
        obj->SetTag(v.get<std::string>());
      } else if (key == "layer") {
        // Starts out of range so that a value of another kind, such as 2.5 or true, fails the
        // check below.
        int64_t layer = -1;
        if (v.is_number_integer() && !v.is_number_unsigned()) {
          layer = v.get<int64_t>();
        } else if (v.is_number_unsigned()) {
          // The comparison is made while the value is still unsigned, so a huge number cannot turn
          // negative or wrap into range in the casts. 14 stays 14, while 40 and anything larger
          // become 32 and are refused.
          layer = v.get<uint64_t>() <= 31 ? static_cast<int64_t>(v.get<uint64_t>()) : 32;
        } else if (v.is_string()) {
          layer = game_.LayerByName(v.get<std::string>());
        }
        if (layer < 0 || layer > 31) Fail("expected a layer number 0..31 or a layer name");
        obj->SetLayer(static_cast<int>(layer));
      } else if (key == "active") {
        if (!v.is_boolean()) Fail("expected true or false");
        obj->SetActive(v.get<bool>());
      } else if (key == "survives") {
        if (!v.is_boolean()) Fail("expected true or false");
        // Only true is refused on a child; an explicit false is accepted.
        if (parent && v.get<bool>()) Fail("expected survivors to be root objects");
        obj->SetSurvivesSceneChange(v.get<bool>());
      } else if (key == "position") {
        // [x, y] keeps z (a template instance stays at its template's depth).
        Vec3 p = obj->transform().localPosition();
        float z = p.z;
        FieldCodec<Vec3>::Load(p, v, *this);
        // For an instance whose template sits at (0, 0, 5), [1, 2] gives (1, 2, 5), while [1, 2,
        // 3] replaces all three.
        if (v.is_array() && v.size() == 2) p.z = z;
        obj->transform().SetLocalPosition(p);
      } else if (key == "rotation") {
        if (!v.is_number()) Fail("expected a number (degrees)");
        float degrees = 0.0f;
        FieldCodec<float>::Load(degrees, v, *this);
        obj->transform().SetLocalRotation(degrees);
      } else if (key == "scale") {
        Vec3 sc;
        if (v.is_array() && v.size() == 2) {
          Vec2 s2;
          FieldCodec<Vec2>::Load(s2, v, *this);
          // Unlike position, a two-element scale does not keep the old z: [2, 3] becomes (2, 3,
          // 1), even on a template instance.
          sc = {s2.x, s2.y, 1};
        } else {
          FieldCodec<Vec3>::Load(sc, v, *this);
        }
        obj->transform().SetLocalScale(sc);
      } else {
        Fail("unknown key \"" + key +
             "\" (expected name, id, tag, layer, active, survives, "
             "position, rotation, scale, template, set, components or children)");
      }
    }
    // Overrides come before the file's own components and children are added, so their keys
    // address what the clone brought along and a "#n" count is not shifted by later additions.
    if (j.contains("set")) {
      Scope s(*this, "set");
      ApplyOverrides(*obj, j["set"]);
    }
    if (j.contains("components")) {
      Scope s(*this, "components");
      const json& list = j["components"];
      if (!list.is_array()) Fail("expected a list of components");
      for (size_t i = 0; i < list.size(); ++i) {
        // The index becomes a path segment, which gives error pointers such as
        // /objects/2/components/0/maxHealth.
        Scope si(*this, std::to_string(i));
        BuildComponent(*obj, list[i]);
      }
    }
    if (j.contains("children")) {
      Scope s(*this, "children");
      const json& list = j["children"];
      if (!list.is_array()) Fail("expected a list of objects");
      for (size_t i = 0; i < list.size(); ++i) {
        Scope si(*this, std::to_string(i));
        BuildObject(list[i], obj, "Object");
      }
    }
    return *obj;
  }

  // Must run after every object of the file exists. An id takes precedence over a name path. With
  // relativeToRoot the whole text is a path below the first root; otherwise its first part has to
  // name a root.
  void ResolveReferences(const std::vector<SceneObject*>& roots, bool relativeToRoot) {
    for (Deferred& d : deferred_) {
      SceneObject* target = nullptr;
      auto id = ids_.find(d.value);
      if (id != ids_.end()) {
        target = id->second;
      } else if (relativeToRoot) {
        target = roots.empty() ? nullptr : roots[0]->FindChild(d.value);
      } else {
        size_t slash = d.value.find('/');
        std::string head = d.value.substr(0, slash);
        for (SceneObject* r : roots) {
          if (r->name() != head) continue;
          // "Ship/Gun/Barrel" looks for a root called "Ship" and then for "Gun/Barrel" below it.
          // If several roots share the name, they are tried in file order until one contains the
          // path.
          target = slash == std::string::npos ? r : r->FindChild(d.value.substr(slash + 1));
          if (target) break;
        }
      }
      if (!target) {
        throw LoadError(file_, d.pointer, d.expectation + ": no object \"" + d.value + "\"");
      }
      // The setter may still refuse an object that was found by returning false, and this is
      // reported with the same expectation at the place of the reference.
      if (!d.assign(target)) throw LoadError(file_, d.pointer, d.expectation);
    }
    deferred_.clear();
  }

 private:
  struct Deferred {
    std::string value, expectation, pointer;
    std::function<bool(SceneObject*)> assign;
  };

  // The segments "objects", "0" and "name" give "/objects/0/name". An empty path gives an empty
  // string, which in JSON pointer terms is the whole document.
  std::string Pointer() const {
    std::string p;
    for (const std::string& s : path_) {
      p += '/';
      p += EscapePointer(s);
    }
    return p;
  }

  void BuildComponent(SceneObject& obj, const json& j) {
    if (!j.is_object()) Fail("expected an object with a \"type\"");
    if (!j.contains("type") || !j["type"].is_string()) {
      // Entered even when the key is missing, so that the error points at the place where "type"
      // belongs.
      Scope s(*this, "type");
      Fail("expected a component type name");
    }
    std::string typeName = j["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Global().FindByName(typeName);
    if (!type) {
      Scope s(*this, "type");
      Fail("expected a registered component type (\"" + typeName + "\" is unknown)");
    }
    if (!type->creatable()) {
      Scope s(*this, "type");
      Fail("expected a component type that can be created from data");
    }
    // The component is attached with the values Create gave it, and LoadFields then overwrites
    // only the fields present in the JSON.
    Component& c = scene_.AttachNew(obj, type->Create(), *type);
    LoadFields(c, j, true);
  }

  // skipType is true for an entry of "components", where "type" selects the class. It is false for
  // "set", where the key already named the component and "type" would be looked up as an ordinary
  // field. Fields before a failing one have already been written.
  void LoadFields(Component& c, const json& j, bool skipType) {
    if (!j.is_object()) Fail("expected an object of fields");
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (skipType && it.key() == "type") continue;
      Scope s(*this, it.key());
      const FieldInfo* f = c.type().FindField(it.key());
      if (!f) Fail("unknown field \"" + it.key() + "\" of " + c.type().name());
      f->load(c, it.value(), *this);
    }
  }

  void ApplyOverrides(SceneObject& root, const json& set) {
    if (!set.is_object()) Fail("expected an object of overrides");
    for (auto it = set.begin(); it != set.end(); ++it) {
      Scope s(*this, it.key());
      std::string key = it.key();
      // Splitting at the last slash leaves the whole child path in front: "Ship/Gun/Shooter#1"
      // gives path "Ship/Gun", type "Shooter" and nth 1. Without a slash the path is empty and the
      // override is for the instance root.
      size_t slash = key.rfind('/');
      std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
      std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
      int nth = 0;
      if (size_t hash = type.find('#'); hash != std::string::npos) {
        // The number has to be read before the next line cuts it off the text.
        nth = std::atoi(type.c_str() + hash + 1);
        type = type.substr(0, hash);
      }
      SceneObject* target = root.FindChild(path);
      if (!target) Fail("expected a child \"" + path + "\" of the instance");
      Component* found = nullptr;
      int seen = 0;
      for (const auto& c : target->components()) {
        // The counter moves only when the type name matches, so components of other types between
        // them do not count. For nth 1 the first match compares 0 and the second compares 1 and is
        // taken.
        if (c->type().name() == type && seen++ == nth) {
          found = c.get();
          break;
        }
      }
      if (!found) Fail("expected the instance to have a " + type + " component");
      LoadFields(*found, it.value(), false);
    }
  }

  Game& game_;
  Scene& scene_;
  SceneObject* firstRoot_ = nullptr;
  std::string file_;
  std::vector<std::string> path_;
  std::unordered_map<std::string, SceneObject*> ids_;
  std::vector<Deferred> deferred_;
  ObjectCloner cloner_;
};

// Scene and template names are names inside their folder, never paths: no separators, no
// leading dot ("..", hidden files), nothing a file name cannot hold.
void CheckDataName(const std::string& folder, const std::string& name, const char* what) {
  // The explicit length 3 keeps the NUL character in the set of refused characters; a plain C
  // string would end before it. "level.1" passes, while "", ".level" and "a/b" do not.
  const bool plain = !name.empty() && name[0] != '.' &&
                     name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
  if (!plain) {
    throw LoadError(folder, "",
                    std::string("expected a ") + what + " name, not a path (\"" + name + "\")");
  }
}

}  // namespace

json SceneLoader::ReadSceneFile(const std::string& dataDir, const std::string& name,
                                std::string* pathOut) {
  CheckDataName(dataDir + "/scenes/", name, "scene");
  std::string path = dataDir + "/scenes/" + name + ".json";
  // Set before the file is read, so the caller has the path even when reading throws.
  if (pathOut) *pathOut = path;
  json doc = ReadDataJsonFile(path);
  if (!doc.is_object()) throw LoadError(path, "", "expected an object with \"objects\"");
  if (!doc.contains("objects") || !doc["objects"].is_array()) {
    throw LoadError(path, "/objects", "expected a list of objects");
  }
  // Unknown top-level keys are refused, so a misspelt "settings" raises an error instead of being
  // ignored.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "objects" && it.key() != "settings" && it.key() != "name") {
      throw LoadError(path, "/" + EscapePointer(it.key()),
                      "unknown key (expected objects, settings or name)");
    }
  }
  if (doc.contains("settings") && !doc["settings"].is_object()) {
    throw LoadError(path, "/settings", "expected an object");
  }
  return doc;
}

std::vector<SceneObject*> SceneLoader::BuildScene(Scene& scene, const json& doc,
                                                  const std::string& file) {
  FileBuilder b(game_, scene, file);
  // Replaces the settings as a whole rather than merging them; without the key the scene keeps
  // what it had.
  if (doc.contains("settings")) scene.settings() = doc["settings"];
  std::vector<SceneObject*> roots;
  FieldLoader::Scope s(b, "objects");
  // Access by key on a const document does not insert a missing entry, so "objects" must be
  // present, as ReadSceneFile checks.
  const json& objects = doc["objects"];
  for (size_t i = 0; i < objects.size(); ++i) {
    FieldLoader::Scope si(b, std::to_string(i));
    roots.push_back(&b.BuildObject(objects[i], nullptr, "Object"));
  }
  b.ResolveReferences(roots, false);
  return roots;
}

// Reads the file and builds a new root on each call, without looking for an earlier one. The
// document itself is the root object, so error pointers start at its keys, and the template's name
// serves as the default object name.
TemplateRef SceneLoader::LoadTemplate(const std::string& name) {
  CheckDataName(game_.dataDir() + "/templates/", name, "template");
  std::string path = game_.dataDir() + "/templates/" + name + ".json";
  json doc = ReadDataJsonFile(path);
  Scene& store = game_.scenes().templates();
  FileBuilder b(game_, store, path);
  SceneObject* root = nullptr;
  try {
    root = &b.BuildObject(doc, nullptr, name);
    b.ResolveReferences({root}, true);
  } catch (...) {
    // Nothing of a failed template stays in the store.
    if (SceneObject* partial = b.firstRoot()) {
      store.Destroy(*partial);
      store.RemoveDestroyed();
    }
    // Rethrows the original exception, so the caller still gets the file and place of the first
    // error.
    throw;
  }
  return TemplateRef{name, root};
}

}  // namespace rk
