#pragma once
// Plays one of its clips on its object: writes the clip's tracks every late frame and fires
// its events as playback passes them. Advances in game time times `speed`, or by an explicit
// Advance(seconds) (e.g. to start a group of objects out of phase).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"

namespace rk {

class Animation : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::string clip;  // the clip to play on enable (default: the first)
  bool playOnEnable = true;
  float speed = 1.0f;

  void OnEnable() override;
  void Play(const std::string& name);  // restarts that clip (empty: the default one)
  void Stop();
  bool IsPlaying() const { return playing_; }
  float Time() const { return time_; }
  // Moves playback on by `seconds`, applying tracks and firing the events passed.
  void Advance(float seconds);

 private:
  const AnimationClip* Current() const;
  void Apply(const AnimationClip& c);
  void Fire(const AnimationClip& c, float from, float to);

  int current_ = -1;
  float time_ = 0;
  bool playing_ = false;
};

}  // namespace rk
