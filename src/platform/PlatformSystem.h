#pragma once
// Runs the desktop platform services inside the frame: delivers ad and review callbacks on
// the main loop (real time), lets clicks answer the ad overlay and the review dialog (the
// game's UI sees no pointers meanwhile) and draws both over the finished frame.
#include "engine/core/EngineSystem.h"
#include "platform/PlatformServices.h"

namespace rk {

class PlatformSystem : public EngineSystem {
 public:
  // `services` must outlive the system. Add it before the presentation systems so that a
  // blocking overlay hides pointers from the UI in the same frame.
  explicit PlatformSystem(PlatformServices& services) : services_(services) {}
  void BeginFrame(Game& game) override;

 private:
  PlatformServices& services_;
  bool overlayAdded_ = false;
};

}  // namespace rk
