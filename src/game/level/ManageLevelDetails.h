// The level detail dialog ("LevelDetail"): the level's title, size, enemy units, best time,
// catalogue number, its chapter's planet with a cloud and, in debug mode, its frame-rate
// figures. Opening it starts loading the level scene in the background, held back until the
// play button releases it; a second level opened before play is reached through the game
// state's `overrideSceneLoad`, which the held-back level honours when it starts. A level
// whose scene does not exist (or cannot be read) opens its dialog with play disabled and the
// reason on the button, with one log line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk {
class SceneLoad;
}

namespace rk::game {

class GameStatus;

class ManageLevelDetails : public rk::Component {
 public:
  int levelI = 0;
  rk::TemplateRef planetPrefabA, planetPrefabB, planetPrefabC, planetPrefabD, planetPrefabE,
      planetPrefabF, planetPrefabG, planetPrefabH, planetPrefabI, planetPrefabJ, planetPrefabK,
      planetPrefabL;
  rk::TemplateRef cloudEffectPrefab;
  std::vector<std::string> levelTitle, levelSize, levelEnemies;
  Ref<GameStatus> gsX;
  const rk::TemplateRef* chosenPlanetPrefab = nullptr;  // one of the twelve fields above
  Ref<SceneObject> planetInstance;
  Ref<SceneObject> levelDetailEffectInstance;
  std::shared_ptr<rk::SceneLoad> sceneLoadOperation;
  bool scenePreloaded = false;
  // Why play is disabled for the level shown (empty: it can be played).
  std::string playBlockedReason;

  void Start() override;
  void CreateLists();
  void ShowLevelDetailDialog();
  void UpdateText();
  void RemoveLevelDetailDialog();
  void PlayLevel();

 private:
  // Whether the scene of `name` can be loaded; otherwise sets the reason and logs it.
  bool SceneAvailable(const std::string& name);
  void UpdatePlayButton();
  void ChoosePlanet(int i);
};

}  // namespace rk::game
