#include "engine/physics/Joint.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace rk {

void Joint::OnEnable() {
  PhysicsWorld* world = scene().physics();
  if (world == nullptr) return;
  joint_ = std::make_unique<PhysicsJoint>(*world, Kind());
  joint_->owner = this;
  // Bodies are looked up at every build: they may have left and re-entered the world.
  joint_->resolveBodies = [this](PhysicsJoint& j) {
    Body* own = object().body;
    Body* other = connectedBody.get();
    j.SetBodies(own != nullptr ? own->physicsBody() : nullptr,
                other != nullptr ? other->physicsBody() : nullptr);
    builtConnected_ = other;
    builtAnchor_ = anchor;
  };
  SyncJoint();
}

void Joint::OnDisable() {
  joint_.reset();
}

void Joint::OnDestroy() {
  joint_.reset();
}

void Joint::OnSceneMove(bool arrived) {
  if (!arrived) {
    joint_.reset();
    return;
  }
  if (!connectedBody.empty() && !connectedBody) {
    object().RemoveComponent(*this);
    return;
  }
  OnEnable();
}

void Joint::SetConnectedBody(Body* body) {
  connectedBody = body;
  if (joint_ != nullptr) joint_->MarkDirty();
}

Body* Joint::ConnectedBody() const {
  return connectedBody.get();
}

void Joint::SyncJoint() {
  if (joint_ == nullptr || joint_->Broken()) return;
  // A connected body that has been destroyed takes the joint with it, as a break: rebuilt
  // against nothing, the joint would pin this body to the world.
  if (!connectedBody.empty() && !connectedBody) {
    joint_->BreakNow();
    return;
  }
  if (connectedBody.get() != builtConnected_ || !(anchor == builtAnchor_) ||
      enableCollision != joint_->enableCollision) {
    joint_->MarkDirty();
  }
  joint_->anchor = {anchor.x, anchor.y};
  joint_->enableCollision = enableCollision;
  joint_->breakForce = breakForce;
  joint_->breakTorque = breakTorque;
  ApplyKindSettings(*joint_);
}

RK_REGISTER_COMPONENT(Joint, [](TypeBuilder<Joint>& t) {
  t.Field("connectedBody", &Joint::connectedBody);
  t.Field("anchor", &Joint::anchor);
  t.Field("enableCollision", &Joint::enableCollision);
  t.Field("breakForce", &Joint::breakForce);
  t.Field("breakTorque", &Joint::breakTorque);
});

}  // namespace rk
