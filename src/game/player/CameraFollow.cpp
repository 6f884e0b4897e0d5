/*
 * Each physics step works out where the camera should be and stores it in lerpedPosition, and
 * PostUpdate moves the camera there. Separately, a scheduled chain polls for the zoom trigger,
 * then widens the view step by step and narrows it again through publicZoomMultiplier, which the
 * physics step turns into the view size. The steps call each other by their registered names, so
 * those names must match the registration at the end.
 */
#include "game/player/CameraFollow.h"

#include <algorithm>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"

namespace rk::game {

namespace {

constexpr float kBaseHalfHeight = 6.0f;
constexpr float kCameraZ = -20.0f;

bool HasComponentNamed(const SceneObject& obj, std::string_view type) {
  for (const auto& c : obj.components()) {
    if (!c->destroyed() && c->type().name() == type) return true;
  }
  return false;
}

}  // namespace

void CameraFollow::OnCreate() {
  _camera = object().Get<Camera>();
  lerpedPosition = transform().position();
}

void CameraFollow::Start() {
  player = FindWithTag("Player");
  if (player) target = player;
  CheckIfZoomOutNeeded();
}

// Polls every 0.2 s until the trigger is set from elsewhere.
void CameraFollow::CheckIfZoomOutNeeded() {
  if (!externalZoomOutTrigger) {
    Schedule("CheckIfZoomOutNeeded", 0.2f);
    return;
  }
  ZoomOut();  // once per camera: the check does not re-arm after this
}

// Climbs from 1 to 2 in about 167 steps of 0.006, taking the base half height from 6 to 12, then
// holds for 0.5 before ZoomIn starts.
void CameraFollow::ZoomOut() {
  if (publicZoomMultiplier < 2.0f) {
    publicZoomMultiplier += 0.006f;
    Schedule("ZoomOut", 0.02f);
  } else {
    Schedule("ZoomIn", 0.5f);
  }
}

void CameraFollow::ZoomIn() {
  Time& time = game().time();
  if (publicZoomMultiplier > 1.0f) {
    publicZoomMultiplier -= 0.005f;
    // Back towards normal speed, never beyond it.
    if (time.timeScale() < 1.0f) time.SetTimeScale(std::min(1.0f, time.timeScale() + 0.01f));
    Schedule("ZoomIn", 0.02f);
    return;
  }
  // The last step may land just below 1 and the time scale may still be short of normal, so both
  // are set exactly before the camera returns to the rocket.
  publicZoomMultiplier = 1.0f;
  time.SetTimeScale(1.0f);
  target = player;
  externalZoomOutTrigger = false;
}

void CameraFollow::FixedUpdate() {
  SceneObject* rocket = player.get();
  if (!rocket) return;  // after the rocket's death the camera stays where it is
  if (!target) target = player;
  SceneObject* followed = target.get();

  if (followed == rocket) {
    Body* body = rocket->Get<Body>();
    const Vec2 v = body ? body->Velocity() : Vec2{};
    // At velocity (10, 0) this gives (18, 0): the goal moves 9 units ahead and the half height
    // grows by 4.5.
    velocityPosCorr = Vec3(1.8f * v.x, v.y, 0.0f);  // wider look-ahead for landscape screens
    velocityZoom = 0.25f * Length(velocityPosCorr);
    const Vec2 nose = Rotate({0.0f, 1.0f}, rocket->transform().rotation());
    facingPosCorr = Vec3(nose.x * 2.0f, nose.y * 1.3f, 0.0f);
    otherPosCorr = Vec3();
  } else {
    velocityPosCorr = Vec3();
    facingPosCorr = Vec3();
    otherPosCorr = Vec3();
    if (HasComponentNamed(*followed, "PlayTooltip")) {
      // Frame the point halfway between the rocket and the tooltip subject.
      otherPosCorr = (rocket->transform().position() - followed->transform().position()) * 0.5f;
    }
  }

  if (Camera* cam = _camera.get()) {
    cam->orthographicSize = velocityZoom + kBaseHalfHeight * publicZoomMultiplier;
  }
  Vec3 goal = followed->transform().position() + velocityPosCorr * 0.5f + facingPosCorr * 3.0f +
              otherPosCorr;
  // The share of the remaining distance covered per step: 0.06 for a fixed step of 0.02 s, or 0.6
  // under SetFastLerp.
  const float t = game().time().fixedDeltaTime() * 3.0f * publicLerpMultiplier;
  lerpedPosition = Lerp(transform().position(), goal, t);
  // The goal carries the target's own z, so the camera's depth is put back after blending.
  lerpedPosition.z = kCameraZ;
}

void CameraFollow::PostUpdate() {
  if (target) transform().SetPosition(lerpedPosition);
}

RK_REGISTER_COMPONENT(CameraFollow, [](TypeBuilder<CameraFollow>& t) {
  t.Field("target", &CameraFollow::target);
  t.Field("externalZoomOutTrigger", &CameraFollow::externalZoomOutTrigger);
  t.Field("publicZoomMultiplier", &CameraFollow::publicZoomMultiplier);
  t.Field("publicLerpMultiplier", &CameraFollow::publicLerpMultiplier);
  t.Operation("SetFastLerp", &CameraFollow::SetFastLerp);
  t.Operation("ResetLerp", &CameraFollow::ResetLerp);
  t.Operation("CheckIfZoomOutNeeded", &CameraFollow::CheckIfZoomOutNeeded);
  t.Operation("ZoomOut", &CameraFollow::ZoomOut);
  t.Operation("ZoomIn", &CameraFollow::ZoomIn);
});

}  // namespace rk::game
