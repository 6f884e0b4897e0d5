/*
 * Plays the sounds of the interface by watching it rather than being told about changes. Once per
 * frame LateFrame compares dialogs and texts with what it saw the frame before and plays a sound
 * for the differences; clicks arrive separately through a listener on the UI system. Loading a
 * scene only marks the watched objects as outdated, and the next LateFrame looks them up again.
 * Each sound depends on the sound flag in GameStatus.
 */
#include "game/sound/InterfaceSounds.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/data/DataJson.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/state/GameStatus.h"

namespace rk::game {
namespace {
// Hidden interface objects sit at (-9999, -9999) or further; nothing shown is this far out.
constexpr float kHiddenBeyond = 5000.0f;
}  // namespace

// Every member is required. A missing one or one of the wrong type is rethrown with the file name,
// so the log line shows where to look.
InterfaceSoundTuning InterfaceSoundTuning::Load(const std::string& dataDir) {
  const std::string file = dataDir + "/interface-sounds.json";
  const nlohmann::json j = ReadDataJsonFile(file);
  InterfaceSoundTuning t;
  try {
    t.dialogs = j.at("dialogs").get<std::vector<std::string>>();
    t.countdownText = j.at("countdownText").get<std::string>();
    t.countdownDialog = j.at("countdownDialog").get<std::string>();
    t.completionTexts = j.at("completionTexts").get<std::vector<std::string>>();
    t.completionDialog = j.at("completionDialog").get<std::string>();
    t.chimePitches = j.at("chimePitches").get<std::vector<float>>();
    t.dialogVolume = j.at("dialogVolume").get<float>();
    t.tickVolume = j.at("tickVolume").get<float>();
    t.chimeVolume = j.at("chimeVolume").get<float>();
    t.clickPan = j.at("clickPan").get<float>();
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(file + ": " + e.what());
  }
  // LateFrame picks a pitch with size() - 1, which would wrap around on an empty list.
  if (t.chimePitches.empty()) throw std::runtime_error(file + ": chimePitches is empty");
  return t;
}

InterfaceSounds& InterfaceSounds::Install(Game& game) {
  InterfaceSoundTuning tuning;
  try {
    // Assigned only if loading succeeds as a whole, so a failure leaves all defaults and never a
    // mixture.
    tuning = InterfaceSoundTuning::Load(game.dataDir());
  } catch (const std::exception& e) {
    game.log().Line(std::string("Interface sounds: ") + e.what() + "; using the defaults");
  }
  auto& sounds = game.AddSystem(std::make_unique<InterfaceSounds>(std::move(tuning)));
  if (UiSystem* ui = game.Service<UiSystem>()) {
    // The listener holds references to the system and the game, so both must outlive it.
    ui->AddClickListener([&sounds, &game](Button& b) { sounds.Clicked(game, b); });
  }
  return sounds;
}

bool InterfaceSounds::Shown(const SceneObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  // Each ancestor is tested on its own local position, so a child at (0, 0) in a panel parked at
  // -9999 counts as hidden.
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    const Vec3 p = o->transform().localPosition();
    if (std::fabs(p.x) >= kHiddenBeyond || std::fabs(p.y) >= kHiddenBeyond) return false;
  }
  return true;
}

bool InterfaceSounds::SoundOn(Game& game) const {
  SceneObject* holder = game.scene().Find("GameStatus");
  const GameStatus* state = holder != nullptr ? holder->Get<GameStatus>() : nullptr;
  // A scene without a GameStatus counts as sound on. Clicked differs: it needs the GameStatus to
  // play the click, so there it stays silent.
  return state == nullptr || state->soundBool;
}

void InterfaceSounds::Play(Game& game, const std::string& clip, float volume, float pitch) {
  if (!SoundOn(game)) return;
  if (AudioSystem* audio = game.Service<AudioSystem>()) audio->PlayOneShot(clip, volume, pitch);
}

