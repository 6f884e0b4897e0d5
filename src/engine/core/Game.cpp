#include "engine/core/Game.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/HandleTable.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Timers.h"
#include "engine/data/DataJson.h"
#include "engine/input/InputState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"

namespace rk {

Game::Game(GameOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      screenSize_(options_.screenSize),
      handles_(std::make_unique<HandleTable>()),
      input_(std::make_unique<InputState>()),
      timers_(std::make_unique<TimerQueue>(log_)),
      routines_(std::make_unique<RoutineScheduler>(time_)) {
  log_.SetEcho(options_.echoLog);
  std::string qualityFile = options_.dataDir + "/quality.json";
  if (std::filesystem::exists(qualityFile)) quality_.Load(qualityFile);
  LoadLayerNames();
  scenes_ = std::make_unique<SceneManager>(*this);
}

Game::~Game() {
  // Objects first (their OnDestroy may still use services and systems).
  scenes_.reset();
}

Scene& Game::scene() {
  return scenes_->current();
}

void Game::LoadLayerNames() {
  layerNames_.assign(32, "");
  std::string file = options_.dataDir + "/layers.json";
  if (!std::filesystem::exists(file)) return;
  nlohmann::json doc = ReadDataJsonFile(file);  // bad content raises LoadError
  // Accepted shapes: {"layers": ["Default", ...]} (index = number),
  // {"layers": [{"index": 9, "name": "Player"}, ...]}, {"layers": {"14": "Player", ...}}
  // or {"layers": {"Player": 14, ...}}.
  const nlohmann::json* layers = doc.is_object() && doc.contains("layers") ? &doc["layers"] : &doc;
  if (layers->is_array()) {
    for (size_t i = 0; i < layers->size() && i < 32; ++i) {
      const auto& e = (*layers)[i];
      if (e.is_string()) {
        layerNames_[i] = e.get<std::string>();
      } else if (e.is_object() && e.contains("name")) {
        const char* key = e.contains("index") ? "index" : "number";
        int64_t idx = static_cast<int64_t>(i);
        if (e.contains(key)) idx = e[key].is_number_integer() ? e[key].get<int64_t>() : -1;
        if (idx >= 0 && idx < 32 && e["name"].is_string()) {
          layerNames_[static_cast<size_t>(idx)] = e["name"];
        }
      }
    }
  } else if (layers->is_object()) {
    for (auto it = layers->begin(); it != layers->end(); ++it) {
      if (it.value().is_number_integer()) {  // "Player": 14
        int64_t idx = it.value().get<int64_t>();
        if (idx >= 0 && idx < 32) layerNames_[idx] = it.key();
      } else if (it.value().is_string()) {  // "14": "Player"
        char* end = nullptr;
        long idx = std::strtol(it.key().c_str(), &end, 10);
        if (end && *end == '\0' && idx >= 0 && idx < 32) layerNames_[idx] = it.value();
      }
    }
  }
}

int Game::LayerByName(const std::string& name) const {
  for (size_t i = 0; i < layerNames_.size(); ++i) {
    if (!name.empty() && layerNames_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& Game::LayerName(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < static_cast<int>(layerNames_.size()) ? layerNames_[layer] : none;
}

void Game::FixedStep() {
  Scene& s = scene();
  time_.SetInFixedStep(true);
  routines_->BeginFixedStep();
  s.RunStartPass();
  s.RunFixedUpdate();
  if (PhysicsWorld* world = s.physics()) {
    const QualitySettings& q = quality_.settings();
    world->Step(Time::kFixedStep, q.velocityIterations, q.positionIterations);
    world->DispatchCallbacks();
  }
  routines_->ResumeFixedStep();
  time_.AdvanceFixed();
  time_.SetInFixedStep(false);
}

void Game::RunFrame(float realDelta) {
  // A scene change asked for outside a frame from inside a component's step applies now,
  // before anything of this frame runs.
  scenes_->ApplyDeferred();
  inFrame_ = true;
  time_.BeginFrame(realDelta, quality_.settings().largestFrameStep);

  // 1. Input.
  for (auto& sys : systems_) sys->BeginFrame(*this);

  // 2. Start pass, then the fixed steps the frame's game time pays for.
  scene().RunStartPass();
  if (time_.timeScale() > 0) {
    accumulator_ += time_.deltaTime();
    // A tiny tolerance keeps float sums like 3 x (1/60) from losing a step.
    while (accumulator_ >= Time::kFixedStep - 1e-7) {
      accumulator_ -= Time::kFixedStep;
      FixedStep();
    }
    if (accumulator_ < 0) accumulator_ = 0;
  }

  // 3. Start pass, Update, timers, routines, PostUpdate.
  Scene& s = scene();
  s.RunStartPass();
  s.RunUpdate();
  timers_->RunDue(time_.time());
  routines_->ResumeFrame();
  s.RunPostUpdate();

  // 4. Presentation.
  for (auto& sys : systems_) sys->LateFrame(*this);

  // 5. Removals and scene changes.
  scenes_->ApplyPending();
  input_->EndFrame();
  time_.EndFrame();
  inFrame_ = false;
}

}  // namespace rk
