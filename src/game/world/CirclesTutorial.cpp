/*
 * Polls the player's height and the presence of a named stage, then sets a trigger on the tooltip
 * beside it. The base class runs the whole sequence, and its subclasses supply just the height.
 */
#include "game/world/CirclesTutorial.h"

#include "engine/core/TypeRegistry.h"
#include "game/world/PlayTooltip.h"

namespace rk::game {

void CirclesTutorial::Start() {
  if (SceneObject* stage = Find("MainL1L")) mainRocket = stage->ref();
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  Schedule("CheckHeight", 1.0f);
}

void CirclesTutorial::CheckHeight() {
  SceneObject* p = player.get();
  // Without a player the polling stops for good.
  if (p == nullptr) return;
  // The stage is looked up by name each time: the tutorial waits until none is left.
  if (p->transform().position().y > HeightThreshold() && Find("MainL1L") == nullptr) {
    // Returning without rescheduling CheckHeight means the release is scheduled once.
    Schedule("ReleaseTooltip", 0.5f);
    return;
  }
  Schedule("CheckHeight", 0.1f);
}

void CirclesTutorial::ReleaseTooltip() {
  if (auto* tooltip = object().Get<PlayTooltip>()) tooltip->theExternalTrigger = true;
}

namespace {
// The base class is abstract, so its shared members are registered through each concrete type.
template <class T>
void RegisterCircles(rk::TypeBuilder<T>& t) {
  t.Field("mainRocket", &T::mainRocket);
  t.Field("player", &T::player);
  t.Operation("CheckHeight", &T::CheckHeight);
  t.Operation("ReleaseTooltip", &T::ReleaseTooltip);
}
}  // namespace

RK_REGISTER_COMPONENT(SmallCirclesTutorial,
                      [](rk::TypeBuilder<SmallCirclesTutorial>& t) { RegisterCircles(t); });
RK_REGISTER_COMPONENT(LargeCirclesTutorial,
                      [](rk::TypeBuilder<LargeCirclesTutorial>& t) { RegisterCircles(t); });

}  // namespace rk::game
