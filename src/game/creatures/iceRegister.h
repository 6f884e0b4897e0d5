// Counts the ice lumps frozen onto a body (the ice beam adds it to its target on first use).
// IceLumpLink sits on each lump and gives its place back to the register it was counted in
// when the lump is destroyed, whether or not its joint still holds.
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class iceRegister : public Component {
 public:
  int attachedIce = 0;
};

class IceLumpLink : public Component {
 public:
  Ref<iceRegister> register_;

  void OnDestroy() override;
};

}  // namespace rk::game
