// What the autopilot knows about creatures, captives and pick-ups: how urgent a creature is
// as a target (globules and snake heads shoot back; a snake dies fastest from its neck),
// which cage to break to free a captive, and which drops are worth a short detour.
#pragma once

#include <optional>

namespace rk {
class SceneObject;
}

namespace rk::game {

class CreatureTactics {
 public:
  // Distance weight of `o` as a target (smaller is more urgent), or nothing when it is none
  // of the kinds known here.
  static std::optional<float> TargetWeight(SceneObject& o);
  // For a captive still held: the first of its holders that still exists; else null.
  static SceneObject* CageToBreak(SceneObject& o);
  static constexpr float kCageWeight = 0.7f;  // a rescue comes before most fights
  // Distance weight of a pick-up (flown to when near and nothing more urgent is).
  static constexpr float kPickUpWeight = 2.5f;
  static constexpr float kPickUpReach = 12.0f;
  static bool IsPickUp(SceneObject& o);
};

}  // namespace rk::game
