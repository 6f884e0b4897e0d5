#include "game/components/KeepClearOfButtons.h"

#include <algorithm>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"

namespace rk::game {

namespace {

struct ScreenBox {
  Vec2 lo, hi;
};

ScreenBox Project(const OrthoProjection& p, Vec2 lo, Vec2 hi) {
  const Vec2 a = p.WorldToScreen(lo), b = p.WorldToScreen(hi);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Whether the disc inscribed in `disc` (a backdrop is a planet) comes within `margin` of
// the box: the nearest point of the grown box to the disc's centre lies inside the disc.
bool Overlap(const ScreenBox& disc, const ScreenBox& box, float margin) {
  const Vec2 centre{(disc.lo.x + disc.hi.x) * 0.5f, (disc.lo.y + disc.hi.y) * 0.5f};
  const float rx = (disc.hi.x - disc.lo.x) * 0.5f, ry = (disc.hi.y - disc.lo.y) * 0.5f;
  if (rx <= 0.0f || ry <= 0.0f) return false;
  const float nx = std::clamp(centre.x, box.lo.x - margin, box.hi.x + margin);
  const float ny = std::clamp(centre.y, box.lo.y - margin, box.hi.y + margin);
  const float dx = (nx - centre.x) / rx, dy = (ny - centre.y) / ry;
  return dx * dx + dy * dy < 1.0f;
}

// The on-screen box of a control drawn on a canvas.
bool ControlBox(SceneObject& o, const Renderable& r, ScreenBox* box) {
  if (!o.ActiveInHierarchy()) return false;
  const Canvas* canvas = Canvas::Of(o);
  Vec2 lo, hi;
  if (canvas == nullptr || !r.WorldBounds(&lo, &hi)) return false;
  *box = Project(canvas->Projection(), lo, hi);
  return true;
}

// Whether an object or one of its parts is drawn on screen in a visible colour.
bool Shows(const SceneObject& o) {
  for (const Image* part : o.FindAllInChildren<Image>()) {
    if (part->VisibleOnScreen() && part->color.a * part->Tint().a > 0.05f) return true;
  }
  return false;
}

}  // namespace

void KeepClearOfButtons::Start() {
  sprites_.clear();
  for (SpriteRenderer* s : object().FindAllInChildren<SpriteRenderer>(true)) {
    sprites_.push_back({s->object().ref(), s->color.a});
  }
}

bool KeepClearOfButtons::OverControl() const {
  SceneObject* camObject = FindWithTag("MainCamera");
  const Camera* cam = camObject != nullptr ? camObject->Get<Camera>() : nullptr;
  if (cam == nullptr) return false;
  const OrthoProjection view = cam->Projection();
  std::vector<ScreenBox> own;
  for (const Tinted& t : sprites_) {
    SceneObject* o = t.object.get();
    const SpriteRenderer* s = o != nullptr ? o->Get<SpriteRenderer>() : nullptr;
    Vec2 lo, hi;
    if (s != nullptr && s->WorldBounds(&lo, &hi)) own.push_back(Project(view, lo, hi));
  }
  if (own.empty()) return false;
  bool over = false;
  auto test = [&](SceneObject& o, const Renderable& r) {
    ScreenBox box;
    if (over || !ControlBox(o, r, &box)) return;
    for (const ScreenBox& mine : own) over = over || Overlap(mine, box, margin);
  };
  scene().ForEachEnabled<Button>([&](Button&, Component& c) {
    // Only what the player sees as a control: a button counts where it or a part of it is
    // drawn (a clear hit area with a visible icon counts; an undrawn slot does not).
    const Image* image = c.object().Get<Image>();
    if (image != nullptr && Shows(c.object())) test(c.object(), *image);
  });
  scene().ForEachEnabled<Joystick>([&](Joystick& j) { test(j.object(), j); });
  return over;
}

void KeepClearOfButtons::PostUpdate() {
  const float target = OverControl() ? 0.0f : 1.0f;
  const float step = fadeSeconds > 0.0f ? game().time().realDeltaTime() / fadeSeconds : 1.0f;
  shown = target > shown ? std::min(target, shown + step) : std::max(target, shown - step);
  for (const Tinted& t : sprites_) {
    if (SceneObject* o = t.object.get()) {
      if (SpriteRenderer* s = o->Get<SpriteRenderer>()) s->color.a = t.alpha * shown;
    }
  }
}

RK_REGISTER_COMPONENT(KeepClearOfButtons, [](rk::TypeBuilder<KeepClearOfButtons>& t) {
  t.Field("fadeSeconds", &KeepClearOfButtons::fadeSeconds);
  t.Field("margin", &KeepClearOfButtons::margin);
  t.Field("shown", &KeepClearOfButtons::shown);
});

}  // namespace rk::game
