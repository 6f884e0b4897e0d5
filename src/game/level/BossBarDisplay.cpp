/*
 * Each frame Update drops destroyed bosses from bosses_, picks the first living one and writes its
 * health into the fill image and the text. Start must run first, because it saves the laid-out
 * position that Update restores when a boss appears. visible_ links these two with Shown, and lets
 * Update move the bar only when its state changes.
 */
#include "game/level/BossBarDisplay.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/BossHealthBar.h"
#include "game/combat/Health.h"
#include "game/level/CanvasElements.h"

namespace rk::game {
namespace {

// A boss without Health counts as living while its object is active, and its bar stays full.
bool Alive(const Ref<BossHealthBar>& b) {
  if (!b || !b->object().ActiveInHierarchy()) return false;
  const Health* h = b->BossHealth();
  return h == nullptr || h->percentageHealth > 0.0f;
}

}  // namespace

void BossBarDisplay::Start() {
  shownPosition_ = object().transform().localPosition();
  object().transform().SetLocalPosition(CanvasElements::kHidden);
  visible_ = false;
}

void BossBarDisplay::Register(BossHealthBar& boss) {
  Ref<BossHealthBar> ref(&boss);
  if (std::find(bosses_.begin(), bosses_.end(), ref) == bosses_.end()) bosses_.push_back(ref);
}

BossHealthBar* BossBarDisplay::Shown() const {
  // visible_ changes only in Start and Update, so a boss registered since the last Update is not
  // reported while the bar is still hidden.
  if (!visible_) return nullptr;
  for (const Ref<BossHealthBar>& b : bosses_) {
    if (Alive(b)) return b.get();
  }
  return nullptr;
}

void BossBarDisplay::Update() {
  // Destroyed bosses leave the list; inactive ones (asleep, not yet spawned) wait in it.
  bosses_.erase(std::remove_if(bosses_.begin(), bosses_.end(),
                               [](const Ref<BossHealthBar>& b) { return !b; }),
                bosses_.end());
  BossHealthBar* boss = nullptr;
  int others = 0;
  for (const Ref<BossHealthBar>& b : bosses_) {
    if (!Alive(b)) continue;
    if (boss == nullptr) {
      boss = b.get();
    } else {
      ++others;
    }
  }
  const bool show = boss != nullptr;
  if (show != visible_) {
    object().transform().SetLocalPosition(show ? shownPosition_ : CanvasElements::kHidden);
    visible_ = show;
  }
  if (!show) return;
  const Health* health = boss->BossHealth();
  const float part = health ? std::clamp(health->percentageHealth, 0.0f, 1.0f) : 1.0f;
  const CanvasElements ui(*this);
  if (SceneObject* fill = ui.Get("BossBarFill")) {
    if (auto* image = fill->Get<Image>()) {
      image->fillAmount = part;
      image->color = part < lowHealth ? lowColor : fullColor;
    }
  }
  // Rounds to the nearest percent: 0.256 gives 25.6 + 0.5 = 26.1, cut to 26. A living boss at
  // 0.004 shows 0 %.
  std::string text =
      boss->Title() + "  " + std::to_string(static_cast<int>(part * 100.0f + 0.5f)) + " %";
  if (others > 0) text += "   (+" + std::to_string(others) + ")";
  // Comparing with the last text spares the search by name on frames where nothing changed.
  if (text != lastText_) {
    ui.SetText("BossBarText", text);
    lastText_ = text;
  }
}

RK_REGISTER_COMPONENT(BossBarDisplay, [](rk::TypeBuilder<BossBarDisplay>& t) {
  t.Field("fullColor", &BossBarDisplay::fullColor);
  t.Field("lowColor", &BossBarDisplay::lowColor);
  t.Field("lowHealth", &BossBarDisplay::lowHealth);
});

}  // namespace rk::game
