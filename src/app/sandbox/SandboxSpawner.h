// Sandbox: clones a template at a random point every `interval` seconds and destroys each
// clone `lifetime` seconds later (timers, Instantiate, delayed Destroy).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TemplateRef.h"

namespace rk::app {

class SandboxSpawner : public Component {
 public:
  TemplateRef prefab;
  float interval = 0.5f;
  float lifetime = 2.0f;
  float radius = 5.0f;

  void Start() override;
  void Spawn();
};

}  // namespace rk::app
