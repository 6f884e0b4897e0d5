// The level's frame-rate monitor, on "QualityCalculations": it smooths the real frame time
// every frame, counts the scene's root objects every second and every 3 s decides whether
// the engine's quality level (0 to 5) steps down (slow frames) or up (fast frames), applying
// the level with its physics and time-step settings. The level goals read its statistics
// into the game state. With the debug mode on it shows one diagnostic line at the top.
//
// A level pinned on the command line (`--quality N`) is applied at start and never changed.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rk::game {

class GameStatus;

class FPSDisplay : public Component {
 public:
  bool useHighQuality = false;
  int currentQuality = 4;
  float deltaTime = 0.0f;
  float fps = 0.0f;
  std::vector<float> fpsList;
  std::vector<float> fpsFullList;
  float fps_total = 0.0f;
  int fps_observations = 0;
  int objects_batch = 0;
  float objects_total = 0.0f;
  int objects_observations = 0;
  float fps_3sec = 0.0f;
  float fps_6sec = 0.0f;
  std::vector<int> currentQualityHistory;
  std::vector<int> currentQualityDistribution = std::vector<int>(6, 0);
  float pQ0 = 0, pQ1 = 0, pQ2 = 0, pQ3 = 0, pQ4 = 0, pQ5 = 0;
  float timeLastQualityChange = 0.0f;
  int toggleCountQ5 = 0;
  int nextToggleIntervalQ5 = 6;
  Ref<GameStatus> gsX;
  bool monitoring = false;  // the game state has been read

  void Start() override;
  void Update() override;

  // Takes the game state's preference and saved level once the state is loaded.
  void Begin();
  void CountGameObjects();
  void AverageFramerate();
  // The whole frame rate (truncated) at ascending `rank` of `fpsFullList`, as sorting the list
  // would give; 0 when the list is empty. Kept from a count per whole frame rate, so that the
  // statistics every few seconds cost nothing like a sort of the run's every frame.
  int FullListRank(std::size_t rank) const;
  // The debug line ("152 objects @ 57 fps in Q5: 0-0-0-0-12-88     "), empty when off.
  std::string OverlayText() const;

  static constexpr size_t kHistoryKept = 600;

 private:
  // One evaluation's decision on `currentQuality` from the frame rates (steps 1b-1g).
  void Decide(float now);
  void Apply();
  bool Pinned() const;
  float SinceLoad() const;

  Ref<SceneObject> overlay_;
  // Frames of `fpsFullList` per whole frame rate, and how many of the list's frames they hold:
  // rebuilt from the list when its length no longer matches (the list was replaced).
  mutable std::map<int, std::size_t> fpsCounts_;
  mutable std::size_t fpsCounted_ = 0;
};

}  // namespace rk::game
