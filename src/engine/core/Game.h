// The one running game: clocks, randomness, log, quality, input, scenes (loaded scene,
// survivors, templates), timers, routines, engine systems and a typed service table.
// RunFrame runs one frame in this order:
//   1. systems' BeginFrame (input polling)
//   2. start pass; fixed steps while the accumulator holds 0.02 s: start pass, FixedUpdate,
//      physics step, physics callbacks, next-fixed-step routines (none at time scale 0)
//   3. start pass, Update, due timers, resumed routines, PostUpdate
//   4. systems' LateFrame (particles, animation, cameras, UI, drawing, sound)
//   5. removal of destroyed objects; a released scene load replaces the loaded scene
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Quality.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace rk {

class Scene;
class SceneManager;
class InputState;
class TimerQueue;
class RoutineScheduler;
class HandleTable;

struct GameOptions {
  uint64_t seed = 1;
  std::string dataDir = ROCKET_DATA_DIR;  // templates, scenes, quality, layers
  std::string saveDir;                    // persistent data directory (save file)
  Vec2 screenSize{1280, 640};
  bool echoLog = true;     // log lines also go to stderr
  bool headless = true;    // no window, null renderer and sound
  bool autopilot = false;  // --autopilot: game code may fly the player itself
  int pinnedQuality = -1;  // --quality N: the quality level stays N; -1: adaptive
};

class Game {
 public:
  explicit Game(GameOptions options = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Time& time() { return time_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Quality& quality() { return quality_; }
  InputState& input() { return *input_; }
  SceneManager& scenes() { return *scenes_; }
  // The loaded scene.
  Scene& scene();
  TimerQueue& timers() { return *timers_; }
  RoutineScheduler& routines() { return *routines_; }
  HandleTable& handles() { return *handles_; }
  const GameOptions& options() const { return options_; }
  const std::string& dataDir() const { return options_.dataDir; }

  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 s) { screenSize_ = s; }

  // Layer number of a layer name from data/layers.json, or -1.
  int LayerByName(const std::string& name) const;
  const std::string& LayerName(int layer) const;

  // Engine systems (also reachable as services by their type).
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    services_[typeid(T)] = &ref;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T& AddService(std::unique_ptr<T> service) {
    T& ref = *service;
    services_[typeid(T)] = &ref;
    ownedServices_.push_back(std::make_unique<Holder<T>>(std::move(service)));
    return ref;
  }
  const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }
  template <class T>
  T* Service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // One frame of `realDelta` seconds of real time.
  void RunFrame(float realDelta);
  bool InFrame() const { return inFrame_; }
  // True while a component's creation, enable, disable or destroy step is on the stack (or a
  // scene change is under way). An immediate scene load asked for then waits until the
  // running step returns, so no scene is freed under its own call stack (see SceneManager).
  bool InSceneCallback() const { return callbackDepth_ > 0; }
  class CallbackScope {
   public:
    explicit CallbackScope(Game& game) : game_(game) { ++game_.callbackDepth_; }
    ~CallbackScope() { --game_.callbackDepth_; }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

   private:
    Game& game_;
  };
  // Creation numbers of scene objects (grow with creation, unique per game).
  uint64_t NextObjectSerial() { return ++objectSerial_; }
  uint64_t NextComponentSerial() { return ++componentSerial_; }

  // Quit request from game code; the main loop ends after the frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder : HolderBase {
    explicit Holder(std::unique_ptr<T> p) : ptr(std::move(p)) {}
    std::unique_ptr<T> ptr;
  };
  void LoadLayerNames();
  void FixedStep();

  GameOptions options_;
  Time time_;
  Random random_;
  Log log_;
  Quality quality_;
  Vec2 screenSize_;
  std::unique_ptr<HandleTable> handles_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<TimerQueue> timers_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::vector<std::string> layerNames_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<std::unique_ptr<HolderBase>> ownedServices_;
  std::unordered_map<std::type_index, void*> services_;
  std::unique_ptr<SceneManager> scenes_;  // last: its scenes' objects use everything above
  double accumulator_ = 0;
  uint64_t objectSerial_ = 0;
  uint64_t componentSerial_ = 0;
  int callbackDepth_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
};

}  // namespace rk
