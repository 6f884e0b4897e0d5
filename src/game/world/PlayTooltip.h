// An in-level teaching tooltip: pauses the game and shows a dialog with a text, either when
// its own object comes into view (the camera turns to it and a square frame marks it), once a
// watched object has been destroyed, or when another component sets `theExternalTrigger`.
// Each component shows its tooltip once. The tooltip canvas (`playTooltipsPrefab`) closes
// itself through its dismiss control (RemoveGameObject), which resumes the game at the time
// scale it was paused from.
//
// For level builders: put a PlayTooltip on the first instance of a kind with
// `thisObjectTriggersTooltip` left true and a `textToDisplay`; only that instance teaches.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rk::game {

class PlayTooltip : public Component {
 public:
  TemplateRef playTooltipsPrefab;
  bool thisObjectTriggersTooltip = true;
  Ref<SceneObject> gameObjectDeathTrigger;
  bool useExternalTrigger = false;
  bool theExternalTrigger = false;
  float squareMultiplier = 1.0f;
  float tooltipDelay = 1.0f;
  std::string textToDisplay;
  TemplateRef optionalSpawnPrefab;
  Vec3 optionalSpawnOffsetXY;

  Ref<SceneObject> pTt;
  Ref<SceneObject> pTtBorders;
  Ref<SceneObject> player;
  Ref<SceneObject> optionalSpawnInstance;
  bool scheduled = false;  // ShowTooltip is on its way
  bool shown = false;      // the tooltip has been shown (it never shows again)

  void Start() override;
  void PostUpdate() override;
  void CheckTrigger();
  void ShowTooltip();

  // Tooltips can be switched off for a whole game (level-flow tests that do not teach); a
  // tooltip due then counts as shown without pausing anything. On by default.
  static void SetTooltipsEnabled(Game& game, bool enabled);
  static bool TooltipsEnabled(Game& game);

  // Name of a shown tooltip canvas; a second tooltip waits while one is on screen.
  static constexpr const char* kCanvasName = "PlayTooltipCanvas";

 private:
  bool SubjectVisible() const;
  SceneObject* ViewCamera() const;
  void Place();
  Vec2 dialogAt_;
  bool dismissedRecorded_ = false;
  bool reaimed_ = false;  // the camera was turned back to the subject after another tooltip
};

}  // namespace rk::game
