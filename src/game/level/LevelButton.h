// One of the 100 level buttons of the catalogue. Its object name is the level's scene name and
// `levelNumber` its catalogue number. Once the game state is loaded it shows the level as
// completed (its completion position, a cloud effect), newly unlocked ("NEW"), reachable in
// an unlocked group (grey) or hidden, refreshing every 3 s; its press opens the detail dialog
// of an available level.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::game {

class GameStatus;

class LevelButton : public rk::Component {
 public:
  // The colour set applied to the button (copied from it at start).
  struct ColorBlock {
    Color normal, highlighted, pressed, selected, disabled;
    float multiplier = 1, fadeDuration = 0.1f;
  };

  rk::TemplateRef cloudEffectPrefab;
  int levelNumber = 0;
  Ref<SceneObject> cloudEffectInstance;
  ColorBlock cb;
  Ref<GameStatus> gs;
  Color unavailableGrey, unavailableGreyHighlighted, hidden, availableNormal, availableHighlighted,
      availablePressed, newGreen, newGreenHighlighted, newGreenPressed, black;

  void Start() override;
  void CheckGameStatus();
  void SetButtonColour(bool setCloudEffect);
  void SetButtonColourFalse() { SetButtonColour(false); }
  void HideMyself();
  void StartLevel();
  void ShowLevelDetails();
  int SearchAvailabeLevels(const std::string& inputName) const;
  int SearchCompletedLevels(const std::string& inputName) const;

 private:
  void ApplyColours();
  void SetLabel(const std::string& s, Color c);
  void AddCloudEffect();
};

}  // namespace rk::game
