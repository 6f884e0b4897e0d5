// Scene changes: immediate loads and background loads with held-back activation.
//
// LoadScene(name) replaces the loaded scene at the end of the current frame, or at once when
// called outside a frame. A load asked for from inside a component's step (creation, enable,
// disable, destroy) outside a frame waits until the step returns: asked for while a scene
// change runs (the new scene's creation steps, the old one's removal), it applies right after
// that change; otherwise before the next frame runs anything. The scene that asks is never
// freed under its own call stack. LoadSceneInBackground(name, allowActivation) reads the scene
// now and activates it at the end of a frame once it is allowed to; background loads queue
// in request order and only the oldest can activate; activating one lets the next proceed.
// When a scene activates, queued loads of that same scene are dropped (so releasing a held
// load and then requesting the same scene loads it once). On a change, every object of the
// old scene is destroyed except the survivors, which move into the new scene; then every
// active object of the new scene gets OnCreate and OnEnable before any Start runs.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/TemplateRef.h"

namespace rk {

class Game;
class Scene;

class SceneLoad {
 public:
  const std::string& sceneName() const { return name_; }
  void AllowActivation(bool allow = true) { allowActivation_ = allow; }
  bool activationAllowed() const { return allowActivation_; }
  // Read and waiting for activation.
  bool ready() const { return ready_; }
  // Activated (or failed / dropped).
  bool done() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }

 private:
  friend class SceneManager;
  std::string name_;
  nlohmann::json doc_;
  std::string file_;
  bool allowActivation_ = true;
  bool ready_ = false, done_ = false, failed_ = false;
  std::string error_;
};

class SceneManager {
 public:
  explicit SceneManager(Game& game);
  ~SceneManager();

  Scene& current() { return *current_; }
  const std::string& activeSceneName() const;
  Scene& templates() { return *templates_; }

  // Immediate load (end of this frame, or now outside a frame). Throws LoadError when applied
  // at once; a load that waits logs its failure and the current scene stays.
  void LoadScene(const std::string& name);
  std::shared_ptr<SceneLoad> LoadSceneInBackground(const std::string& name,
                                                   bool allowActivation = true);
  // Loads a template (once) into the template store.
  TemplateRef Template(const std::string& name);
  // An empty scene (tests and tools).
  void LoadEmpty(const std::string& name);

  // Frame step 5: applies a pending immediate load or the first released background load.
  void ApplyPending();
  // Start of a frame: applies an immediate load that had to wait outside a frame.
  void ApplyDeferred();
  size_t QueuedLoads() const { return queue_.size(); }

 private:
  // Whether a load asked for now must wait (inside a frame or a component's step).
  bool MustWait() const;
  void RequestImmediate(std::string pendingName);
  // Applies the waiting immediate load, if any; false when there was none.
  bool ApplyImmediate();
  // Applies immediate loads that scene changes asked for, a few in a row at most.
  void ApplyImmediateChain();
  void Replace(const std::string& name, const nlohmann::json* doc, const std::string& file);

  Game& game_;
  std::unique_ptr<Scene> templates_;
  std::unique_ptr<Scene> current_;
  std::string pendingImmediate_;
  bool hasPendingImmediate_ = false;
  std::deque<std::shared_ptr<SceneLoad>> queue_;
  std::unordered_map<std::string, TemplateRef> templateRefs_;
  std::unordered_set<std::string> templatesLoading_;
};

}  // namespace rk
