/*
 * Stores local values only; world setters convert their input into the parent's space first.
 * Points go through the combined affine maps of the parent chain, while world rotation is a plain
 * sum of angles and world scale a plain product per axis. Under a rotated child of an unevenly
 * scaled parent the map can therefore hold a skew that rotation() and lossyScale() do not show.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#if __has_include("engine/physics/Body.h")
#include "engine/physics/Body.h"
// Without the physics header this stays undefined and Written() does nothing.
#define RK_HAS_BODY 1
#endif

namespace rk {

// The result applies o first and then this map, so a parent's map stands on the left of its
// child's.
Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.tz = tz + o.tz;
  return r;
}

Affine2 Affine2::Inverse() const {
  float det = Determinant();
  Affine2 r;
  // For a uniform scale this limit is reached below about 0.000001, as the determinant is the
  // product of both axes. The matrix part of r then stays the identity.
  if (std::fabs(det) < 1e-12f) {
    // A collapsed scale (0 on an axis) has no inverse; keep translation consistent.
    r.tx = -tx;
    r.ty = -ty;
    r.tz = -tz;
    return r;
  }
  float inv = 1.0f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // Uses the inverted matrix, so r.a to r.d must be set before. With scale 2 and tx 6, r.a is 0.5
  // and r.tx is -3, which takes world x 10 back to local 2.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.tz = -tz;
  return r;
}

namespace {
// Scales first, then rotates, then moves. At 90 degrees with scale (2, 1), the local point (1, 0)
// lands at (0, 2) from p.
Affine2 LocalMatrix(Vec3 p, float deg, Vec3 s) {
  float cs = std::cos(Deg2Rad(deg)), sn = std::sin(Deg2Rad(deg));
  Affine2 m;
  m.a = cs * s.x;
  m.b = sn * s.x;
  m.c = -sn * s.y;
  m.d = cs * s.y;
  m.tx = p.x;
  m.ty = p.y;
  m.tz = p.z;
  return m;
}
}  // namespace

Affine2 Transform::LocalToWorld() const {
  Affine2 m = LocalMatrix(localPosition_, localRotation_, localScale_);
  for (SceneObject* p = owner_.parent_; p; p = p->parent_) {
    const Transform& t = p->transform_;
    m = LocalMatrix(t.localPosition_, t.localRotation_, t.localScale_) * m;
  }
  return m;
}

SceneObject* Transform::parent() const {
  return owner_.parent_;
}

// The local position is a point in the parent's space, so the object's own rotation and scale play
// no part.
Vec3 Transform::position() const {
  if (!owner_.parent_) return localPosition_;
  return owner_.parent_->transform_.LocalToWorld().Apply(localPosition_);
}

void Transform::SetPosition(Vec3 p) {
  localPosition_ = owner_.parent_ ? owner_.parent_->transform_.WorldToLocal().Apply(p) : p;
  Written();
}

float Transform::rotation() const {
  float r = localRotation_;
  for (SceneObject* p = owner_.parent_; p; p = p->parent_) r += p->transform_.localRotation_;
  return WrapAngle360(r);
}

void Transform::SetRotation(float degrees) {
  float parentRot = owner_.parent_ ? owner_.parent_->transform_.rotation() : 0.0f;
  // With the parent at 90 degrees, a requested 30 gives -60, stored as 300.
  localRotation_ = WrapAngle360(degrees - parentRot);
  Written();
}

// Stores both values before a single Written(), so bodies are not told of a half-changed pose.
void Transform::SetPositionAndRotation(Vec3 p, float degrees) {
  float parentRot = 0;
  if (owner_.parent_) {
    localPosition_ = owner_.parent_->transform_.WorldToLocal().Apply(p);
    parentRot = owner_.parent_->transform_.rotation();
  } else {
    localPosition_ = p;
  }
  localRotation_ = WrapAngle360(degrees - parentRot);
  Written();
}

Vec3 Transform::lossyScale() const {
  Vec3 s{localScale_.x, localScale_.y, 1};
  for (SceneObject* p = owner_.parent_; p; p = p->parent_) {
    s.x *= p->transform_.localScale_.x;
    s.y *= p->transform_.localScale_.y;
  }
  return s;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Written();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = WrapAngle360(degrees);
  Written();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Written();
}

void Transform::SetLocalPose(Vec3 position, float degrees, Vec3 scale) {
  localPosition_ = position;
  localRotation_ = WrapAngle360(degrees);
  localScale_ = scale;
  Written();
}

Vec2 Transform::Up() const {
  // The rk:: prefix is needed because the member Rotate would hide the free function.
  return rk::Rotate(Vec2{0, 1}, rotation());
}
Vec2 Transform::Right() const {
  return rk::Rotate(Vec2{1, 0}, rotation());
}
Vec3 Transform::TransformPoint(Vec3 local) const {
  return LocalToWorld().Apply(local);
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return WorldToLocal().Apply(world);
}
Vec2 Transform::TransformDirection(Vec2 local) const {
  return rk::Rotate(local, rotation());
}
Vec2 Transform::InverseTransformDirection(Vec2 world) const {
  return rk::Rotate(world, -rotation());
}

void Transform::SetParent(SceneObject* parent, bool keepWorldPose) {
  SceneObject& self = owner_;
  if (parent == self.parent_) return;
  // Refuse cycles and moves between scenes.
  for (SceneObject* p = parent; p; p = p->parent_) {
    if (p == &self) return;
  }
  if (parent && (&parent->scene() != &self.scene() || parent->IsDestroyed())) return;
  // The world pose must be read before the relinking below, since these calls walk the current
  // parent chain.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  if (self.parent_) {
    auto& siblings = self.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &self), siblings.end());
  }
  self.parent_ = parent;
  if (parent) parent->children_.push_back(&self);
  if (keepWorldPose) {
    Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale is
    // 0 the world value is stored as it is, which avoids a division by zero.
    localScale_ = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y, localScale_.z};
    localPosition_ = parent ? parent->transform_.WorldToLocal().Apply(worldPos) : worldPos;
    float parentRot = parent ? parent->transform_.rotation() : 0.0f;
    localRotation_ = WrapAngle360(worldRot - parentRot);
  }
  Written();
  self.PropagateActive();
}

SceneObject* Transform::FindChild(std::string_view name) const {
  return owner_.FindChild(name);
}

void Transform::SetWorldPoseFromPhysics(Vec2 p, float degrees) {
  // The pose from physics has no z, so the current world z is read before localPosition_ is
  // overwritten.
  float z = position().z;
  Vec3 world{p.x, p.y, z};
  if (owner_.parent_) {
    localPosition_ = owner_.parent_->transform_.WorldToLocal().Apply(world);
    localRotation_ = WrapAngle360(degrees - owner_.parent_->transform_.rotation());
  } else {
    localPosition_ = world;
    localRotation_ = WrapAngle360(degrees);
  }
}

namespace {
#ifdef RK_HAS_BODY
// Descendants move in the world although their local values stay the same, so their bodies are
// told as well.
void NotifySubtree(SceneObject& obj) {
  if (obj.body) obj.body->OnTransformWritten();
  for (SceneObject* c : obj.Children()) NotifySubtree(*c);
}
#endif
}  // namespace

// Callers store their new local values first, so a pose read from here is the final one.
void Transform::Written() {
#ifdef RK_HAS_BODY
  NotifySubtree(owner_);
#endif
}

}  // namespace rk
