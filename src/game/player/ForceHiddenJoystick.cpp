#include "game/player/ForceHiddenJoystick.h"

#include <stdexcept>

#include "engine/core/FieldLoader.h"
#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "game/state/GameStatus.h"

namespace rk::game {

namespace {

// Loads one plain value into a field by name; plain values never need the loader's services.
class PlainValueLoader : public FieldLoader {
 public:
  void Push(const std::string&) override {}
  void Pop() override {}
  [[noreturn]] void Fail(const std::string& e) override { throw std::invalid_argument(e); }
  void DeferReference(const nlohmann::json&, std::string e,
                      std::function<bool(SceneObject*)>) override {
    Fail(e);
  }
  TemplateRef LoadTemplate(const std::string&) override { return {}; }
  int LayerByName(const std::string&) override { return -1; }
};

}  // namespace

void ForceHiddenJoystick::OnCreate() { WaitForGameStatus(); }

void ForceHiddenJoystick::WaitForGameStatus() {
  SceneObject* gsObj = Find("GameStatus");
  GameStatus* gs = gsObj ? gsObj->Get<GameStatus>() : nullptr;
  if (gs != nullptr && !gs->isLoaded) {
    // A level started directly (no menu before it) creates the state with the scene: its
    // flag is known once the save has been read, so the switch waits for that.
    Schedule("WaitForGameStatus", 0.05f);
    return;
  }
  Apply(gs);
}

void ForceHiddenJoystick::Apply(GameStatus* gs) {
  if (!gs || !gs->forceHiddenJoystick) return;
  gs->joystickBool = false;
  gs->aimBool = false;
  gs->forceHiddenJoystick = false;
  gs->SaveGame();
  Schedule("TriggerFirstTooltip", 1.0f);
  Schedule("TriggerSecondTooltip", 1.5f);
}

void ForceHiddenJoystick::TriggerTooltip(int index) {
  // The tooltips are found by their registered type name: they belong to the in-level
  // tutorials, which this switch only sets off.
  int seen = 0;
  for (const auto& c : object().components()) {
    if (c->destroyed() || c->type().name() != "PlayTooltip") continue;
    if (seen++ != index) continue;
    if (const FieldInfo* f = c->type().FindField("theExternalTrigger")) {
      PlainValueLoader loader;
      f->load(*c, true, loader);
    }
    return;
  }
}

void ForceHiddenJoystick::TriggerFirstTooltip() {
  TriggerTooltip(0);
}

void ForceHiddenJoystick::TriggerSecondTooltip() {
  TriggerTooltip(1);
}

RK_REGISTER_COMPONENT(ForceHiddenJoystick, [](TypeBuilder<ForceHiddenJoystick>& t) {
  t.Operation("WaitForGameStatus", &ForceHiddenJoystick::WaitForGameStatus);
  t.Operation("TriggerFirstTooltip", &ForceHiddenJoystick::TriggerFirstTooltip);
  t.Operation("TriggerSecondTooltip", &ForceHiddenJoystick::TriggerSecondTooltip);
});

}  // namespace rk::game
