/*
 * Start looks up the object tagged Player and schedules CheckQuality, which then schedules itself
 * again until it destroys its object or finds the rocket gone. The quality level is read afresh at
 * each check, so a level that drops late in the run still thins out the scenery.
 */
#include "game/quality/RemoveAtLowQuality.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void RemoveAtLowQuality::Start() {
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  Schedule("CheckQuality", 15.0f + game().random().Range(0.0f, 5.0f));
}

void RemoveAtLowQuality::CheckQuality() {
  SceneObject* rocket = player.get();
  if (rocket == nullptr) return;  // the rocket is gone: nothing to measure against
  const Vec3 a = transform().position();
  const Vec3 b = rocket->transform().position();
  // Depth is left out: objects at (0, 0, 50) and (30, 40, 0) are 50 apart, which removes at level
  // 0 but not at level 1.
  distanceToPlayer = Distance(Vec2{a.x, a.y}, Vec2{b.x, b.y});
  const int level = game().quality().level();
  if (level == 1 && distanceToPlayer > 100.0f) {
    Destroy(&object());
    return;
  }
  if (level == 0 && distanceToPlayer > 40.0f) {
    game().log().Line("true");
    Destroy(&object());
    return;
  }
  Schedule("CheckQuality", 5.0f);
}

RK_REGISTER_COMPONENT(RemoveAtLowQuality, [](rk::TypeBuilder<RemoveAtLowQuality>& t) {
  t.Field("distanceToPlayer", &RemoveAtLowQuality::distanceToPlayer);
  t.Operation("CheckQuality", &RemoveAtLowQuality::CheckQuality);
});

}  // namespace rk::game
