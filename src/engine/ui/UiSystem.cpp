/*
 * Feeds one frame of pointer input to the interactive elements on canvases. It collects them, lays
 * out the canvases, sorts the elements topmost first and ticks them, then handles touches, lost
 * pointers and hover in that order. captured_ ties a pointer id to the element it went down on,
 * and hovered_ holds the element last under the mouse; both outlive the frame, unlike the target
 * list, which is rebuilt each time.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Interactive.h"

namespace rk {
namespace {

struct Target {
  Component* component;
  Interactive* element;
  Canvas* canvas;
  int canvasOrder;
  int order;
  uint64_t serial;
};

// Topmost first: later canvases, higher sort orders and later objects are drawn on top.
bool Above(const Target& a, const Target& b) {
  if (a.canvasOrder != b.canvasOrder) return a.canvasOrder > b.canvasOrder;
  if (a.order != b.order) return a.order > b.order;
  return a.serial > b.serial;
}

Interactive* AsInteractive(Component* c) {
  return c ? ComponentCast<Interactive>(c) : nullptr;
}

}  // namespace

void UiSystem::BeginFrame(Game& game) {
  std::vector<Target> targets;
  std::vector<Canvas*> canvases;
  Scene& scene = game.scene();
  scene.ForEachEnabled<Canvas>([&](Canvas& c) {
    if (c.object().ActiveInHierarchy()) canvases.push_back(&c);
  });
  scene.ForEachEnabled<Interactive>([&](Interactive& it, Component& c) {
    SceneObject& o = c.object();
    if (!o.ActiveInHierarchy()) return;
    // Elements outside a canvas are left out and so get neither ticks nor new pointers. The canvas
    // order stays at 0 until layout is done.
    if (Canvas* cv = Canvas::Of(o))
      targets.push_back({&c, &it, cv, 0, it.InputOrder(), o.serial()});
  });
  for (Canvas* c : canvases) c->Layout();
  for (Target& t : targets) t.canvasOrder = t.canvas->sortOrder;
  std::stable_sort(targets.begin(), targets.end(), Above);

  const float realDt = game.time().realDeltaTime();
  for (Target& t : targets) t.element->Tick(realDt);

  auto hit = [&](Vec2 screen) -> Target* {
    for (Target& t : targets) {
      // An element that is not interactable is passed over, so one beneath it can take the
      // pointer.
      if (t.element->Interactable() && t.element->HitTest(t.canvas->ScreenToWorld(screen)))
        return &t;
    }
    return nullptr;
  };
  // Looks the canvas up again, because a captured element may have been disabled since and so be
  // absent from targets.
  auto worldOf = [](Component& c, Vec2 screen) {
    Canvas* cv = Canvas::Of(c.object());
    return cv ? cv->ScreenToWorld(screen) : screen;
  };

  const InputState& in = game.input();
  if (!blocked_) {
    for (const Touch& touch : in.touches()) {
      if (touch.phase == TouchPhase::kBegan) {
        if (Target* t = hit(touch.position)) {
          // Stored before the call, so PointerOverUi is already true while PointerDown runs.
          captured_[touch.id] = Ref<Component>(t->component);
          t->element->PointerDown(t->canvas->ScreenToWorld(touch.position));
        }
        continue;
      }
      auto it = captured_.find(touch.id);
      // A pointer that went down beside the UI has no entry, so sliding onto an element later does
      // not press it.
      if (it == captured_.end()) continue;
      Component* c = it->second.get();
      Interactive* el = AsInteractive(c);
      if (!el) {
        captured_.erase(it);
        continue;
      }
      const Vec2 world = worldOf(*c, touch.position);
      if (touch.phase == TouchPhase::kEnded) {
        captured_.erase(it);
        el->PointerUp(world, el->HitTest(world));
      } else {
        el->PointerDrag(world);
      }
    }
  }
  // Pointers that vanished without an end (focus loss, blocking overlay) release too.
  for (auto it = captured_.begin(); it != captured_.end();) {
    const bool present =
        !blocked_ && std::any_of(in.touches().begin(), in.touches().end(),
                                 [&](const Touch& t) { return t.id == it->first; });
    if (present) {
      ++it;
      continue;
    }
    // The far position and false mark a release away from the element. While blocked, this ends
    // each capture, even if the touch is still down.
    if (Interactive* el = AsInteractive(it->second.get())) el->PointerUp({-1e9f, -1e9f}, false);
    it = captured_.erase(it);
  }

  // Mouse hover (desktop only: a touch screen has no hover).
  Target* over = blocked_ ? nullptr : hit(in.MousePosition());
  Component* now = over ? over->component : nullptr;
  if (hovered_.get() != now) {
    if (Interactive* old = AsInteractive(hovered_.get())) old->Hover(false);
    if (over) over->element->Hover(true);
    hovered_ = Ref<Component>(now);
  }
}

}  // namespace rk
