// Position (with z), rotation about the view axis in degrees and scale (z ignored) of a
// scene object, in local (relative to the parent) and world form.
//
// Rotations are read back in [0, 360). World values are computed from the parent chain on
// read. Writing the transform of an object with a physics body teleports the body at once
// (see Body::OnTransformWritten); the physics step writes simulated poses back through
// SetWorldPoseFromPhysics, which does not call back.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace rk {

class SceneObject;

// 2D affine map (rotation, scale, translation) plus a z offset.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;  // column-major 2x2: x' = a*x + c*y, y' = b*x + d*y
  float tx = 0, ty = 0, tz = 0;
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Vec2 ApplyDir(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 Inverse() const;
  float Determinant() const { return a * d - b * c; }
};

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // World form.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  float rotation() const;  // degrees in [0, 360)
  void SetRotation(float degrees);
  void SetPositionAndRotation(Vec3 p, float degrees);
  Vec3 lossyScale() const;  // world scale (product of the chain's scales; z is 1)

  // Local form (relative to the parent).
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  void SetLocalPose(Vec3 position, float degrees, Vec3 scale);

  // Moves and turns in world space.
  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  void Rotate(float degrees) { SetRotation(rotation() + degrees); }

  // The object's local axes in world space (unit vectors).
  Vec2 Up() const;
  Vec2 Right() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec2 TransformDirection(Vec2 local) const;  // rotation only
  Vec2 InverseTransformDirection(Vec2 world) const;
  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }

  // Re-parents the object; keepWorldPose keeps its world position/rotation/scale, otherwise
  // its local values stay and the world pose follows the new parent. nullptr detaches.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  SceneObject* parent() const;
  // Child (direct, or a "a/b" path) by name; skips destroyed children.
  SceneObject* FindChild(std::string_view name) const;

  // Physics write-back: world position (x, y; z kept) and rotation; does not call back.
  void SetWorldPoseFromPhysics(Vec2 position, float degrees);

 private:
  void Written();  // tells bodies in the subtree that the pose changed
  SceneObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace rk
