#include "game/state/FailedAttempts.h"

#include "engine/core/FieldLoader.h"
#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace rk::game {
namespace {

// Sets a bool field of a component known only by its registered type name (the tooltip
// belongs to another subsystem).
class BoolFieldWriter : public rk::FieldLoader {
 public:
  void Push(const std::string&) override {}
  void Pop() override {}
  [[noreturn]] void Fail(const std::string& e) override { throw std::invalid_argument(e); }
  void DeferReference(const nlohmann::json&, std::string e,
                      std::function<bool(rk::SceneObject*)>) override {
    Fail(e);
  }
  rk::TemplateRef LoadTemplate(const std::string&) override { return {}; }
  int LayerByName(const std::string&) override { return -1; }
};

bool SetBoolField(rk::SceneObject& obj, std::string_view type, std::string_view field, bool v) {
  for (const auto& c : obj.components()) {
    if (c->destroyed() || c->type().name() != type) continue;
    const rk::FieldInfo* f = c->type().FindField(field);
    if (f == nullptr) return false;
    BoolFieldWriter writer;
    f->load(*c, nlohmann::json(v), writer);
    return true;
  }
  return false;
}

}  // namespace

void FailedAttempts::Start() {
  rk::SceneObject* holder = Find("GameStatus");
  gsX = holder != nullptr ? holder->Get<GameStatus>() : nullptr;
  GameStatus* gs = gsX.get();
  if (gs == nullptr) return;
  int index = gs->ReturnLevelIndex(game().scenes().activeSceneName());
  if (index < 0 || static_cast<size_t>(index) >= gs->failedAttempts.size()) return;
  int attempts = gs->failedAttempts[static_cast<size_t>(index)];
  if (ShowsHelpAt(attempts)) {
    if (!SetBoolField(object(), "PlayTooltip", "theExternalTrigger", true)) {
      game().log().Line("FailedAttempts: no PlayTooltip on " + object().name());
    }
  }
}

RK_REGISTER_COMPONENT(FailedAttempts, [](rk::TypeBuilder<FailedAttempts>& t) {
  t.Field("gsX", &FailedAttempts::gsX);
});

}  // namespace rk::game
