/*
 * Fills the level detail dialog for the level in levelI, prepares that level's scene and starts it
 * on request. Start parks the dialog off screen and copies the catalogue into lists that share its
 * index; levelI must be set before ShowLevelDetailDialog. One scene load is held back: the first
 * playable level starts it, and later choices just put their scene name into the game state. An
 * empty playBlockedReason is what enables the button and lets PlayLevel release the load.
 */
#include "game/level/ManageLevelDetails.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/MenuLookup.h"

namespace rk::game {
namespace {

constexpr Vec3 kAway{9999, 9999, 0};

// The chapters' last catalogue indices (0-based), in planet order A..L.
constexpr int kChapterEnds[] = {2, 9, 17, 23, 33, 41, 52, 59, 72, 79, 94, 99};

// Gives the text "0" for an index outside the list. The sign is tested before the cast, which
// would turn -1 into a huge size_t.
template <class T>
std::string At(const std::vector<T>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size()
             ? std::to_string(list[static_cast<size_t>(i)])
             : "0";
}

}  // namespace

void ManageLevelDetails::Start() {
  transform().SetLocalPosition(kAway);
  gsX = Ref<GameStatus>(menu::FindGameStatus(*this));
  CreateLists();
}

void ManageLevelDetails::CreateLists() {
  // Cleared first so that a second call replaces the entries and does not double them.
  levelTitle.clear();
  levelSize.clear();
  levelEnemies.clear();
  for (const LevelInfo& l : LevelCatalogue::Of(game()).levels()) {
    levelTitle.push_back(l.title);
    levelSize.push_back(l.size);
    levelEnemies.push_back(l.units);
  }
}

bool ManageLevelDetails::SceneAvailable(const std::string& name) {
  // Checked before any load so that a missing scene queues nothing and changes nothing.
  const std::string file = game().dataDir() + "/scenes/" + name + ".json";
  if (!std::filesystem::exists(file)) {
    playBlockedReason = "Not built yet";
    game().log().Line("Level " + name + ": no scene yet (" + file + "); play is disabled");
    return false;
  }
  return true;
}

void ManageLevelDetails::ShowLevelDetailDialog() {
  if (!gsX) gsX = Ref<GameStatus>(menu::FindGameStatus(*this));
  // Without a game state or with levelI out of range the dialog stays as it is.
  if (!gsX || levelI < 0 || static_cast<size_t>(levelI) >= gsX->levelsAvailable.size()) return;
  const std::string name = gsX->levelsAvailable[static_cast<size_t>(levelI)];
  playBlockedReason.clear();
  if (SceneAvailable(name)) {
    // After a first success this branch is not entered again. Opening level 3, then 7, then 3
    // loads once and writes the override twice, so the last choice wins.
    if (!scenePreloaded) {
      sceneLoadOperation = game().scenes().LoadSceneInBackground(name, false);
      if (sceneLoadOperation->failed()) {
        // The scene manager logged the reason; nothing is queued.
        playBlockedReason = "Cannot be loaded";
        // With the handle dropped and scenePreloaded still false, the next choice tries a load
        // again.
        sceneLoadOperation.reset();
      } else {
        scenePreloaded = true;
      }
    } else {
      // The held-back scene switches to this level as soon as it is activated.
      gsX->overrideSceneLoad = name;
    }
  }
  // Shown even when play is blocked, so the details can be read and the button gives the reason.
  transform().SetLocalPosition({0, 0, 0});
  UpdateText();
  UpdatePlayButton();
}

void ManageLevelDetails::UpdatePlayButton() {
  SceneObject* play = Find("LevelDetailPlay");
  if (Button* b = play ? play->Get<Button>() : nullptr) b->interactable = playBlockedReason.empty();
  menu::SetText(*this, "LevelDetailPlayText",
                playBlockedReason.empty() ? "Play" : playBlockedReason);
}

// Takes the first chapter whose last index is not below i: for i = 10 the ends 2 and 9 are passed
// and 17 matches, giving planet C. The choice points at this component's own field and copies no
// template.
void ManageLevelDetails::ChoosePlanet(int i) {
  const rk::TemplateRef* planets[] = {&planetPrefabA, &planetPrefabB, &planetPrefabC,
                                      &planetPrefabD, &planetPrefabE, &planetPrefabF,
                                      &planetPrefabG, &planetPrefabH, &planetPrefabI,
                                      &planetPrefabJ, &planetPrefabK, &planetPrefabL};
  for (int c = 0; c < 12; ++c) {
    if (i <= kChapterEnds[c]) {
      chosenPlanetPrefab = planets[c];
      return;
    }
  }
  // An index of 100 or more keeps the previous choice.
}

void ManageLevelDetails::UpdateText() {
  if (!gsX) return;
  const GameStatus& gs = *gsX;
  const int i = levelI;
  const size_t u = static_cast<size_t>(i);
  // Also guards calls of UpdateText made by name, which skip the range check in
  // ShowLevelDetailDialog.
  auto entry = [&](const std::vector<std::string>& list) {
    return i >= 0 && u < list.size() ? list[u] : std::string();
  };
  menu::SetText(*this, "LevelDetailTitle", entry(levelTitle));
  menu::SetText(*this, "LevelDetail1", entry(levelSize) + " light-years");
  menu::SetText(*this, "LevelDetail2", entry(levelEnemies) + " units");
  std::string best = "-";
  if (i >= 0 && i < static_cast<int>(gs.levelsCompleted.size()) && u < gs.bestTime.size()) {
    const float t = std::trunc(gs.bestTime[u]);
    // Fractions are cut, so 83.9 shows as 83 seconds. 9999 keeps the dash, as do infinity and NaN,
    // which have no defined integer value.
    if (t != 9999.0f && std::isfinite(t))
      best = std::to_string(static_cast<long long>(t)) + " seconds";
  }
  menu::SetText(*this, "LevelDetail3", best);
  menu::SetText(*this, "LevelDetailNumber", std::to_string(i + 1) + " / 100");

  ChoosePlanet(i);
  // The old planet and cloud go first, or each opened level would leave another pair in the
  // holder.
  if (planetInstance) Destroy(planetInstance);
  if (levelDetailEffectInstance) Destroy(levelDetailEffectInstance);
  SceneObject* holder = Find("planetHolder");
  if (holder && chosenPlanetPrefab && *chosenPlanetPrefab) {
    SceneObject* planet = Instantiate(*chosenPlanetPrefab, holder);
    if (planet) {
      const SceneObject* camObj = FindWithTag("MainCamera");
      const Camera* cam = camObj ? camObj->Get<Camera>() : nullptr;
      // Without a camera the screen size gives the ratio, with the height held at 1 or more to
      // avoid division by zero.
      const float aspect = cam ? cam->Projection().Aspect()
                               : game().ScreenSize().x / std::max(1.0f, game().ScreenSize().y);
      // The size follows the screen shape: an aspect of 2 gives a scale of 1.2.
      const float s = aspect * 0.5f * 1.2f;
      planet->transform().SetLocalPosition({0, 0, 0});
      planet->transform().SetLocalScale({s, s, 0});
      planetInstance = planet->ref();
      if (cloudEffectPrefab) {
        if (SceneObject* cloud = Instantiate(cloudEffectPrefab, planet)) {
          cloud->transform().SetLocalPosition({0, 0, 0});
          levelDetailEffectInstance = cloud->ref();
        }
      }
    }
  }
  if (gs.debugMode) {
    menu::SetText(*this, "DebugTitle", "Debug:");
    menu::SetText(*this, "DebugData",
                  At(gs.fps_1, i) + "/" + At(gs.fps_10, i) + "/" + At(gs.fps_50, i) +
                      " fps (1st/10th/50th), " + At(gs.averageObjects, i) + " objects");
  }
}

void ManageLevelDetails::RemoveLevelDetailDialog() {
  // Only the cloud is destroyed; the planet stays in the parked dialog until UpdateText replaces
  // it.
  if (levelDetailEffectInstance) Destroy(levelDetailEffectInstance);
  transform().SetLocalPosition(kAway);
  // The preloaded scene stays held back.
}

void ManageLevelDetails::PlayLevel() {
  // The handle alone is not enough: it may belong to an earlier level while the one now shown has
  // no scene.
  if (!playBlockedReason.empty() || !sceneLoadOperation) return;
  sceneLoadOperation->AllowActivation(true);
}

}  // namespace rk::game

