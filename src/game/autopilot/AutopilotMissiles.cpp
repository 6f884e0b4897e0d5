/*
 * Turns the bot's aim into presses of the missile and lock keys. Feed runs once a frame: it ends
 * the last lock press, reads the missile type from the launcher's prefab, steps the lock for
 * homing missiles, then sets the fire key. Whoever stops calling Feed must call Release, which
 * clears both keys.
 */
#include "game/autopilot/AutopilotMissiles.h"

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "game/combat/Missile.h"
#include "game/combat/MissileShooter.h"
#include "game/combat/TargetFinder.h"
#include "game/combat/TargetSquare.h"

namespace rk::game {

namespace {

constexpr float kHomingCone = 70.0f;     // degrees off the nose a homing salvo still reaches
constexpr float kStraightCone = 6.0f;    // ... and a straight one
constexpr float kStraightRange = 14.0f;  // straight missiles spread: close targets only
constexpr double kLockPressInterval = 0.5;

}  // namespace

void AutopilotMissiles::Release(Game& game) {
  game.input().SetKey(fireKey_, false);
  game.input().SetKey(lockKey_, false);
  lockHeld_ = false;
}

void AutopilotMissiles::Feed(Game& game, SceneObject& rocket, SceneObject* target, float offDegrees,
                             float distance) {
  InputState& in = game.input();
  // A lock press lasts one frame.
  if (lockHeld_) {
    in.SetKey(lockKey_, false);
    lockHeld_ = false;
  }
  SceneObject* launcherObject = rocket.FindChild("MissileShooter");
  const MissileShooter* launcher =
      launcherObject != nullptr ? launcherObject->Get<MissileShooter>() : nullptr;
  const SceneObject* prefab = launcher != nullptr ? launcher->missilePrefab.get() : nullptr;
  const Missile* missile = prefab != nullptr ? prefab->Get<Missile>() : nullptr;
  // The lock key has already been let go above, so leaving here holds neither key.
  if (missile == nullptr || target == nullptr) {
    in.SetKey(fireKey_, false);
    return;
  }
  const bool homing = missile->locksToTarget;
  if (homing && distance < TargetFinder::kLockRange) {
    const SceneObject* marker = game.scene().FindWithTag("TargetSquare");
    const TargetSquare* square = marker != nullptr ? marker->Get<TargetSquare>() : nullptr;
    const bool onTarget = square != nullptr && square->targetObject.get() == target;
    const double now = game.time().time();
    // At most two presses a second. lastLockPress_ starts at -1, so even a press at time 0 passes:
    // 0 - (-1) >= 0.5.
    if (!onTarget && now - lastLockPress_ >= kLockPressInterval) {
      in.SetKey(lockKey_, true);
      lockHeld_ = true;
      lastLockPress_ = now;
    }
  }
  const bool inReach = homing ? distance < TargetFinder::kLockRange && offDegrees < kHomingCone
                              : distance < kStraightRange && offDegrees < kStraightCone;
  // A missile was found, so launcher cannot be null here. Firing does not wait for the lock to
  // reach the target.
  const bool fire = inReach && launcher->Ready();
  // Counts only the change from up to down, so this must read the key before the next line
  // overwrites it.
  if (fire && !in.GetKey(fireKey_)) ++salvos_;
  in.SetKey(fireKey_, fire);
}

}  // namespace rk::game
