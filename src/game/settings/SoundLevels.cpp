#include "game/settings/SoundLevels.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Game.h"

namespace rk::game {

void ApplySoundFlag(Game& game, bool soundOn) {
  if (AudioSystem* audio = game.Service<AudioSystem>()) audio->SetMasterVolume(soundOn ? 1 : 0);
}

}  // namespace rk::game
