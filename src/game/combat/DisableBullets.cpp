#include "game/combat/DisableBullets.h"

#include "engine/core/TypeRegistry.h"
#include "game/combat/ObjectShooter.h"

namespace rk::game {

ObjectShooter* DisableBullets::Gun() const {
  SceneObject* shooter = Find("BulletShooter");
  return shooter != nullptr ? shooter->Get<ObjectShooter>() : nullptr;
}

void DisableBullets::Start() {
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  if (ObjectShooter* gun = Gun()) gun->ChangeBullet(-1);
  Schedule("CheckMainLauncher", 1.0f);
}

void DisableBullets::Update() {
  // The gun selects the bought bullet in its own start (or once the game state has loaded),
  // which may come after this start: keep it off until the launch stage is gone.
  if (gunReleased) return;
  ObjectShooter* gun = Gun();
  if (gun != nullptr && gun->prefabToSpawn) gun->ChangeBullet(-1);
}

void DisableBullets::CheckMainLauncher() {
  if (!player) {
    gunReleased = true;
    return;
  }
  if (Find("MainL1L") == nullptr) {
    gunReleased = true;
    if (ObjectShooter* gun = Gun()) gun->ChangeBullet(1);
    return;
  }
  Schedule("CheckMainLauncher", 1.0f);
}

RK_REGISTER_COMPONENT(DisableBullets, [](rk::TypeBuilder<DisableBullets>& t) {
  t.Field("gunReleased", &DisableBullets::gunReleased);
  t.Operation("CheckMainLauncher", &DisableBullets::CheckMainLauncher);
});

}  // namespace rk::game
