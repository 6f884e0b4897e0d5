// The sound bank: one object that survives scene changes and plays named clips. The first
// AudioManager of a run becomes the instance and makes one sound source per Sound record;
// any later one (the next scene's copy) destroys its own object at creation.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

namespace rk::game {

struct Sound {
  std::string name;
  ClipName clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  float spatialBlend = 0.5f;
  Ref<SoundSource> source;  // made at run time

  static void Fields(rk::RecordBuilder<Sound>& r) {
    r.Field("name", &Sound::name);
    r.Field("clip", &Sound::clip);
    r.Field("volume", &Sound::volume);
    r.Field("pitch", &Sound::pitch);
    r.Field("spatialBlend", &Sound::spatialBlend);
  }
};

class AudioManager : public rk::Component {
 public:
  std::vector<Sound> sounds;

  // The live sound bank of this game, or null.
  static AudioManager* instance(Game& game);

  void OnCreate() override;
  // Plays the first record of that name; an unknown name is logged once.
  void Play(const std::string& name);
};

}  // namespace rk::game
