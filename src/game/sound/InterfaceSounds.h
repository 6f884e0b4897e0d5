// The interface's sounds, for every screen without wiring in scene data: each click of a
// button with click bindings plays the game state's click (`PlayClick`, panned to where the
// button sits); a dialog or panel coming into view plays a soft rise and going away a fall;
// each new figure of the level countdown ticks; each step of the completion dialog chimes a
// note higher. All are effects (the effects volume scales them) and the sound flag of the
// game state silences them. Which objects are dialogs, countdown and completion steps comes
// from data/interface-sounds.json; every panel with a FocusGroup is a dialog too.
#pragma once

#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace rk {
class Button;
class SceneObject;
class Text;
}  // namespace rk

namespace rk::game {

struct InterfaceSoundTuning {
  std::vector<std::string> dialogs;
  std::string countdownText = "CountdownText";
  std::string countdownDialog = "CountdownDialog";
  std::vector<std::string> completionTexts;
  std::string completionDialog = "LevelCompletedDialog";
  std::vector<float> chimePitches = {1.0f};
  float dialogVolume = 0.5f;
  float tickVolume = 0.5f;
  float chimeVolume = 0.45f;
  float clickPan = 0.5f;  // pan at the screen's edges

  // Bad data throws std::runtime_error naming the file (Install logs it and keeps defaults).
  static InterfaceSoundTuning Load(const std::string& dataDir);
};

class InterfaceSounds : public EngineSystem {
 public:
  explicit InterfaceSounds(InterfaceSoundTuning tuning) : tuning_(std::move(tuning)) {}
  // Adds the system and listens to the UI's clicks (after the presentation systems).
  static InterfaceSounds& Install(Game& game);

  void LateFrame(Game& game) override;
  void OnSceneLoaded(Game& game, Scene& scene) override;
  void Clicked(Game& game, Button& button);

  // True when a dialog's object, or one of its parents, sits at the hidden place.
  static bool Shown(const SceneObject& object);

 private:
  struct Watched {
    Ref<SceneObject> object;
    bool shown = false;
  };
  struct WatchedText {
    Ref<Text> text;
    std::string last;
  };
  void Resolve(Game& game);
  bool SoundOn(Game& game) const;
  void Play(Game& game, const std::string& clip, float volume, float pitch = 1.0f);

  InterfaceSoundTuning tuning_;
  bool resolved_ = false;
  std::vector<Watched> dialogs_;
  WatchedText countdown_;
  Ref<SceneObject> countdownDialog_;
  std::vector<WatchedText> completion_;
  Ref<SceneObject> completionDialog_;
};

}  // namespace rk::game
