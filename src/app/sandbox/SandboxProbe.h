// Sandbox: counts the physics callbacks its object receives (contacts, triggers, joint
// breaks) into the run's counters.
#pragma once

#include "engine/core/Component.h"

namespace rk::app {

class SandboxProbe : public Component {
 public:
  void OnContactBegin(const Contact&) override;
  void OnTriggerBegin(Collider&) override;
  void OnTriggerStay(Collider&) override;
  void OnJointBreak(Joint&) override;
};

}  // namespace rk::app
