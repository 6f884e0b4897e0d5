/*
 * Passes the sound flag and the volume percentages to the audio system, through separate controls
 * so that muting leaves the group volumes untouched.
 */
#include "game/settings/SoundLevels.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Game.h"
#include "game/settings/UserSettings.h"

namespace rk::game {

void ApplySoundFlag(Game& game, bool soundOn) {
  if (AudioSystem* audio = game.Service<AudioSystem>()) audio->SetMasterVolume(soundOn ? 1 : 0);
}

void ApplyVolumes(Game& game, const UserSettings& settings) {
  AudioSystem* audio = game.Service<AudioSystem>();
  if (audio == nullptr) return;
  const float master = static_cast<float>(settings.masterVolume) / 100.0f;
  // The product of two shares: master 80 and effects 50 give 0.8 * 50 / 100 = 0.4.
  audio->SetBusVolume(SoundBus::kEffects,
                      master * static_cast<float>(settings.effectsVolume) / 100);
  audio->SetBusVolume(SoundBus::kMusic, master * static_cast<float>(settings.musicVolume) / 100);
}

}  // namespace rk::game
