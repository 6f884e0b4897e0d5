/*
 * Converts points between world, screen and viewport for an orthographic camera. Each call builds
 * the projection afresh from the object's position, the camera's fields and the current screen
 * size, so nothing has to be refreshed when these change. OrthoProjection handles x and y only;
 * the conversion methods carry z themselves, as the offset from the camera's own z.
 */
#include "engine/render/Camera.h"

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace rk {

OrthoProjection Camera::Projection() const {
  const Vec2 screen = game().ScreenSize();
  OrthoProjection p;
  p.center = object().transform().position().xy();
  p.size = orthographicSize;
  p.screenW = screen.x;
  p.screenH = screen.y;
  p.viewport = {viewportPosition.x, viewportPosition.y, viewportSize.x, viewportSize.y};
  return p;
}

Vec3 Camera::ScreenToWorld(Vec3 s) const {
  const Vec2 w = Projection().ScreenToWorld({s.x, s.y});
  // With the camera at z = -10, an input z of 10 gives world z 0; WorldToScreen reverses this.
  return {w.x, w.y, object().transform().position().z + s.z};
}

Vec3 Camera::ViewportToWorld(Vec3 v) const {
  const Vec2 w = Projection().ViewportToWorld({v.x, v.y});
  return {w.x, w.y, object().transform().position().z + v.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Vec2 s = Projection().WorldToScreen({world.x, world.y});
  return {s.x, s.y, world.z - object().transform().position().z};
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
  const Vec2 v = Projection().WorldToViewport({world.x, world.y});
  return {v.x, v.y, world.z - object().transform().position().z};
}

// Looks the tag up on every call; null when no object carries it.
Camera* Camera::Main(Scene& scene) {
  SceneObject* obj = scene.FindWithTag("MainCamera");
  return obj ? obj->Get<Camera>() : nullptr;
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::Camera, [](rk::TypeBuilder<rk::Camera>& t) {
  t.Field("orthographicSize", &rk::Camera::orthographicSize);
  t.Field("depth", &rk::Camera::depth);
  t.Field("clearBackground", &rk::Camera::clearBackground);
  t.Field("backgroundColor", &rk::Camera::backgroundColor);
  t.Field("viewportPosition", &rk::Camera::viewportPosition);
  t.Field("viewportSize", &rk::Camera::viewportSize);
  t.Field("cullingMask", &rk::Camera::cullingMask);
});
