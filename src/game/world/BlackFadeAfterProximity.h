// Ends a level by proximity: once the rocket has stayed within `triggerDistance` for
// `bulletStopSeconds` its gun falls silent; after `fadeDelaySeconds` the screen fades to black
// over about 5 s, and then the level's kill goal is declared met (`killsRequired` = -1). The
// rocket must stay near without a break: leaving the distance at a check restarts the timing.
// Until then it holds the level's goals (LevelGoals.holdForEnding), so the ending always plays.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class BlackFadeAfterProximity : public Component {
 public:
  float triggerDistance = 15.0f;
  float bulletStopSeconds = 2.0f;
  float fadeDelaySeconds = 12.0f;
  TemplateRef blackFadePrefab;

  Ref<SceneObject> blackFadeInstance;
  Ref<SceneObject> player;
  Ref<SceneObject> bulletShooter;
  Ref<SceneObject> levelGoalsObject;
  float distanceToPlayer = 0.0f;
  float lastTimeWithinDistance = 0.0f;  // the last check at which the rocket was too far
  bool fadeStarted = false;
  float fadeI = 0.0f;
  bool goalDeclared = false;

  void Start() override;
  void ProximityCheck();
  void Fade();
};

}  // namespace rk::game
