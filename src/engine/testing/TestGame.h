// Headless game for tests: virtual clock, seeded randomness, no window, no sound.
//
//   rk::TestGame g;                  // data from ROCKET_DATA_DIR, seed 1
//   g.LoadScene("sandbox");
//   g.RunFor(2.0f);                  // 2 s of frames at 60 fps of virtual real time
//   g.Press("Space"); g.Step(1); g.Release("Space");
//   auto* health = g.Get<Health>("Rocket");
//   EXPECT_TRUE(g.LogContains("..."));
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/scene/SceneManager.h"

namespace rk {

class TestGame {
 public:
  explicit TestGame(GameOptions options = DefaultOptions());
  static GameOptions DefaultOptions();

  Game& game() { return *game_; }
  Scene& scene() { return game_->scene(); }
  InputState& input() { return game_->input(); }

  // Loads a scene at once (throws LoadError on bad data).
  void LoadScene(const std::string& name);
  void LoadEmptyScene(const std::string& name = "test");

  // Frames of `frameTime` real seconds (default 1/60).
  void Step(int frames = 1);
  // Runs frames until `seconds` of real time have passed.
  void RunFor(float seconds);
  void SetFrameTime(float seconds) { frameTime_ = seconds; }
  float frameTime() const { return frameTime_; }

  // Input: held keys stay held until released.
  void Press(std::string_view key) { input().SetKey(key, true); }
  void Release(std::string_view key) { input().SetKey(key, false); }
  // A tap: mouse/touch 0 goes down at the point for one frame, then up the next frame.
  void Tap(Vec2 screenPoint);
  void PointerDown(Vec2 screenPoint);
  void PointerUp();
  // The on-screen joystick's deflection (-1..1), fed into "Horizontal"/"Vertical".
  void SetJoystick(float x, float y);

  // Reading the scene.
  SceneObject* Find(std::string_view name) { return scene().Find(name); }
  template <class T>
  T* Get(std::string_view objectName) {
    SceneObject* o = Find(objectName);
    return o ? o->Get<T>() : nullptr;
  }
  // A registered field of a component (by type name) of a named object, as JSON; null
  // when the object, component or field is missing.
  nlohmann::json Field(std::string_view objectName, std::string_view componentType,
                       std::string_view field);
  bool SetField(std::string_view objectName, std::string_view componentType, std::string_view field,
                const nlohmann::json& value);
  bool LogContains(std::string_view line) const { return game_->log().Contains(line); }
  bool LogContainsSubstring(std::string_view s) const { return game_->log().ContainsSubstring(s); }

 private:
  std::unique_ptr<Game> game_;
  float frameTime_ = 1.0f / 60.0f;
  bool tapPending_ = false;
};

}  // namespace rk
