/*
 * Polls once a second by rescheduling itself while the watched object exists, then freezes the
 * layer and lets the polling end.
 */
#include "game/components/FreezeBackground.h"

#include "engine/core/TypeRegistry.h"
#include "game/components/Background.h"

namespace rk::game {

void FreezeBackground::Start() {
  // Both references must resolve here, or Start schedules no check.
  if (freezeWhenInstanceDead && backgroundInstance) Schedule("FreezeTheBackground", 1.0f);
}

void FreezeBackground::FreezeTheBackground() {
  if (freezeWhenInstanceDead) {
    Schedule("FreezeTheBackground", 1.0f);
    return;
  }
  SceneObject* layer = backgroundInstance.get();
  if (layer == nullptr) return;
  // A started Background re-bases before taking the factor, so 0 holds it in place instead of
  // sending it back to its first position.
  if (auto* background = layer->Get<Background>()) background->SetFloatFactor(0.0f);
}

RK_REGISTER_COMPONENT(FreezeBackground, [](rk::TypeBuilder<FreezeBackground>& t) {
  t.Field("freezeWhenInstanceDead", &FreezeBackground::freezeWhenInstanceDead);
  t.Field("backgroundInstance", &FreezeBackground::backgroundInstance);
  t.Operation("FreezeTheBackground", &FreezeBackground::FreezeTheBackground);
});

}  // namespace rk::game
