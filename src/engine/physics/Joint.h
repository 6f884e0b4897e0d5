// Base of the joint components: joins this object's Body to `connectedBody` (or to the world
// when it is empty). The joint is (re)built at the start of the next step from the poses
// then, so it holds whatever placement was made after connecting. After each step the
// reaction is compared with breakForce (N) and breakTorque (N·m); 0 or less breaks at the
// next step. A broken joint reports OnJointBreak to its object and is removed from it. A
// joint whose connected body is destroyed breaks the same way at the next step.
#pragma once

#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsJoint.h"

namespace rk {

class Body;

class Joint : public Component {
 public:
  Ref<Body> connectedBody;
  Vec2 anchor{0.0f, 0.0f};  // in this object's frame
  bool enableCollision = false;
  float breakForce = std::numeric_limits<float>::infinity();
  float breakTorque = std::numeric_limits<float>::infinity();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A surviving object's joint is rebuilt in the new scene's world; one connected to a body
  // that did not survive is removed (it would otherwise pin its body to the world).
  void OnSceneMove(bool arrived) override;

  // Connects to another body (null: the world); takes effect at the next step.
  void SetConnectedBody(Body* body);
  Body* ConnectedBody() const;
  bool Broken() const { return joint_ != nullptr && joint_->Broken(); }
  // Reaction of the last step.
  float ReactionForce() const { return joint_ ? joint_->LastForce() : 0.0f; }
  float ReactionTorque() const { return joint_ ? joint_->LastTorque() : 0.0f; }

  // Copies field changes into the physics joint; called by the world before each step.
  void SyncJoint();
  PhysicsJoint* physicsJoint() { return joint_.get(); }

 protected:
  virtual JointKind Kind() const = 0;
  virtual void ApplyKindSettings(PhysicsJoint& joint) const = 0;

 private:
  std::unique_ptr<PhysicsJoint> joint_;
  Body* builtConnected_ = nullptr;
  Vec2 builtAnchor_{0.0f, 0.0f};
};

}  // namespace rk
