// A starfish group leader: once it has lost 70 % of its health it turns every member still
// alive into a relentless attacker (always homing, always in the attack band).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace rk::game {

class StarfishGroup : public Component {
 public:
  Ref<SceneObject> member1, member2, member3, member4, member5, member6;
  bool checkmembersBool = true;

  void Start() override;

 private:
  Routine Checkmembers();
};

}  // namespace rk::game
