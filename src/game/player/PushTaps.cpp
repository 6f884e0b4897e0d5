// Tap steering and tap flying of Push: a press of the joystick area with a finger (or the
// mouse) on the screen turns the rocket towards a tapped object, or flies it to a tapped
// point of empty space and brakes there.
#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/combat/TargetFinder.h"
#include "game/player/PlayerVisuals.h"
#include "game/player/Push.h"
#include "game/state/GameStatus.h"

namespace rk::game {

namespace {

constexpr float kTapRadius = 1.0f;
constexpr float kLightestTarget = 0.15f;  // bodies this light or lighter are not taken
constexpr float kSteerRange = 20.0f;      // tap steering ends beyond this distance
constexpr float kArrivedDistance = 2.0f;

float NoseAngleOf(Vec2 d) {
  float a = 270.0f + Rad2Deg(std::atan2(d.y, d.x));
  if (a > 360.0f) a -= 360.0f;
  return a;
}

}  // namespace

bool Push::PointerScreen(Vec2* screen, bool mustBeHeld) const {
  const InputState& in = game().input();
  if (in.TouchCount() > 0) {
    *screen = in.GetTouch(in.TouchCount() - 1).position;
    return true;
  }
  const bool mouse = mustBeHeld ? in.GetMouseButton(0) : in.GetMouseButtonDown(0);
  if (!mouse) return false;
  *screen = in.MousePosition();
  return true;
}

Vec3 Push::ScreenToWorld(Vec2 screen) const {
  Camera* cam = Camera::Main(scene());
  if (!cam) return Vec3(screen, 0.0f);
  return cam->ScreenToWorld(Vec3(screen, 0.0f));
}

void Push::HandleTap() {
  if (!easyRotate) return;
  Vec2 screen;
  if (!PointerScreen(&screen, false)) return;  // a press with nothing on the screen
  ++touches;
  touchPosWorld2D = ScreenToWorld(screen).xy();
  PlaySoundWithPitch(object(), game().random().Range(1.3f, 1.7f));

  easyRotateTarget.reset();
  SceneObject* best = nullptr;
  if (PhysicsWorld* world = scene().physics()) {
    float bestDistance = 999.0f;
    const uint32_t mask = world->LayerMask({"NeutralObjects", "HostileObjects", "HostileLife",
                                            "BuildingPartsHostile", "BuildingPartsNeutral"});
    for (Collider* collider : world->OverlapCircle(touchPosWorld2D, kTapRadius, mask)) {
      if (!collider) continue;
      SceneObject& candidate = collider->object();
      Body* body = candidate.Get<Body>();
      if (!body || &candidate == &object() || body->Mass() <= kLightestTarget) continue;
      float d = Distance(candidate.transform().position().xy(), touchPosWorld2D);
      if (d < bestDistance) {  // strictly nearer: the first of equals wins
        bestDistance = d;
        best = &candidate;
      }
    }
  }

  if (best) {
    easyRotateTarget = best;
    HandTargetToMissileLock(*best);
    targetAlive = true;
    if (easyRotateSquareInstance) Destroy(easyRotateSquareInstance);
    if (easyRotateSquarePrefab) {
      easyRotateSquareInstance =
          Instantiate(easyRotateSquarePrefab, best->transform().position(), 0.0f);
    }
    easyRotateSquareAlpha = 1.0f;
  } else {
    if (SceneObject* print = fingerprintPrefab.get()) {
      float rotation = print->transform().rotation() + game().random().Range(-45.0f, 45.0f);
      Instantiate(fingerprintPrefab, Vec3(touchPosWorld2D, print->transform().position().z),
                  rotation);
    }
    if (easyRotateSquareInstance) Destroy(easyRotateSquareInstance);
  }
  easyFlyActive = true;
  easyRotateTargetActive = true;
}

void Push::HandTargetToMissileLock(SceneObject& target) {
  // Only the homing missiles (secondary weapons 3 and 4) take a tapped target as their lock;
  // with the others a tap only turns the rocket.
  const GameStatus* gs = gsX.get();
  if (gs == nullptr || (gs->secondaryWeaponCurrent != 3 && gs->secondaryWeaponCurrent != 4)) {
    return;
  }
  SceneObject* finder = Find("TargetFinder");
  if (TargetFinder* lock = finder != nullptr ? finder->Get<TargetFinder>() : nullptr) {
    lock->SetTargetExternally(&target);
  }
}

void Push::EasyRotateTrackTarget() {
  auto rearm = [this] {
    Schedule("EasyRotateTrackTarget", easyRotateSquareInstance ? 0.02f : 0.1f);
  };
  const Vec2 rocket = transform().position().xy();
  if (easyRotateTargetActive && !(touchPosWorld2D == Vec2{})) {
    SceneObject* target = easyRotateTarget.get();
    easyRotateTargetDistance = touchPosWorld2D - rocket;
    if (target) {
      easyRotateTargetDistance = target->transform().position().xy() - rocket;
    } else if (targetAlive) {  // the tapped target died
      targetAlive = false;
      easyRotateTargetActive = false;
    }
    easyRotateAngle = NoseAngleOf(easyRotateTargetDistance);
    if (SceneObject* marker = easyRotateSquareInstance.get()) {
      Vec2 at = target ? target->transform().position().xy() : touchPosWorld2D;
      marker->transform().SetPosition(Vec3(at, marker->transform().position().z));
      easyRotateSquareAlpha -= 0.05f;
      SetTreeColor(*marker, Color(1, 1, 1, easyRotateSquareAlpha));
    }
    if (Length(easyRotateTargetDistance) > kSteerRange) {
      easyRotateTargetActive = false;
    } else if (easyRotateTargetActive) {
      rearm();
      return;
    }
  } else if (easyRotateTargetActive) {
    rearm();
    return;
  }
  if (easyRotateSquareInstance) {
    Destroy(easyRotateSquareInstance);
    easyRotateSquareInstance.reset();
  }
  rearm();
}

void Push::EasyFly() {
  if (easyFlyActive) {
    const bool withTarget = static_cast<bool>(easyRotateTarget);
    if (withTarget) {
      actualPower = 0.0f;  // a tapped target is only faced
      if (Length(easyRotateTargetDistance) < kArrivedDistance) easyFlyActive = false;
    } else {
      const Vec2 rocket = transform().position().xy();
      const float d = Distance(rocket, touchPosWorld2D);
      Body* body = MyBody();
      const float v = body ? Length(body->Velocity()) : 0.0f;
      // Accelerate towards the point and brake once the remaining way (less 4) is shorter
      // than the speed; braking is limited to the engine's full power.
      actualPower = power * std::clamp((d - 4.0f - v) * 0.1f, -1.0f, 1.0f);
      // Arrival is judged on the fresh distance: the tracked one stops updating once tap
      // steering has ended (a tap beyond 20 units), and tap flying would never end.
      if (d < kArrivedDistance) {
        easyRotateTargetActive = false;
        easyFlyActive = false;
      }
    }
  }
  Schedule("EasyFly", 0.1f);
}

}  // namespace rk::game
