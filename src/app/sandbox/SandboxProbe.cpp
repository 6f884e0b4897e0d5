/*
 * Turns each physics callback into one increment of a named counter in the run's shared
 * RunCounters; what was touched is ignored and the component keeps no state.
 */
#include "SandboxProbe.h"

#include "../RunCounters.h"
#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace rk::app {

void SandboxProbe::OnContactBegin(const Contact&) {
  RunCounters::Of(game()).Add("contacts");
}
void SandboxProbe::OnTriggerBegin(Collider&) {
  RunCounters::Of(game()).Add("triggerEnters");
}
void SandboxProbe::OnTriggerStay(Collider&) {
  RunCounters::Of(game()).Add("triggerStays");
}
void SandboxProbe::OnJointBreak(Joint&) {
  RunCounters::Of(game()).Add("jointBreaks");
}

}  // namespace rk::app

// The empty builder registers the type alone, without fields or operations.
RK_REGISTER_COMPONENT(rk::app::SandboxProbe, [](rk::TypeBuilder<rk::app::SandboxProbe>&) {});
