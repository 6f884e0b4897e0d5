#include "game/autopilot/AutopilotProbe.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Contact.h"
#include "game/combat/Health.h"
#include "game/equipment/AttachUpgrades.h"

namespace rk::game {

namespace {
constexpr int kHostileProjectileLayer = 20;
}

void AutopilotProbe::Watch(SceneObject* object) {
  Health* health = object != nullptr ? object->Get<Health>() : nullptr;
  if (health == nullptr) return;
  health->onHealthLost = [tally = tally](float points) { tally->damageTaken += points; };
}

void AutopilotProbe::Start() {
  Watch(&object());
}

void AutopilotProbe::Update() {
  // The rings are made when the loadout is attached, which may wait for the saved game: look
  // at the two handles of the rocket's own upgrades every frame until both are seen.
  const AttachUpgrades* upgrades = object().Get<AttachUpgrades>();
  if (upgrades == nullptr) return;
  const Ref<SceneObject>* rings[2] = {&upgrades->shieldInstance1, &upgrades->shieldInstance2};
  for (int i = 0; i < 2; ++i) {
    SceneObject* ring = rings[i]->get();
    if (ring == nullptr || ring == shields_[i].get()) continue;
    shields_[i] = ring->ref();
    Watch(ring);
  }
}

void AutopilotProbe::OnContactBegin(const Contact& contact) {
  if (contact.otherObject != nullptr && contact.otherObject->layer() == kHostileProjectileLayer) {
    ++tally->hitsTaken;
  }
}

RK_REGISTER_COMPONENT(AutopilotProbe, [](rk::TypeBuilder<AutopilotProbe>&) {});

}  // namespace rk::game
