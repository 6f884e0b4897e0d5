/*
 * Keeps one sound bank per game and plays its clips by name. The first manager created in a loaded
 * scene takes the game's slot and gives each Sound record its own source, which Play then uses.
 */
#include "game/level/AudioManager.h"

#include <memory>

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {
namespace {

// The game's one sound bank, kept per game rather than in a global.
struct AudioManagerSlot {
  Ref<AudioManager> live;
};

// Creates the slot on first use, whereas instance() only looks it up and may return null.
AudioManagerSlot& SlotOf(Game& game) {
  if (AudioManagerSlot* s = game.Service<AudioManagerSlot>()) return *s;
  return game.AddService(std::make_unique<AudioManagerSlot>());
}

}  // namespace

AudioManager* AudioManager::instance(Game& game) {
  AudioManagerSlot* s = game.Service<AudioManagerSlot>();
  return s != nullptr ? s->live.get() : nullptr;
}

void AudioManager::OnCreate() {
  if (!object().InLoadedScene()) return;  // the template itself
  AudioManagerSlot& slot = SlotOf(game());
  // A duplicate leaves before it makes any sources, and its whole object goes with it.
  if (slot.live && slot.live.get() != this) {
    Destroy(&object());
    return;
  }
  slot.live = this;
  // Only an object without a parent is marked to outlive the scene.
  if (object().Parent() == nullptr) object().SetSurvivesSceneChange(true);
  for (Sound& s : sounds) {
    SoundSource& source = object().AddComponent<SoundSource>();
    source.clip = s.clip;
    source.volume = s.volume;
    source.pitch = s.pitch;
    source.spatialBlend = s.spatialBlend;
    s.source = &source;
  }
}

// With duplicate names the first record wins; a match whose source is gone stays silent and is not
// logged.
void AudioManager::Play(const std::string& name) {
  for (Sound& s : sounds) {
    if (s.name != name) continue;
    if (SoundSource* source = s.source.get()) source->Play();
    return;
  }
  game().log().Once("AudioManager.unknown." + name, "AudioManager: no sound named " + name);
}

RK_REGISTER_COMPONENT(AudioManager, [](rk::TypeBuilder<AudioManager>& t) {
  t.Field("sounds", &AudioManager::sounds);
  t.Operation("Play", &AudioManager::Play);
});

}  // namespace rk::game
