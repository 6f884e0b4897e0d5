// Ambient music: a synthesised loop for the main menu and one per chapter (the level
// scene's first letter), on the music volume group at its own quiet level, cross-fading over
// about a second (real time) when a scene change brings another track; a level restarted
// keeps its track playing. Each loop is made the first time it is wanted and kept. Styles
// come from data/music.json. Without a sound card nothing is made or played (headless runs,
// tests), unless asked for.
#pragma once

#include <map>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/audio/MusicSynth.h"
#include "engine/core/EngineSystem.h"

namespace rk::game {

struct MusicTuning {
  float volume = 0.35f;
  float fadeSeconds = 1.0f;
  int sampleRate = 22050;
  std::map<std::string, MusicStyle> tracks;  // "menu", "A" ... "L"

  // Bad data throws std::runtime_error naming the file and the entry.
  static MusicTuning Load(const std::string& dataDir);
};

class MusicPlayer : public EngineSystem {
 public:
  explicit MusicPlayer(MusicTuning tuning, bool withoutDevice = false)
      : tuning_(std::move(tuning)), withoutDevice_(withoutDevice) {}
  static MusicPlayer& Install(Game& game, bool withoutDevice = false);

  void OnSceneLoaded(Game& game, Scene& scene) override;
  void LateFrame(Game& game) override;

  // The track a scene plays: "menu" for the main menu, the chapter letter for a level, ""
  // (silence) for anything else.
  static std::string TrackFor(const std::string& sceneName);
  const std::string& CurrentTrack() const { return current_.track; }
  // Fade gains (0..1) of the current and the outgoing track.
  float CurrentGain() const { return current_.gain; }
  float OutgoingGain() const { return outgoing_.gain; }

 private:
  struct Playing {
    std::string track;
    Mixer::VoiceId voice = 0;
    float gain = 0;
  };
  void Start(Game& game, const std::string& track);
  void Apply(Mixer& mixer, const Playing& p);

  MusicTuning tuning_;
  bool withoutDevice_;
  std::string wanted_;
  Playing current_, outgoing_;
};

}  // namespace rk::game
