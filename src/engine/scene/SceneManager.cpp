#include "engine/scene/SceneManager.h"

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneLoader.h"

namespace rk {

SceneManager::SceneManager(Game& game) : game_(game) {
  templates_ = std::make_unique<Scene>(game_, "templates", Scene::Kind::kTemplates);
  current_ = std::make_unique<Scene>(game_, "");
  current_->SetLoaded(true);
}

SceneManager::~SceneManager() {
  // Objects go while both scenes still exist (their OnDisable/OnDestroy may look things up);
  // the loaded scene first, since its objects may refer to templates.
  current_->SetLoaded(false);
  current_->DestroyAll();
  current_->RemoveDestroyed();
  templates_->DestroyAll();
  templates_->RemoveDestroyed();
  current_.reset();
  templates_.reset();
}

const std::string& SceneManager::activeSceneName() const {
  return current_->name();
}

TemplateRef SceneManager::Template(const std::string& name) {
  auto it = templateRefs_.find(name);
  if (it != templateRefs_.end() && it->second) return it->second;
  if (templatesLoading_.count(name)) {
    throw LoadError(game_.dataDir() + "/templates/" + name + ".json", "",
                    "expected a template that does not contain itself");
  }
  templatesLoading_.insert(name);
  TemplateRef ref;
  try {
    ref = SceneLoader(game_).LoadTemplate(name);
  } catch (...) {
    templatesLoading_.erase(name);
    throw;
  }
  templatesLoading_.erase(name);
  templateRefs_[name] = ref;
  return ref;
}

namespace {
// Marks a pending immediate load of an empty scene.
constexpr char kEmptyMarker = '\x01';
}  // namespace

bool SceneManager::MustWait() const {
  return game_.InFrame() || game_.InSceneCallback();
}

void SceneManager::RequestImmediate(std::string pendingName) {
  pendingImmediate_ = std::move(pendingName);
  hasPendingImmediate_ = true;
}

void SceneManager::LoadEmpty(const std::string& name) {
  if (MustWait()) {
    RequestImmediate(kEmptyMarker + name);
    return;
  }
  nlohmann::json doc = {{"objects", nlohmann::json::array()}};
  Replace(name, &doc, "(empty)");
  ApplyImmediateChain();
}

void SceneManager::LoadScene(const std::string& name) {
  if (MustWait()) {
    RequestImmediate(name);
    return;
  }
  std::string file;
  nlohmann::json doc = SceneLoader::ReadSceneFile(game_.dataDir(), name, &file);
  Replace(name, &doc, file);
  ApplyImmediateChain();
}

bool SceneManager::ApplyImmediate() {
  if (!hasPendingImmediate_) return false;
  std::string name = std::move(pendingImmediate_);
  pendingImmediate_.clear();
  hasPendingImmediate_ = false;
  try {
    if (!name.empty() && name[0] == kEmptyMarker) {
      nlohmann::json doc = {{"objects", nlohmann::json::array()}};
      Replace(name.substr(1), &doc, "(empty)");
    } else {
      std::string file;
      nlohmann::json doc = SceneLoader::ReadSceneFile(game_.dataDir(), name, &file);
      Replace(name, &doc, file);
    }
  } catch (const LoadError& e) {
    game_.log().Line(std::string("Scene load failed: ") + e.what());
  }
  return true;
}

void SceneManager::ApplyImmediateChain() {
  // Bounded: two scenes that load each other from their creation steps must not hang.
  for (int chain = 0; chain < 8 && ApplyImmediate(); ++chain) {
  }
}

void SceneManager::ApplyDeferred() {
  if (!MustWait()) ApplyImmediateChain();
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneInBackground(const std::string& name,
                                                               bool allowActivation) {
  auto load = std::make_shared<SceneLoad>();
  load->name_ = name;
  load->allowActivation_ = allowActivation;
  // Reading and parsing are done now; building the objects waits for activation, so a held
  // load costs no frame time and creates nothing until it is released.
  try {
    load->doc_ = SceneLoader::ReadSceneFile(game_.dataDir(), name, &load->file_);
    load->ready_ = true;
  } catch (const LoadError& e) {
    load->failed_ = true;
    load->done_ = true;
    load->error_ = e.what();
    game_.log().Line(std::string("Scene load failed: ") + e.what());
    return load;
  }
  queue_.push_back(load);
  return load;
}

void SceneManager::ApplyPending() {
  // Removals of the frame first, then at most a few chained scene changes (a scene whose
  // creation step loads another applies it right away).
  templates_->RemoveDestroyed();
  current_->RemoveDestroyed();
  bool backgroundDone = false;
  for (int chain = 0; chain < 8; ++chain) {
    if (ApplyImmediate()) continue;
    if (backgroundDone || queue_.empty() || !queue_.front()->allowActivation_) break;
    std::shared_ptr<SceneLoad> load = queue_.front();
    queue_.pop_front();
    try {
      Replace(load->name_, &load->doc_, load->file_);
    } catch (const LoadError& e) {
      load->failed_ = true;
      load->error_ = e.what();
      game_.log().Line(std::string("Scene load failed: ") + e.what());
    }
    load->done_ = true;
    load->doc_ = nlohmann::json();
    // Queued loads of the scene that just activated are dropped.
    for (auto it = queue_.begin(); it != queue_.end();) {
      if ((*it)->name_ == load->name_) {
        (*it)->done_ = true;
        it = queue_.erase(it);
      } else {
        ++it;
      }
    }
    // One background activation per frame: the activated scene runs a frame (its Start
    // pass) before the next queued load may replace it. Immediate loads requested by its
    // creation step still apply now.
    backgroundDone = true;
  }
}

void SceneManager::Replace(const std::string& name, const nlohmann::json* doc,
                           const std::string& file) {
  // The whole change counts as a component step: loads asked for by the old scene's removal
  // or the new scene's creation steps wait until it is complete.
  Game::CallbackScope scope(game_);
  // Build the new scene's objects first: bad data leaves the current scene untouched.
  auto next = std::make_unique<Scene>(game_, name);
  std::vector<SceneObject*> roots = SceneLoader(game_).BuildScene(*next, *doc, file);

  // Unload: survivors leave, the rest is destroyed (OnDisable, then OnDestroy).
  current_->SetLoaded(false);
  auto survivors = current_->TakeSurvivors();
  current_->DestroyAll();
  current_->RemoveDestroyed();
  current_.reset();

  current_ = std::move(next);
  current_->SetLoaded(true);
  current_->Adopt(std::move(survivors));
  game_.time().MarkSceneLoaded();
  // Every OnCreate/OnEnable of the scene now; Start waits for the next start pass. A creation
  // step may load another scene at once: that load waits until this activation is complete,
  // then replaces the scene (the caller applies it).
  for (SceneObject* r : roots) {
    if (!r->IsDestroyed()) current_->Activate(*r);
  }
  for (auto& sys : game_.systems()) sys->OnSceneLoaded(game_, *current_);
}

}  // namespace rk
