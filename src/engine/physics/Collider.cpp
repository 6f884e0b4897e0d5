#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace rk {

namespace {

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}

}  // namespace

ShapeGeometry Collider::PointGeometry(ShapeKind kind, const std::vector<Vec2>& points) const {
  ShapeGeometry g;
  g.kind = kind;
  g.offset = {offset.x, offset.y};
  g.points.reserve(points.size());
  for (Vec2 p : points) g.points.emplace_back(p.x, p.y);
  return g;
}

void Collider::OnEnable() {
  PhysicsWorld* world = scene().physics();
  if (world == nullptr) return;  // templates never collide
  if (shape_ == nullptr || shape_->world() != world) {
    holder_.reset();
    shape_ = std::make_unique<PhysicsShape>(*world);
    shape_->owner = this;
  }
  live_ = true;
  shape_->SetMaterial(density, friction, bounciness);
  shape_->SetLayer(object().layer());
  shape_->SetTrigger(isTrigger);
  shape_->SetGeometry(Geometry());
  Reattach();
}

void Collider::OnDisable() {
  live_ = false;
  if (shape_ != nullptr) shape_->Attach(nullptr);
  if (holder_ != nullptr) holder_->Disable();
  attached_ = nullptr;
}

void Collider::OnDestroy() {
  shape_.reset();
  holder_.reset();
}

void Collider::OnSceneMove(bool arrived) {
  // OnEnable builds a new shape when the scene's world is another one.
  if (arrived) {
    OnEnable();
  } else {
    OnDisable();
  }
}

void Collider::OnLayerChanged() {
  if (shape_ != nullptr) shape_->SetLayer(object().layer());
}

void Collider::SetTrigger(bool trigger) {
  isTrigger = trigger;
  if (shape_ != nullptr) shape_->SetTrigger(trigger);
}

Body* Collider::FindBody() const {
  for (SceneObject* o = &object(); o != nullptr; o = o->Parent()) {
    if (o->body != nullptr && o->body->physicsBody() != nullptr &&
        o->body->physicsBody()->Enabled()) {
      return o->body;
    }
  }
  return nullptr;
}

void Collider::Reattach() {
  if (!live_ || shape_ == nullptr) return;
  const SceneObject* parent = object().Parent();
  if (!object().ActiveInHierarchy() || (parent != nullptr && !parent->ActiveInHierarchy())) {
    // Called while the object (or its parent) is being deactivated and its Body went
    // first: just leave; this collider's own OnDisable follows.
    shape_->Attach(nullptr);
    attached_ = nullptr;
    return;
  }
  attached_ = FindBody();
  PhysicsBody* target = nullptr;
  if (attached_ != nullptr) {
    target = attached_->physicsBody();
  } else {
    if (holder_ == nullptr) {
      holder_ = std::make_unique<PhysicsBody>(*shape_->world());
      holder_->SetType(BodyType::Static);
    }
    PlaceHolder();
    target = holder_.get();
  }
  shape_->SetPlacement(ComputePlacement());
  shape_->Attach(target);
  if (attached_ != nullptr) holder_.reset();
}

void Collider::PlaceHolder() {
  const Transform& t = object().transform();
  holder_->Enable(ToB2(t.position().xy()), Deg2Rad(t.rotation()));
}

ShapePlacement Collider::ComputePlacement() const {
  ShapePlacement p;
  const Vec3 scale = object().transform().lossyScale();
  p.scale = {scale.x, scale.y};
  const SceneObject* bodyObject = attached_ != nullptr ? &attached_->object() : nullptr;
  if (bodyObject == nullptr || bodyObject == &object()) return p;
  // Compose the local poses from this object up to the body's object (exclusive): exact
  // and independent of where the body is, so a moving body never looks like a new pose.
  b2Vec2 pos(0.0f, 0.0f);
  float angle = 0.0f;
  for (const SceneObject* o = &object(); o != nullptr && o != bodyObject; o = o->Parent()) {
    const Transform& t = o->transform();
    const Vec3 s = t.localScale();
    const b2Vec2 scaled(pos.x * s.x, pos.y * s.y);
    const float r = Deg2Rad(t.localRotation());
    pos = b2Mul(b2Rot(r), scaled) + ToB2(t.localPosition().xy());
    angle += r;
  }
  // The body frame is unscaled: the body object's own scale applies to the offset.
  const Vec3 bs = bodyObject->transform().lossyScale();
  p.position = {pos.x * bs.x, pos.y * bs.y};
  p.angle = angle;
  return p;
}

void Collider::SyncShape() {
  if (!live_ || shape_ == nullptr) return;
  if (attached_ != FindBody()) Reattach();
  constexpr uint32_t kStay = kOnContactStay | kOnTriggerStay;
  shape_->reportStay = (object().callbacks() & kStay) != 0 ||
                       (attached_ != nullptr && (attached_->object().callbacks() & kStay) != 0);
  shape_->SetMaterial(density, friction, bounciness);
  shape_->SetLayer(object().layer());
  shape_->SetTrigger(isTrigger);
  ShapeGeometry g = Geometry();
  if (!(g == shape_->Geometry())) shape_->SetGeometry(g);
  shape_->SetPlacement(ComputePlacement());
  if (attached_ == nullptr && holder_ != nullptr && holder_->Enabled()) {
    // Static colliders have no body to tell: follow the transform here.
    const Transform& t = object().transform();
    const b2Vec2 p = ToB2(t.position().xy());
    const float a = Deg2Rad(t.rotation());
    if (!(p == holder_->Position()) || a != holder_->Angle()) holder_->SetPose(p, a);
  }
}

RK_REGISTER_COMPONENT(Collider, [](TypeBuilder<Collider>& t) {
  t.Field("offset", &Collider::offset);
  t.Field("isTrigger", &Collider::isTrigger);
  t.Field("density", &Collider::density);
  t.Field("friction", &Collider::friction);
  t.Field("bounciness", &Collider::bounciness);
});

}  // namespace rk
