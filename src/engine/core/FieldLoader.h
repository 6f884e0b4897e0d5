// What field codecs need from the loader while they read JSON values: error reporting with
// the JSON path, deferred object references, templates and layer names.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/TemplateRef.h"

namespace rk {

class SceneObject;

// Bad data: names the file, the JSON pointer and what was expected.
class LoadError : public std::runtime_error {
 public:
  LoadError(std::string file, std::string pointer, std::string expectation);
  const std::string& file() const { return file_; }
  const std::string& pointer() const { return pointer_; }
  const std::string& expectation() const { return expectation_; }

 private:
  std::string file_, pointer_, expectation_;
};

class FieldLoader {
 public:
  virtual ~FieldLoader() = default;
  // Path segments (object keys or array indices) relative to the current value.
  virtual void Push(const std::string& segment) = 0;
  virtual void Pop() = 0;
  // Throws LoadError at the current path.
  [[noreturn]] virtual void Fail(const std::string& expectation) = 0;
  // Resolves an object reference once every object of the file exists. `assign` returns
  // false when the object does not fit (the loader then fails with `expectation`).
  virtual void DeferReference(const nlohmann::json& value, std::string expectation,
                              std::function<bool(SceneObject*)> assign) = 0;
  virtual TemplateRef LoadTemplate(const std::string& name) = 0;
  // Layer number of a layer name, or -1.
  virtual int LayerByName(const std::string& name) = 0;

  struct Scope {
    Scope(FieldLoader& l, const std::string& s) : loader(l) { loader.Push(s); }
    ~Scope() { loader.Pop(); }
    FieldLoader& loader;
  };
};

}  // namespace rk