void InterfaceSounds::Clicked(Game& game, Button& button) {
  SceneObject* holder = game.scene().Find("GameStatus");
  GameStatus* state = holder != nullptr ? holder->Get<GameStatus>() : nullptr;
  if (state == nullptr || !state->soundBool) return;
  float pan = 0;
  if (Canvas* canvas = Canvas::Of(button.object())) {
    const Vec2 at =
        canvas->Projection().WorldToViewport(button.object().transform().position().xy());
    // Maps the viewport's 0 to 1 onto -1 to 1 and scales it: a button at 0.75 gives 0.5 times
    // clickPan. The clamp covers buttons outside the view.
    pan = std::clamp(at.x * 2 - 1, -1.0f, 1.0f) * tuning_.clickPan;
  }
  state->PlayClick(pan);
}

void InterfaceSounds::OnSceneLoaded(Game&, Scene&) {
  resolved_ = false;
}

void InterfaceSounds::Resolve(Game& game) {
  resolved_ = true;
  Scene& scene = game.scene();
  dialogs_.clear();
  // Adds an object once, even if it is both named in the tuning and has a FocusGroup. Its present
  // state is the starting point, so a dialog already open when the scene begins makes no sound.
  auto watch = [&](SceneObject& o) {
    for (const Watched& w : dialogs_) {
      if (w.object.get() == &o) return;
    }
    dialogs_.push_back(Watched{Ref<SceneObject>(&o), Shown(o)});
  };
  for (const std::string& name : tuning_.dialogs) {
    if (SceneObject* o = scene.Find(name)) watch(*o);
  }
  scene.ForEachEnabled<FocusGroup>([&](FocusGroup& g) { watch(g.object()); });
  auto text = [&](const std::string& name) {
    SceneObject* o = scene.Find(name);
    Text* t = o != nullptr ? o->Get<Text>() : nullptr;
    // A text that is not found keeps an empty reference, which LateFrame skips.
    return WatchedText{Ref<Text>(t), t != nullptr ? t->text : std::string()};
  };
  countdown_ = text(tuning_.countdownText);
  countdown_.last.clear();  // the first figure ticks too
  countdownDialog_ = Ref<SceneObject>(scene.Find(tuning_.countdownDialog));
  completion_.clear();
  // Missing texts are added too, because the position in this list selects the chime pitch.
  for (const std::string& name : tuning_.completionTexts) completion_.push_back(text(name));
  completionDialog_ = Ref<SceneObject>(scene.Find(tuning_.completionDialog));
}

void InterfaceSounds::LateFrame(Game& game) {
  if (!resolved_) Resolve(game);
  // Opening wins over closing, so replacing one dialog with another plays only the opening sound.
  int opened = 0, closed = 0;
  for (Watched& w : dialogs_) {
    const SceneObject* o = w.object.get();
    // A dialog whose object is gone counts as hidden, so its removal while shown sounds like a
    // close.
    const bool shown = o != nullptr && Shown(*o);
    if (shown != w.shown) (shown ? opened : closed) += 1;
    w.shown = shown;
  }
  // One sound per frame, however many panels moved together.
  if (opened > 0) {
    Play(game, "dialogOpen", tuning_.dialogVolume);
  } else if (closed > 0) {
    Play(game, "dialogClose", tuning_.dialogVolume);
  }
  if (const Text* t = countdown_.text.get(); t != nullptr && t->text != countdown_.last) {
    // Remembered even when no tick follows, so a change made while the dialog was hidden does not
    // tick later. If no countdown dialog is found, a change of text is enough.
    countdown_.last = t->text;
    const SceneObject* dialog = countdownDialog_.get();
    if (!t->text.empty() && (dialog == nullptr || Shown(*dialog))) {
      Play(game, "tick", tuning_.tickVolume);
    }
  }
  const SceneObject* done = completionDialog_.get();
  // Unlike the countdown, chimes need their dialog to exist and be shown.
  const bool completionShown = done != nullptr && Shown(*done);
  for (std::size_t i = 0; i < completion_.size(); ++i) {
    const Text* t = completion_[i].text.get();
    if (t == nullptr || t->text == completion_[i].last) continue;
    completion_[i].last = t->text;
    if (!completionShown) continue;
    const auto& pitches = tuning_.chimePitches;
    // Texts beyond the end of the pitch list reuse its last entry: with three pitches, the fifth
    // text takes index 2.
    Play(game, "chime", tuning_.chimeVolume, pitches[std::min(i, pitches.size() - 1)]);
  }
}

}  // namespace rk::game
