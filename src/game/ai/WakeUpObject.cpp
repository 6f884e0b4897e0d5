#include "game/ai/WakeUpObject.h"

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "game/ai/FlightPatterns.h"
#include "game/combat/Health.h"

namespace rk::game {

void WakeUpObject::Start() {
  Schedule("DeactivateObject", 0.1f);
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  Schedule("CheckPlayerDistance", 1.0f);
}

void WakeUpObject::DeactivateObject() {
  SceneObject* sleeper = objectToWakeUp.get();
  if (sleeper == nullptr) {
    // The sleeper died before it could be put to sleep: nothing is left to wake.
    Destroy(&object());
    return;
  }
  // A group leader that saw the rocket at once may have called its members before they fell
  // asleep; such a member is woken now instead of sleeping through its call.
  if (CalledByLeader(*sleeper)) {
    Wake(*sleeper);
    return;
  }
  // As its child this object goes where the sleeper goes and is removed with it.
  transform().SetParent(sleeper, true);
  sleeper->SetActive(false);
  SetHealthBarActive(*sleeper, false);
}

void WakeUpObject::CheckPlayerDistance() {
  SceneObject* sleeper = objectToWakeUp.get();
  if (sleeper == nullptr) {
    Destroy(&object());
    return;
  }
  SceneObject* p = player.get();
  if (p == nullptr) return;  // no rocket: the sleeper sleeps on
  const Vec3 a = transform().position();
  const Vec3 b = p->transform().position();
  distanceToPlayer = Distance(Vec2{a.x, a.y}, Vec2{b.x, b.y});
  if (distanceToPlayer < kWakeDistance || sleeper->ActiveSelf() || CalledByLeader(*sleeper)) {
    Wake(*sleeper);
    return;
  }
  Schedule("CheckPlayerDistance", 1.0f);
}

void WakeUpObject::SetHealthBarActive(SceneObject& sleeper, bool active) {
  // The bar is an object of its own that follows its host; it sleeps with its host, so that
  // a sleeper costs the frame nothing.
  if (Health* health = Health::Of(sleeper)) {
    if (SceneObject* bar = health->healthbar.get()) bar->SetActive(active);
  }
}

bool WakeUpObject::CalledByLeader(const SceneObject& sleeper) const {
  // A leader clears the wake-up template of each member it calls.
  if (componentToCall != "FlightPatterns") return false;
  const FlightPatterns* fp = sleeper.Get<FlightPatterns>();
  return fp != nullptr && !fp->wakeUpPrefab;
}

void WakeUpObject::Wake(SceneObject& sleeper) {
  sleeper.SetActive(true);
  SetHealthBarActive(sleeper, true);
  bool called = false;
  for (const auto& c : sleeper.components()) {
    if (c->destroyed() || c->type().name() != componentToCall) continue;
    called = c->Invoke("StartPublic");
    break;
  }
  if (!called) {
    game().log().Line("WakeUpObject: " + sleeper.name() + " has no " + componentToCall +
                      " to start");
  }
  Destroy(&object());
}

bool WakeUpObject::PutToSleep(Component& sleeperComponent, const TemplateRef& prefab,
                              const std::string& componentName) {
  SceneObject* instance =
      sleeperComponent.Instantiate(prefab, sleeperComponent.transform().position(), 0.0f);
  if (instance == nullptr) return false;
  WakeUpObject* wake = instance->Get<WakeUpObject>();
  if (wake == nullptr) {
    sleeperComponent.game().log().Line("WakeUpObject: template " + instance->name() +
                                       " has no WakeUpObject");
    sleeperComponent.Destroy(instance);
    return false;
  }
  wake->objectToWakeUp = sleeperComponent.object().ref();
  wake->componentToCall = componentName;
  return true;
}

RK_REGISTER_COMPONENT(WakeUpObject, [](TypeBuilder<WakeUpObject>& t) {
  t.Field("objectToWakeUp", &WakeUpObject::objectToWakeUp);
  t.Field("componentToCall", &WakeUpObject::componentToCall);
  t.Field("player", &WakeUpObject::player);
  t.Field("distanceToPlayer", &WakeUpObject::distanceToPlayer);
  t.Operation("DeactivateObject", &WakeUpObject::DeactivateObject);
  t.Operation("CheckPlayerDistance", &WakeUpObject::CheckPlayerDistance);
});

}  // namespace rk::game
