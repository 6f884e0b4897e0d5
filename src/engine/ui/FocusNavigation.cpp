/*
 * Turns keys, d-pad and stick into focus moves and button presses. Update first drops a focus that
 * has gone stale, then handles at most one action per frame, in the order cancel, press, Tab,
 * direction; a cancel is only noted there and carried out in PostUpdate. Step and Move pick a
 * target among the front buttons and hand it to Focus, which shifts the hover state and the ring.
 */
#include "engine/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/UiAutomation.h"

namespace rk {
namespace {

// The gap between the two thresholds stops jitter from repeating moves: a stick at 0.5 neither
// starts a move nor ends the current one.
constexpr float kStickOn = 0.6f, kStickOff = 0.3f;

std::vector<Button*> Candidates(Game& game) {
  return FocusGroup::FrontButtons(game);
}

// Screen pixels (y down) of a button's centre.
Vec2 ScreenOf(const Button& b) {
  const Vec2 world = b.object().transform().position().xy();
  Canvas* c = Canvas::Of(b.object());
  return c ? c->Projection().WorldToScreen(world) : world;
}

bool AnyDown(const InputState& in, std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    if (in.GetKeyDown(k)) return true;
  }
  return false;
}

}  // namespace

Button* FocusNavigation::Focused() const {
  // The cast holds because Focus, the one place that stores a component here, takes a Button.
  return static_cast<Button*>(focused_.get());
}

// Null clears the focus: the old button loses its hover and ShowRing removes the ring.
void FocusNavigation::Focus(Button* b) {
  if (Button* old = Focused(); old && old != b) old->Hover(false);
  focused_ = Ref<Component>(b);
  if (b) b->Hover(true);
  ShowRing();
}

FocusNavigation::Dir FocusNavigation::ReadDirection() {
  const InputState& in = game().input();
  if (arrowKeys) {
    if (in.GetKeyDown("Up")) return Dir::Up;
    if (in.GetKeyDown("Down")) return Dir::Down;
    if (in.GetKeyDown("Left")) return Dir::Left;
    if (in.GetKeyDown("Right")) return Dir::Right;
  }
  if (in.GetKeyDown("Gamepad Dpup")) return Dir::Up;
  if (in.GetKeyDown("Gamepad Dpdown")) return Dir::Down;
  if (in.GetKeyDown("Gamepad Dpleft")) return Dir::Left;
  if (in.GetKeyDown("Gamepad Dpright")) return Dir::Right;
  // The left stick moves once per push past the threshold.
  const float x = in.GetAxis("Horizontal"), y = in.GetAxis("Vertical");
  const float m = std::max(std::fabs(x), std::fabs(y));
  if (stickHeld_) {
    if (m < kStickOff) stickHeld_ = false;
    return Dir::None;
  }
  // With arrowKeys off, this check still keeps a held arrow key from acting as a stick push.
  if (m < kStickOn || in.GetKey("Up") || in.GetKey("Down") || in.GetKey("Left") ||
      in.GetKey("Right")) {
    return Dir::None;  // the arrow keys feed the same axes; they were handled above
  }
  stickHeld_ = true;
  // The larger axis wins and a tie goes to vertical, so (0.7, 0.7) gives Up.
  if (std::fabs(x) > std::fabs(y)) return x > 0 ? Dir::Right : Dir::Left;
  return y > 0 ? Dir::Up : Dir::Down;
}

void FocusNavigation::Update() {
  const InputState& in = game().input();
  Button* focused = Focused();
  // A dialog that opens in front takes the focus away from the buttons behind it (checked a
  // few times a second: it needs a look at every button).
  bool behind = false;
  if (focused && ++framesSinceCheck_ >= kCheckFrames) {
    framesSinceCheck_ = 0;
    const std::vector<Button*> front = Candidates(game());
    behind = std::find(front.begin(), front.end(), focused) == front.end();
  }
  if (focused && (behind || !ui_automation::IsActive(*focused))) {
    focused->Hover(false);
    focused_ = {};
    focused = nullptr;
    HideRing();
  }
  // Read on each frame, even if another action wins, because ReadDirection also notices the
  // stick's return to centre.
  const Dir dir = ReadDirection();
  const bool tab = in.GetKeyDown("Tab");
  const bool shift = in.GetKey("Left Shift") || in.GetKey("Right Shift");
  const bool press = AnyDown(in, {"Return", "Keypad Enter", "Gamepad A"});
  const bool cancel = AnyDown(in, {"Escape", "Gamepad B"});
  if (dir == Dir::None && !tab && !press && !cancel) {
    if (focused) ShowRing();  // follows a button that moves (a page scroll)
    return;
  }
  if (cancel) {
    cancelPending_ = true;  // pressed after every Update has seen the dialog still open
    return;
  }
  if (press) {
    // The check above runs only every kCheckFrames frames, so the front list is fetched anew here;
    // otherwise a press could reach a button behind a dialog that has just opened.
    const std::vector<Button*> front = Candidates(game());
    if (focused && std::find(front.begin(), front.end(), focused) != front.end()) {
      ui_automation::Press(*focused);
    }
    return;
  }
  if (tab) {
    Step(shift ? -1 : 1);
  } else {
    Move(dir);
  }
}

