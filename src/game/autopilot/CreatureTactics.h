// What the autopilot knows about creatures, captives and pick-ups: how urgent a creature is
// as a target (globules and snake heads shoot back; a snake dies fastest from its neck),
// which cage to break to free a captive, which drops and gold rocks are worth a short
// detour, and which creatures must be guarded.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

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
  // A drifting rock full of drops (not a kill, but worth a short detour for its pick-ups).
  static bool IsTreasure(SceneObject& o);
  static constexpr float kTreasureWeight = 2.0f;
  static constexpr float kTreasureReach = 14.0f;
  // Where the creatures that `o` (if it holds a CheckIfCreatureIsAlive) protects still are.
  static std::vector<Vec2> Wards(SceneObject& o);
  // A hostile this near a creature to protect is fought first, at this weight.
  static constexpr float kGuardReach = 15.0f;
  static constexpr float kGuardWeight = 0.5f;
};

}  // namespace rk::game
