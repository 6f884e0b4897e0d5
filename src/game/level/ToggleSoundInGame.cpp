/*
 * Shows the sound flag by colouring one of two speaker images and making the other transparent,
 * and applies the flag to the sound level. Start stores the state's object and draws once; a press
 * flips the flag, redraws through LoadSoundSettings and saves. The object is looked up only in
 * Start, so if it is missing then, later calls do nothing.
 */
#include "game/level/ToggleSoundInGame.h"

#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/CanvasElements.h"
#include "game/settings/SoundLevels.h"
#include "game/state/GameStatus.h"

namespace rk::game {
namespace {

GameStatus* StateOf(const Ref<SceneObject>& gs) {
  return gs ? gs->Get<GameStatus>() : nullptr;
}

}  // namespace

void ToggleSoundInGame::Start() {
  gs = Find("GameStatus");
  LoadSoundSettings();
}

void ToggleSoundInGame::LoadSoundSettings() {
  GameStatus* state = StateOf(gs);
  if (state == nullptr) return;
  const CanvasElements ui(*this);
  if (state->soundBool) {
    // Zero alpha hides the image while its object stays in place.
    ui.SetImageColor("SpeakerNo", {0, 0, 0, 0});
    ui.SetImageColor("SpeakerYes", {0, 0.8f, 0.2f, 1});
  } else {
    ui.SetImageColor("SpeakerNo", {1, 0, 0, 1});
    ui.SetImageColor("SpeakerYes", {0, 0, 0, 0});
  }
  ApplySoundFlag(game(), state->soundBool);
}

void ToggleSoundInGame::ToggleSoundDuringGame() {
  GameStatus* state = StateOf(gs);
  if (state == nullptr) return;
  // Flipped first, because LoadSoundSettings reads the flag to choose the colours and the sound
  // level.
  state->soundBool = !state->soundBool;
  LoadSoundSettings();
  state->SaveGame();
}

RK_REGISTER_COMPONENT(ToggleSoundInGame, [](rk::TypeBuilder<ToggleSoundInGame>& t) {
  t.Field("gs", &ToggleSoundInGame::gs);
  t.Operation("ToggleSoundDuringGame", &ToggleSoundInGame::ToggleSoundDuringGame);
  t.Operation("LoadSoundSettings", &ToggleSoundInGame::LoadSoundSettings);
});

}  // namespace rk::game