void FocusNavigation::PostUpdate() {
  if (!cancelPending_) return;
  cancelPending_ = false;
  // The button is looked up only now, so the choice takes in dialogs opened or closed during
  // Update.
  if (Button* c = FocusGroup::FrontCancelButton(game())) ui_automation::Press(*c);
}

void FocusNavigation::Step(int delta) {
  std::vector<Button*> all = Candidates(game());
  if (all.empty()) return;
  // Reading order: rows from the top (within a twentieth of the screen height), then x.
  const float row = std::max(1.0f, game().ScreenSize().y / 20.0f);
  // Rounding to fixed rows keeps the ordering consistent, which comparing raw distances would not.
  // At a screen height of 1080 a row is 54 pixels: y = 100 and y = 130 both round to row 2 and are
  // ordered by x, while y = 140 falls in row 3.
  std::stable_sort(all.begin(), all.end(), [&](Button* a, Button* b) {
    const Vec2 pa = ScreenOf(*a), pb = ScreenOf(*b);
    const float ra = std::round(pa.y / row), rb = std::round(pb.y / row);
    return ra != rb ? ra < rb : pa.x < pb.x;
  });
  auto it = std::find(all.begin(), all.end(), Focused());
  const int n = static_cast<int>(all.size());
  // With no focus in the list, Tab starts at the first button and Shift+Tab at the last. Otherwise
  // the index wraps; adding n is needed because % keeps the sign: from 0 of 5 with delta -1, (-1 +
  // 5) % 5 = 4.
  int i = it == all.end() ? (delta > 0 ? 0 : n - 1)
                          : ((static_cast<int>(it - all.begin()) + delta) % n + n) % n;
  Focus(all[static_cast<size_t>(i)]);
}

void FocusNavigation::Move(Dir dir) {
  std::vector<Button*> all = Candidates(game());
  Button* from = Focused();
  if (!from || std::find(all.begin(), all.end(), from) == all.end()) {
    Step(1);  // the first move focuses the first button
    return;
  }
  const Vec2 at = ScreenOf(*from);
  const Vec2 d = dir == Dir::Up     ? Vec2{0, -1}
                 : dir == Dir::Down ? Vec2{0, 1}
                 : dir == Dir::Left ? Vec2{-1, 0}
                                    : Vec2{1, 0};
  Button* best = nullptr;
  float bestScore = 0;
  for (Button* b : all) {
    if (b == from) continue;
    const Vec2 v = ScreenOf(*b) - at;
    const float ahead = v.x * d.x + v.y * d.y;
    // Drops buttons that lie behind or level with the focused one, to within a pixel.
    if (ahead <= 1.0f) continue;
    const float aside = std::fabs(v.x * d.y - v.y * d.x);
    // A button 100 ahead and 60 aside scores 220, so it loses to one 200 straight ahead.
    const float score = ahead + 2.0f * aside;  // prefer buttons in line with the move
    if (!best || score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  // With nothing ahead the focus stays put; unlike Step, a move does not wrap.
  if (best) Focus(best);
}

void FocusNavigation::ShowRing() {
  Button* b = Focused();
  if (!b) {
    HideRing();
    return;
  }
  SceneObject* ring = ring_.get();
  // The ring is a child of the focused button, so a change of focus destroys it and makes another
  // under the new parent.
  if (!ring || ring->Parent() != &b->object()) {
    if (ring) scene().Destroy(*ring);
    ring = &scene().CreateObject("FocusRing", &b->object());
    auto& line = ring->AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.loop = true;
    line.sortOrder = 1000;
    ring_ = ring->ref();
  }
  auto* line = ring->Get<LineRenderer>();
  // Recomputed on each call, so changes of size or colour show while the focus stays. A 200 x 80
  // button with margin 10 gets half extents 110 and 50.
  const Vec2 h = b->HitSize() * 0.5f + Vec2{ringMargin, ringMargin};
  line->startColor = line->endColor = ringColor;
  line->startWidth = line->endWidth = ringWidth;
  line->positions = {{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}};
}

void FocusNavigation::HideRing() {
  if (SceneObject* ring = ring_.get()) scene().Destroy(*ring);
  ring_ = {};
}

void FocusNavigation::OnDisable() {
  // The focus itself is kept, so the ring can come back once Update runs again.
  HideRing();
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::FocusNavigation, [](rk::TypeBuilder<rk::FocusNavigation>& t) {
  using F = rk::FocusNavigation;
  t.Field("ringColor", &F::ringColor);
  t.Field("ringWidth", &F::ringWidth);
  t.Field("ringMargin", &F::ringMargin);
  t.Field("arrowKeys", &F::arrowKeys);
});
