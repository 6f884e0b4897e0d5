// Test components that record their callbacks into an event list kept as a game service.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace rk::test {

struct Events {
  std::vector<std::string> list;
  void Add(std::string e) { list.push_back(std::move(e)); }
  size_t Count(const std::string& e) const {
    size_t n = 0;
    for (const auto& x : list) n += x == e;
    return n;
  }
  int IndexOf(const std::string& e) const {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i] == e) return static_cast<int>(i);
    }
    return -1;
  }
};

inline Events& EventsOf(Game& g) {
  if (Events* e = g.Service<Events>()) return *e;
  return g.AddService(std::make_unique<Events>());
}

// Records every lifecycle callback as "<object name>.<callback>".
class Probe : public Component {
 public:
  int value = 0;
  int valueAtStart = -1;
  Ref<SceneObject> other;
  Ref<Probe> otherProbe;
  std::vector<Ref<SceneObject>> list;
  TemplateRef prefab;

  void OnCreate() override { Rec("OnCreate"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override {
    valueAtStart = value;
    Rec("Start");
  }
  void FixedUpdate() override { Rec("FixedUpdate"); }
  void Update() override { Rec("Update"); }
  void PostUpdate() override { Rec("PostUpdate"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
  void Ping() { Rec("Ping"); }
  void Pong() { Rec("Pong"); }
  void SetValue(int v) { value = v; }

  void Rec(const std::string& what) { EventsOf(game()).Add(object().name() + "." + what); }
};

// Overrides nothing but Update: must not be listed for the other callbacks.
class UpdateOnly : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

}  // namespace rk::test
