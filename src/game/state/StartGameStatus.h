// Bootstrap on the first scene: creates the "GameStatus" object from its template unless one
// of that name exists (a later scene finds the surviving one).
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class StartGameStatus : public rk::Component {
 public:
  rk::TemplateRef gameStatusPrefab;
  rk::Ref<rk::SceneObject> gameStatusInstance;

  void OnCreate() override;
};

}  // namespace rk::game
