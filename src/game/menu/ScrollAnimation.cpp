/*
 * Loops a picture upward with two timers: a repeating check that starts the motion when the
 * category is shown, and ScrollUp, which schedules its own next step. `animating` joins them:
 * while it is set the check starts no second chain, and ScrollUp clears it on finding the category
 * gone.
 */
#include "game/menu/ScrollAnimation.h"

#include "engine/core/TypeRegistry.h"
#include "game/menu/UpgradesMenu.h"

namespace rk::game {

namespace {

constexpr float kCheckInterval = 0.1f;
constexpr float kFirstDelay = 0.35f;
constexpr float kStepDelay = 0.03f;

}  // namespace

void ScrollAnimation::Start() {
  neverOpened = true;
  animating = false;
  if (SceneObject* menu = Find("UpgradesMenu")) {
    if (auto* m = menu->Get<UpgradesMenu>()) um = Ref<UpgradesMenu>(m);
  }
  ScheduleRepeating("CheckCurrentCategory", kCheckInterval, kCheckInterval);
}

bool ScrollAnimation::Shown() const {
  UpgradesMenu* m = um.get();
  return m != nullptr && m->upgradeMenuOpen && m->categoryShown == categoryNumber;
}

void ScrollAnimation::CheckCurrentCategory() {
  if (animating || !Shown()) return;
  animating = true;
  if (neverOpened) {
    // The first time, the picture's resting place is remembered once the panel has settled.
    // Positions are local to the category, so the strip may scroll meanwhile.
    neverOpened = false;
    Schedule("ScrollUp", kFirstDelay);
    storePending_ = true;
  } else {
    Schedule("ScrollUp", kStepDelay);
  }
}

void ScrollAnimation::ScrollUp() {
  // Comes before the Shown test so that the resting place is stored even if the player leaves
  // during the first delay; neverOpened is already false by then, so no later start would ask for
  // it.
  if (storePending_) {
    startPosition = transform().localPosition();
    storePending_ = false;
  }
  if (!Shown()) {
    animating = false;
    return;
  }
  Vec3 p = transform().localPosition();
  // From y 0 with step 2 and distance 10, the picture moves through 2, 4, 6, 8 and 10, then jumps
  // back to 0.
  if (p.y < startPosition.y + maxScrollDistanceY) {
    transform().SetLocalPosition(Vec3{p.x, p.y + scrollStepY, p.z});
    Schedule("ScrollUp", kStepDelay);
  } else {
    transform().SetLocalPosition(startPosition);
    Schedule("ScrollUp", 0.0f);
  }
}

RK_REGISTER_COMPONENT(ScrollAnimation, [](TypeBuilder<ScrollAnimation>& t) {
  t.Field("categoryNumber", &ScrollAnimation::categoryNumber);
  t.Field("scrollStepY", &ScrollAnimation::scrollStepY);
  t.Field("maxScrollDistanceY", &ScrollAnimation::maxScrollDistanceY);
  t.Field("animating", &ScrollAnimation::animating);
  t.Operation("CheckCurrentCategory", &ScrollAnimation::CheckCurrentCategory);
  t.Operation("ScrollUp", &ScrollAnimation::ScrollUp);
});

}  // namespace rk::game
