/*
 * Tags its object at start, then makes it the target of the main camera's CameraFollow and sets
 * the zoom trigger.
 */
#include "game/player/SpecialWeaponZoom.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/CameraFollow.h"

namespace rk::game {

void SpecialWeaponZoom::Start() {
  // Done before the camera lookup, so the tag is set even without a camera.
  object().SetTag("SpecialWeapon");
  SceneObject* cam = FindWithTag("MainCamera");
  CameraFollow* follow = cam ? cam->Get<CameraFollow>() : nullptr;
  if (!follow) return;
  follow->target = &object();
  follow->externalZoomOutTrigger = true;
}

RK_REGISTER_COMPONENT(SpecialWeaponZoom, [](TypeBuilder<SpecialWeaponZoom>&) {});

}  // namespace rk::game
