/*
 * Measures the frame rate and steers the quality level by it. Begin waits for the game state,
 * picks the starting level and starts two timed chains, CountGameObjects and AverageFramerate.
 * Update collects a smoothed rate per frame in fpsList; AverageFramerate averages and empties that
 * list, lets Decide choose a level, applies it and refreshes the overlay line. A level pinned in
 * the options bypasses Decide and stays as Begin set it.
 */
#include "game/quality/FPSDisplay.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/state/GameStatus.h"

namespace rk::game {

namespace {

constexpr float kEvaluationInterval = 3.0f;
constexpr float kCountInterval = 1.0f;
constexpr float kStatePollInterval = 0.05f;
constexpr float kStepWait = 6.0f;       // between two regular changes
constexpr float kEmergencyWait = 1.0f;  // before an emergency change
// Seconds after the scene load before AverageFramerate passes a decided level to SetLevel.
constexpr float kHoldStartingLevel = 6.0f;
constexpr float kSmoothing = 0.1f;

// Frames a level's statistics are kept for without the list growing in play (10 minutes).
constexpr std::size_t kFullListReserve = 36000;

// A frame rate as a whole number, clamped so that no rate overflows the conversion.
int Whole(float fps) {
  return static_cast<int>(std::clamp(fps, -1.0e9f, 1.0e9f));
}

float Mean(const std::vector<float>& values) {
  if (values.empty()) return 0.0f;
  return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

}  // namespace

void FPSDisplay::Start() {
  fps_observations = 0;
  Begin();
}

bool FPSDisplay::Pinned() const {
  return game().options().pinnedQuality >= 0;
}

float FPSDisplay::SinceLoad() const {
  return static_cast<float>(game().time().sinceSceneLoad());
}

void FPSDisplay::Begin() {
  SceneObject* status = Find("GameStatus");
  GameStatus* gs = status != nullptr ? status->Get<GameStatus>() : nullptr;
  // The preference and the saved level are the player's only once the state has loaded.
  if (gs != nullptr && !gs->isLoaded) {
    // Returning here leaves monitoring off, so Update collects nothing until the state is loaded.
    // With no GameStatus at all, Begin goes on with the fields' present values.
    Schedule("Begin", kStatePollInterval);
    return;
  }
  if (gs != nullptr) {
    gsX = Ref<GameStatus>(gs);
    useHighQuality = gs->qualityBool;
    currentQuality = gs->qualityLevel;
    currentQualityHistory = gs->qualityLevelHistory;
  }
  if (Pinned()) {
    currentQuality = std::clamp(game().options().pinnedQuality, 0, 5);
  } else if (currentQuality != 0 && currentQuality != 1) {
    // A saved level of 0 or 1 (a slow device) is kept; otherwise start near the top.
    currentQuality = useHighQuality ? 5 : 4;
  }
  game().quality().SetLevel(currentQuality);
  fpsList.clear();
  fpsFullList.clear();
  fpsFullList.reserve(kFullListReserve);
  fpsCounts_.clear();
  fpsCounted_ = 0;
  timeLastQualityChange = 0.0f;
  monitoring = true;
  CountGameObjects();
  // This first run finds fpsList empty, so it decides nothing and only applies the starting
  // level's settings and schedules the next run.
  AverageFramerate();
}

void FPSDisplay::Update() {
  if (!monitoring) return;
  // Each frame moves the average a tenth of the way: from 0.020 s, a frame of 0.030 s gives 0.021
  // s, so fps drops from 50 to about 47.6.
  deltaTime += (game().time().realDeltaTime() - deltaTime) * kSmoothing;
  if (deltaTime <= 0.0f) return;
  fps = 1.0f / deltaTime;
  fpsList.push_back(fps);
  fpsFullList.push_back(fps);
  // Counts the new entry only if the counts covered the list before it was added; otherwise
  // FullListRank rebuilds them.
  if (fpsCounted_ + 1 == fpsFullList.size()) {
    ++fpsCounts_[Whole(fps)];
    ++fpsCounted_;
  }
  fps_total += fps;
  ++fps_observations;
}

// Finds the entry at a zero-based rank without sorting the list, by walking the counts per whole
// frame rate. With 30 counted twice and 60 three times, rank 3 passes the two 30s, becomes 1 and
// gives 60. A rank past the end gives the last value, an empty list 0.
int FPSDisplay::FullListRank(std::size_t rank) const {
  if (fpsCounted_ != fpsFullList.size()) {
    fpsCounts_.clear();
    for (float f : fpsFullList) ++fpsCounts_[Whole(f)];
    fpsCounted_ = fpsFullList.size();
  }
  for (const auto& [value, count] : fpsCounts_) {
    if (rank < count) return value;
    rank -= count;
  }
  return fpsCounts_.empty() ? 0 : fpsCounts_.rbegin()->first;
}

void FPSDisplay::CountGameObjects() {
  objects_batch = static_cast<int>(scene().ActiveRootCount());
  objects_total += static_cast<float>(objects_batch);
  ++objects_observations;
  Schedule("CountGameObjects", kCountInterval);
}

void FPSDisplay::Decide(float now) {
  // Starts from the level in force, which can differ from the one last decided while
  // AverageFramerate holds back SetLevel.
  currentQuality = game().quality().level();
  currentQualityHistory.push_back(currentQuality);
  if (currentQualityHistory.size() > kHistoryKept) {
    // Keeps the newest entries; a loaded history that is too long is cut in one go.
    currentQualityHistory.erase(
        currentQualityHistory.begin(),
        currentQualityHistory.end() - static_cast<std::ptrdiff_t>(kHistoryKept));
  }
  std::fill(currentQualityDistribution.begin(), currentQualityDistribution.end(), 0);
  for (int q : currentQualityHistory) {
    if (q >= 0 && q <= 5) ++currentQualityDistribution[static_cast<size_t>(q)];
  }
  // Whole percentages, truncated; integer arithmetic keeps 301 of 301 at 100.
  const int total = static_cast<int>(currentQualityHistory.size());
  float* shares[6] = {&pQ0, &pQ1, &pQ2, &pQ3, &pQ4, &pQ5};
  for (size_t q = 0; q < 6; ++q) {
    *shares[q] = static_cast<float>(currentQualityDistribution[q] * 100 / total);
  }
  // A device that rarely holds the top level loses the high-quality preference.
  if (useHighQuality && pQ5 < 50.0f && currentQualityHistory.size() > 300) {
    if (GameStatus* gs = gsX.get()) gs->qualityBool = false;
  }

  // Taken before any change below, so a regular step in this evaluation does not hold up the
  // emergency check.
  const float sinceBefore = now - timeLastQualityChange;  // the last change before this one
  // Reads timeLastQualityChange afresh, so it is 0 after a change and blocks further regular steps
  // in this evaluation: at level 5 with 20 fps, the first line goes to 4 and the second does
  // nothing.
  auto since = [&] { return now - timeLastQualityChange; };
  auto change = [&](int level) {
    currentQuality = level;
    timeLastQualityChange = now;
  };
  if (fps_6sec <= 35.0f && currentQuality == 5 && since() > kStepWait) change(4);
  if (fps_6sec <= 25.0f && currentQuality > 0 && since() > kStepWait) change(currentQuality - 1);
  // Emergency: a very slow device goes straight down to 1 (never up from 0), and to 0 below
  // 3 fps, in one evaluation, even right after a regular step down in this evaluation; the
  // change counts as a change like every other.
  if (sinceBefore > kEmergencyWait) {
    int level = currentQuality;
    if (fps_3sec <= 10.0f) level = std::min(level, 1);
    if (fps_3sec <= 3.0f) level = 0;
    if (level != currentQuality) change(level);
  }
  // Between 25 and 28 fps a level below 5 takes no regular step either way, which keeps it from
  // swinging.
  if (fps_6sec >= 28.0f) {
    if (useHighQuality && currentQuality == 4 &&
        since() > static_cast<float>(nextToggleIntervalQ5)) {
      change(5);
      ++toggleCountQ5;
      // Each return to 5 doubles the wait for the next, so a device that cannot hold 5 tries it
      // less and less often.
      nextToggleIntervalQ5 *= 2;
    }
    if (useHighQuality && currentQuality <= 3 && since() > kStepWait) {
      change(currentQuality + 1);
    }
    // Without the preference the climb ends at 3, though Begin may have started at 4.
    if (!useHighQuality && currentQuality <= 2 && since() > kStepWait) {
      change(currentQuality + 1);
    }
  }
}

void FPSDisplay::AverageFramerate() {
  const float now = SinceLoad();
  if (!fpsList.empty()) {
    const float mean = Mean(fpsList);
    // Must come before fps_3sec is overwritten, as it averages the previous interval with this
    // one: 30 and then 20 give 25.
    fps_6sec = (fps_3sec + mean) * 0.5f;
    fps_3sec = mean;
    if (!Pinned()) Decide(now);
  }
  if (!Pinned()) {
    if (now > kHoldStartingLevel) game().quality().SetLevel(currentQuality);
    // Unlike SetLevel above, this also runs during the first 6 seconds.
    game().quality().ApplySettingsOf(currentQuality);
  }
  fpsList.clear();
  Schedule("AverageFramerate", kEvaluationInterval);
  Apply();
}

std::string FPSDisplay::OverlayText() const {
  const GameStatus* gs = gsX.get();
  if (gs == nullptr || !gs->debugMode || SinceLoad() <= 3.0f) return {};
  // Gives, for example, "412 objects @ 58 fps in Q4: 0-0-0-0-100-0", the last part being the
  // shares of levels 0 to 5.
  std::string text = std::to_string(objects_batch) + " objects @ " +
                     std::to_string(static_cast<int>(std::nearbyint(fps_3sec))) + " fps in Q" +
                     std::to_string(currentQuality) + ": ";
  const float shares[6] = {pQ0, pQ1, pQ2, pQ3, pQ4, pQ5};
  for (size_t q = 0; q < 6; ++q) {
    if (q > 0) text += "-";
    text += std::to_string(static_cast<int>(shares[q]));
  }
  return text + "     ";
}

void FPSDisplay::Apply() {
  // The diagnostic line lives on the level canvas, created when the debug mode first asks.
  const std::string text = OverlayText();
  SceneObject* line = overlay_.get();
  // An existing line still receives an empty text, which blanks it once debug mode is off.
  if (line == nullptr && text.empty()) return;
  if (line == nullptr) {
    SceneObject* canvas = Find("LevelCanvas");
    // Without a canvas nothing is created, and the next evaluation tries again.
    if (canvas == nullptr) return;
    line = &scene().CreateObject("QualityOverlay");
    line->transform().SetParent(canvas, false);
    line->transform().SetLocalPosition(Vec3{1060.0f, 525.0f, 0.0f});
    Text& label = line->AddComponent<Text>();
    label.fontSize = 36;
    label.color = Color{0.5f, 0.5f, 0.5f, 1.0f};
    label.alignment = TextAlignment::Right;
    label.sortOrder = 60;
    overlay_ = line->ref();
  }
  if (Text* label = line->Get<Text>()) label->text = text;
}

RK_REGISTER_COMPONENT(FPSDisplay, [](rk::TypeBuilder<FPSDisplay>& t) {
  t.Field("useHighQuality", &FPSDisplay::useHighQuality);
  t.Field("currentQuality", &FPSDisplay::currentQuality);
  t.Field("deltaTime", &FPSDisplay::deltaTime);
  t.Field("fps", &FPSDisplay::fps);
  t.Field("fpsList", &FPSDisplay::fpsList);
  t.Field("fpsFullList", &FPSDisplay::fpsFullList);
  t.Field("fps_total", &FPSDisplay::fps_total);
  t.Field("fps_observations", &FPSDisplay::fps_observations);
  t.Field("objects_batch", &FPSDisplay::objects_batch);
  t.Field("objects_total", &FPSDisplay::objects_total);
  t.Field("objects_observations", &FPSDisplay::objects_observations);
  t.Field("fps_3sec", &FPSDisplay::fps_3sec);
  t.Field("fps_6sec", &FPSDisplay::fps_6sec);
  t.Field("currentQualityHistory", &FPSDisplay::currentQualityHistory);
  t.Field("pQ0", &FPSDisplay::pQ0);
  t.Field("pQ1", &FPSDisplay::pQ1);
  t.Field("pQ2", &FPSDisplay::pQ2);
  t.Field("pQ3", &FPSDisplay::pQ3);
  t.Field("pQ4", &FPSDisplay::pQ4);
  t.Field("pQ5", &FPSDisplay::pQ5);
  t.Field("timeLastQualityChange", &FPSDisplay::timeLastQualityChange);
  t.Field("toggleCountQ5", &FPSDisplay::toggleCountQ5);
  t.Field("nextToggleIntervalQ5", &FPSDisplay::nextToggleIntervalQ5);
  // These names match the strings given to Schedule.
  t.Operation("Begin", &FPSDisplay::Begin);
  t.Operation("CountGameObjects", &FPSDisplay::CountGameObjects);
  t.Operation("AverageFramerate", &FPSDisplay::AverageFramerate);
});

}  // namespace rk::game