RK_REGISTER_COMPONENT(rk::game::ManageLevelDetails,
                      [](rk::TypeBuilder<rk::game::ManageLevelDetails>& t) {
                        using M = rk::game::ManageLevelDetails;
                        t.Field("levelI", &M::levelI);
                        t.Field("planetPrefabA", &M::planetPrefabA);
                        t.Field("planetPrefabB", &M::planetPrefabB);
                        t.Field("planetPrefabC", &M::planetPrefabC);
                        t.Field("planetPrefabD", &M::planetPrefabD);
                        t.Field("planetPrefabE", &M::planetPrefabE);
                        t.Field("planetPrefabF", &M::planetPrefabF);
                        t.Field("planetPrefabG", &M::planetPrefabG);
                        t.Field("planetPrefabH", &M::planetPrefabH);
                        t.Field("planetPrefabI", &M::planetPrefabI);
                        t.Field("planetPrefabJ", &M::planetPrefabJ);
                        t.Field("planetPrefabK", &M::planetPrefabK);
                        t.Field("planetPrefabL", &M::planetPrefabL);
                        t.Field("cloudEffectPrefab", &M::cloudEffectPrefab);
                        // Must start as false: if scene data set it to true, no load would be
                        // queued and PlayLevel would find no handle to release.
                        t.Field("scenePreloaded", &M::scenePreloaded);
                        t.Operation("ShowLevelDetailDialog", &M::ShowLevelDetailDialog);
                        t.Operation("RemoveLevelDetailDialog", &M::RemoveLevelDetailDialog);
                        t.Operation("PlayLevel", &M::PlayLevel);
                        t.Operation("UpdateText", &M::UpdateText);
                      });
