/*
 * Maps the active scene's name to a track key and plays that track's synthesised loop through at
 * most two mixer voices, one rising and one falling. A scene load only records the wanted key;
 * LateFrame compares it with the current key, calls Start when they differ, then moves both gains
 * and passes them to the mixer. If several scenes load between two frames, only the last key
 * counts.
 */
#include "game/sound/MusicPlayer.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/data/DataJson.h"
#include "engine/scene/SceneManager.h"

namespace rk::game {

MusicTuning MusicTuning::Load(const std::string& dataDir) {
  const std::string file = dataDir + "/music.json";
  const nlohmann::json j = ReadDataJsonFile(file);
  MusicTuning t;
  std::string at = "/";
  try {
    t.volume = j.at("volume").get<float>();
    t.fadeSeconds = j.at("fadeSeconds").get<float>();
    t.sampleRate = std::clamp(j.at("sampleRate").get<int>(), 8000, 48000);
    const auto& scales = j.at("scales");
    for (const auto& [name, def] : j.at("tracks").items()) {
      // Names the entry being read, so a key missing from track A is reported as the file, then
      // "/tracks/A", then the reason.
      at = "/tracks/" + name;
      MusicStyle s;
      s.name = "music-" + name;
      s.root = def.at("root").get<int>();
      s.scale = scales.at(def.at("scale").get<std::string>()).get<std::vector<int>>();
      if (s.scale.size() != 7) throw std::runtime_error("a scale has seven notes");
      s.chords = def.at("chords").get<std::vector<int>>();
      s.bpm = def.at("bpm").get<float>();
      s.seconds = def.at("seconds").get<float>();
      s.brightness = def.at("brightness").get<float>();
      s.arpeggio = def.at("arpeggio").get<float>();
      s.arpOctave = def.at("arpOctave").get<float>();
      s.seed = def.at("seed").get<unsigned>();
      t.tracks[name] = s;
    }
  } catch (const std::exception& e) {
    throw std::runtime_error(file + ": " + at + ": " + e.what());
  }
  return t;
}

MusicPlayer& MusicPlayer::Install(Game& game, bool withoutDevice) {
  MusicTuning tuning;
  try {
    tuning = MusicTuning::Load(game.dataDir());
  } catch (const std::exception& e) {
    game.log().Line(std::string("Music: ") + e.what() + "; no music");
  }
  // A failed load still installs the player: its table holds no tracks, so Start finds no style
  // and creates no voice.
  return game.AddSystem(std::make_unique<MusicPlayer>(std::move(tuning), withoutDevice));
}

std::string MusicPlayer::TrackFor(const std::string& sceneName) {
  if (sceneName == "Main Menu") return "menu";
  // Level codes: a chapter letter and two digits ("A01").
  if (sceneName.size() == 3 && sceneName[0] >= 'A' && sceneName[0] <= 'L' &&
      std::isdigit(static_cast<unsigned char>(sceneName[1])) &&
      std::isdigit(static_cast<unsigned char>(sceneName[2]))) {
    return std::string(1, sceneName[0]);
  }
  return "";
}

void MusicPlayer::OnSceneLoaded(Game& game, Scene&) {
  wanted_ = TrackFor(game.scenes().activeSceneName());
}

void MusicPlayer::Apply(Mixer& mixer, const Playing& p) {
  if (p.voice)
    mixer.SetParams(p.voice, VoiceParams{tuning_.volume * p.gain, 1, 0, true, SoundBus::kMusic});
}

void MusicPlayer::Start(Game& game, const std::string& track) {
  AudioSystem* audio = game.Service<AudioSystem>();
  Mixer& mixer = audio->mixer();
  // The outgoing track (if any) is dropped for the newer one, which fades out from where
  // the current one stands.
  if (outgoing_.voice) mixer.DestroyVoice(outgoing_.voice);
  outgoing_ = current_;
  // The key is stored before the style is looked up. For "" or a key without a style, LateFrame
  // then sees a match and does not call Start again each frame; voice 0 stands for silence.
  current_ = Playing{track, 0, 0};
  auto style = tuning_.tracks.find(track);
  if (style == tuning_.tracks.end()) return;
  auto clip = audio->clips().Get(style->second.name);
  if (!clip) {
    audio->clips().Add(
        std::make_shared<const AudioClip>(MusicSynth::Loop(style->second, tuning_.sampleRate)));
    clip = audio->clips().Get(style->second.name);
  }
  current_.voice = mixer.CreateVoice();
  mixer.SetClip(current_.voice, clip);
  // Sets the gain to 0 before Play, so the new voice starts silent and rises from there.
  Apply(mixer, current_);
  mixer.Play(current_.voice);
}

void MusicPlayer::LateFrame(Game& game) {
  AudioSystem* audio = game.Service<AudioSystem>();
  if (audio == nullptr || (!audio->HasRealDevice() && !withoutDevice_)) return;
  if (wanted_ != current_.track) Start(game, wanted_);
  Mixer& mixer = audio->mixer();
  // Gain change for this frame: a 1 s fade and a 0.02 s frame give 0.02, so a full fade takes 50
  // frames. A fade time of zero or less finishes in one frame and avoids the division.
  const float step =
      tuning_.fadeSeconds > 0 ? game.time().realDeltaTime() / tuning_.fadeSeconds : 1.0f;
  current_.gain = std::min(1.0f, current_.gain + step);
  Apply(mixer, current_);
  if (outgoing_.voice) {
    outgoing_.gain = std::max(0.0f, outgoing_.gain - step);
    Apply(mixer, outgoing_);
    if (outgoing_.gain <= 0) {
      mixer.DestroyVoice(outgoing_.voice);
      // Resets the voice id as well, so the destroyed voice is not addressed on the next frame.
      outgoing_ = Playing{};
    }
  }
}

}  // namespace rk::game
