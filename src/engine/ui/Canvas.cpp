#include "engine/ui/Canvas.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace rk {

void Canvas::Layout() {
  // The render camera if set, else a Camera on the canvas object itself (its own camera).
  Camera* cam = renderCamera ? renderCamera->Get<Camera>() : Get<Camera>();
  if (cam) {
    projection_ = cam->Projection();
    const Vec3 at = transform().position();
    transform().SetPosition({projection_.center.x, projection_.center.y, at.z});
  } else {
    const Vec2 screen = game().ScreenSize();
    projection_ = OrthoProjection{};
    projection_.center = object().transform().position().xy();
    projection_.size = orthographicSize;
    projection_.screenW = screen.x;
    projection_.screenH = screen.y;
  }
  const float s = UnitScale();
  // The canvas's own world scale maps reference units to world units.
  const Vec3 parent =
      object().Parent() ? object().Parent()->transform().lossyScale() : Vec3{1, 1, 1};
  const Vec3 want{parent.x != 0 ? s / parent.x : s, parent.y != 0 ? s / parent.y : s, 1};
  if (!(transform().localScale() == want)) transform().SetLocalScale(want);
}

Canvas* Canvas::Of(SceneObject& obj) {
  for (SceneObject* o = &obj; o; o = o->Parent()) {
    if (Canvas* c = o->Get<Canvas>()) return c;
  }
  return nullptr;
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::Canvas, [](rk::TypeBuilder<rk::Canvas>& t) {
  t.Field("orthographicSize", &rk::Canvas::orthographicSize);
  t.Field("renderCamera", &rk::Canvas::renderCamera);
  t.Field("sortOrder", &rk::Canvas::sortOrder);
});
