#pragma once
// 2D helpers over the core's Affine2 for drawing code: points and vectors in the plane, a
// pose matrix and the vertical scale.
#include <cmath>

#include "engine/core/Transform.h"

namespace rk {

inline Vec2 ApplyPoint(const Affine2& m, Vec2 p) {
  return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}
inline Vec2 ApplyVector(const Affine2& m, Vec2 v) {
  return m.ApplyDir(v);
}

// Translate * rotate (degrees, counter-clockwise) * scale.
inline Affine2 PoseMatrix(Vec2 position, float degrees, Vec2 scale) {
  const float r = Deg2Rad(degrees);
  const float cs = std::cos(r), sn = std::sin(r);
  Affine2 m;
  m.a = cs * scale.x;
  m.b = sn * scale.x;
  m.c = -sn * scale.y;
  m.d = cs * scale.y;
  m.tx = position.x;
  m.ty = position.y;
  return m;
}

// Length of the mapped local y axis (the scale that text and line widths follow).
inline float ScaleY(const Affine2& m) {
  return std::sqrt(m.c * m.c + m.d * m.d);
}

inline Affine2 WorldMatrixOf(const SceneObject& obj);

}  // namespace rk

#include "engine/core/SceneObject.h"

namespace rk {
inline Affine2 WorldMatrixOf(const SceneObject& obj) {
  return obj.transform().LocalToWorld();
}
}  // namespace rk
