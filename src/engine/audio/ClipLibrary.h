#pragma once
// Named sound clips: the synthesised effects made at start-up ("shot", "shotHostile",
// "explosion", "hit", "thrust", "pickup", "click", "alarm", "ambientPad", "ambientDrone",
// "missile", and the interface's "dialogOpen", "dialogClose", "tick", "chime") and WAV files loaded on demand from a folder (name = file name without ".wav").
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace rk {

class ClipLibrary {
 public:
  // Builds the synthesised clips; `wavFolder` (may be empty) is searched for other names.
  explicit ClipLibrary(std::string wavFolder = {}, int sampleRate = 44100);

  // The clip of that name, or null when there is none (no synthesised clip, no WAV file).
  std::shared_ptr<const AudioClip> Get(const std::string& name);
  void Add(std::shared_ptr<const AudioClip> clip);
  std::vector<std::string> Names() const;

  // The synthesisers, public for tests and tools.
  static AudioClip Shot(int rate, bool hostile);
  static AudioClip Explosion(int rate);
  static AudioClip Hit(int rate);
  static AudioClip Thrust(int rate);
  static AudioClip Pickup(int rate);
  static AudioClip Click(int rate);
  static AudioClip Alarm(int rate);
  static AudioClip MissileLaunch(int rate);
  // Calm ambient sounds of a few seconds for menus: a soft chord and a low, breathing drone.
  static AudioClip AmbientPad(int rate);
  static AudioClip AmbientDrone(int rate);

 private:
  std::shared_ptr<const AudioClip> LoadWav(const std::string& name);

  std::string wavFolder_;
  int rate_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace rk
