/*
 * Polls until the game state is loaded, then asks the review service for permission and launches
 * the prompt from its callback. The completed count read at that moment travels through the
 * callback, so a launch is recorded under the count that triggered it.
 */
#include "game/ads/AskForRating.h"

#include <algorithm>
#include <string>

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/settings/Settings.h"
#include "game/state/GameStatus.h"
#include "platform/PlatformServices.h"

namespace rk::game {
namespace {

constexpr float kRetry = 0.2f;

}  // namespace

bool AskForRating::AsksAt(int c) {
  return c == 16 || c == 53 || c == 82;
}

void AskForRating::Start() {
  CheckGameStatus();
}

void AskForRating::CheckGameStatus() {
  SceneObject* gs = Find("GameStatus");
  gsX = gs ? gs->Get<GameStatus>() : nullptr;
  // A missing object, a missing component and an unfinished load all lead to another try 0.2 s
  // later.
  if (!gsX || !gsX->isLoaded) {
    Schedule("CheckGameStatus", kRetry);
    return;
  }
  const int completed = static_cast<int>(gsX->levelsCompleted.size());
  auto* platform = game().Service<PlatformServices>();
  if (!AsksAt(completed) || platform == nullptr) return;
  game().log().Line("Review: requesting the review flow at " + std::to_string(completed) +
                    " completed levels");
  // The component may be gone when the answer arrives, so the callback holds a Ref and tests it
  // first.
  platform->review().Request([self = Ref<AskForRating>(this), completed](bool granted) {
    if (self && granted) self->LaunchReview(completed);
  });
}

void AskForRating::LaunchReview(int completed) {
  auto* platform = game().Service<PlatformServices>();
  if (platform == nullptr) return;
  Settings& settings = Settings::Of(game());
  std::vector<int>& shown = settings.values().reviewPromptsShown;
  if (std::find(shown.begin(), shown.end(), completed) != shown.end()) {
    game().log().Line("Review: already shown at " + std::to_string(completed) +
                      " completed levels");
    return;
  }
  // A refused launch leaves the list untouched, so the same count can prompt again on a later
  // visit.
  if (!platform->review().Launch([] {})) return;
  shown.push_back(completed);
  settings.SaveIfChanged(game());
}

RK_REGISTER_COMPONENT(AskForRating, [](rk::TypeBuilder<AskForRating>& t) {
  t.Field("gsX", &AskForRating::gsX);
  t.Operation("CheckGameStatus", &AskForRating::CheckGameStatus);
});

}  // namespace rk::game
