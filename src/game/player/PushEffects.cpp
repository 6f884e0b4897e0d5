// What Push shows around the controls: thrust flames from four pooled rings with their
// sounds, the direction indicator, the fading joystick, the swipe trail of the hidden
// joystick mode and the reverse chevrons. The helpers run on short timers, not every frame.
#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "game/player/PlayerVisuals.h"
#include "game/player/Push.h"

namespace rk::game {

namespace {

constexpr float kFlameThreshold = 0.1f;  // share of `power` that shows a flame
constexpr float kShortestFlameDelay = 0.1f;

// The flame templates blow along their local +y: the main nozzle turns them to blow out
// behind the rocket, the backward nozzles blow ahead and the turning nozzles sideways.
constexpr float kForwardNozzleTurn = 180.0f;
constexpr float kBackwardNozzleTurn = 0.0f;
constexpr float kSideNozzleTurn = 90.0f;

// Images take the colour; the engine's joystick draws its own ring and handle, which take
// the opacity.
void ColorImage(SceneObject* obj, Color c) {
  if (!obj) return;
  if (Image* img = obj->Get<Image>()) img->color = c;
  if (Joystick* stick = obj->Get<Joystick>()) {
    stick->ringColor.a = c.a;
    stick->handleColor.a = c.a;
  }
}

// The HUD's reverse sign may be a world sprite or a canvas image.
Color* ReverseSignColor(SceneObject* obj) {
  if (!obj) return nullptr;
  if (auto* sr = obj->Get<SpriteRenderer>()) return &sr->color;
  if (auto* img = obj->Get<Image>()) return &img->color;
  return nullptr;
}

}  // namespace

void Push::FlameStep(PushRing& ring, Vec2 localOffset, bool withSound) {
  if (ring.max <= 0) return;
  const float rotation = transform().rotation();
  const Vec3 rocket = transform().position();
  const Vec3 at = rocket + Vec3(Rotate(localOffset, rotation), 0.0f);
  float turn = kForwardNozzleTurn;
  if (localOffset.y > 0.0f) {
    turn = kBackwardNozzleTurn;
  } else if (std::fabs(localOffset.x) > 0.0f) {
    turn = localOffset.x < 0.0f ? kSideNozzleTurn : -kSideNozzleTurn;
  }
  if (ring.i < ring.max && flamePrefabToSpawn) {
    SceneObject* created = Instantiate(flamePrefabToSpawn, at, rotation + turn);
    if (created) LinkToHost(*created, object());
    ring.list.emplace_back(created);
    ++ring.i;
  }
  if (SceneObject* flame = ring.Current()) {
    flame->SetActive(true);
    flame->transform().SetPositionAndRotation(Vec3(at.xy(), flame->transform().position().z),
                                              rotation + turn);
    if (Body* mine = MyBody()) {
      if (Body* fb = flame->Get<Body>()) fb->SetVelocity(mine->Velocity());
    }
    if (auto* ps = flame->FindInChildren<ParticleSystem>()) ps->Play();
    if (withSound) PlaySound(*flame);
    ring.last = flame;
  }
  ring.Advance();
}

void Push::GenerateFlame() {
  const int quality = game().quality().level();
  flameSpawnProbability = quality == 0 ? 0.2f : (quality == 1 ? 0.5f : 1.0f);
  const float threshold = kFlameThreshold * power;
  // The keys' thrust counts too: it is applied at the physics steps, after this frame's stick.
  const float thrust = KeyThrust(actualPower);
  if (game().random().Value() < flameSpawnProbability) {
    if (thrust > threshold) FlameStep(flame_FW_Instance, {0.0f, -1.0f}, true);
    if (thrust < -threshold) {
      FlameStep(flame_BW1_Instance, {-0.5f, 0.3f}, true);
      FlameStep(flame_BW2_Instance, {0.5f, 0.3f}, false);
    }
    const float absDiff = std::fabs(angleDifference);
    if (absDiff > 5.0f && absDiff < reverseAngle && std::fabs(thrust) > threshold &&
        game().random().Range(0.0f, 45.0f) < absDiff) {
      FlameStep(flame_LR_Instance, {angleDifference < 0.0f ? -1.2f : 1.2f, -0.7f}, true);
    }
  }
  // More thrust, more flames. Never sooner than 0.1 s: the backward formula reaches 0 at
  // -0.9 of power, which would re-arm every frame.
  float delay = 0.2f;
  if (thrust > threshold && power > 0.0f) {
    delay = std::fabs(1.1f - thrust / power);
  } else if (thrust < -threshold && power > 0.0f) {
    delay = std::fabs(thrust / power + 0.9f);
  }
  Schedule("GenerateFlame", std::max(kShortestFlameDelay, delay));
}

void Push::UpdateAngleIndicator() {
  const bool moved = std::fabs(joystickAngle - memoryAngleIndicator) > 0.01f;
  indicatorAlphaValue += moved ? 0.02f : -0.005f;
  indicatorAlphaValue = Clamp(indicatorAlphaValue, 0.0f, maxIndicatorAlpha);
  if (SceneObject* indicator = angleIndicatorInstance.get()) {
    Vec3 p = transform().position();
    indicator->transform().SetPosition(Vec3(p.xy(), indicator->transform().position().z));
    const Vec2 stick = StickVector();
    if (stick.x != 0.0f || stick.y != 0.0f) indicator->transform().SetRotation(joystickAngle);
    SetTreeColor(*indicator, Color(1, 1, 1, indicatorAlphaValue));
  }
  memoryAngleIndicator = joystickAngle;
  Schedule("UpdateAngleIndicator", 0.025f);
}

void Push::UpdateJoystickAlpha() {
  const Vec2 stick = StickVector();
  const bool moved = std::fabs(stick.x - memoryJoystickPosition.x) > 0.01f ||
                     std::fabs(stick.y - memoryJoystickPosition.y) > 0.01f;
  joystickAlphaValue += moved ? 0.05f : -0.005f;
  joystickAlphaValue = Clamp(joystickAlphaValue, 0.0f, maxJoystickAlpha);
  if (SceneObject* ring = FindWithTag("JoystickRing")) {
    const Color c(1, 1, 1, joystickAlphaValue);
    ColorImage(ring, c);
    ColorImage(Find("Handle"), c);
  }
  memoryJoystickPosition = stick;
  Schedule("UpdateJoystickAlpha", 0.025f);
}

void Push::CheckSwipe() {
  Vec2 screen;
  if (PointerScreen(&screen, true)) {
    swipeScreenPos = Vec3(screen, 0.0f);
    swipePosWorld = ScreenToWorld(screen);
    swipePosWorld2D = swipePosWorld.xy();
    if (Distance(swipeScreenPos.xy(), memorySwipeScreenPos.xy()) > 5.0f && swipeInstance.max > 0) {
      if (swipeInstance.i < swipeInstance.max && swipeEffectPrefab) {
        swipeInstance.list.emplace_back(Instantiate(swipeEffectPrefab, swipePosWorld, 0.0f));
        ++swipeInstance.i;
      }
      if (SceneObject* trail = swipeInstance.Current()) {
        trail->SetActive(true);
        trail->transform().SetPosition(Vec3(swipePosWorld2D, trail->transform().position().z));
        if (auto* ps = trail->FindInChildren<ParticleSystem>()) ps->Play();
        swipeInstance.last = trail;
      }
      swipeInstance.Advance();
    }
    memorySwipeScreenPos = swipeScreenPos;
  }
  Schedule("CheckSwipe", 0.05f);
}

void Push::UpdateReverseIndicator() {
  SceneObject* a = reverseIndicatorA.get();
  SceneObject* b = reverseIndicatorB.get();
  if (a) SetTreeColor(*a, Color(1, 1, 1, 0));
  if (b) SetTreeColor(*b, Color(1, 1, 1, 0));
  Color* sign = ReverseSignColor(reverseR.get());
  if (sign) *sign = Color(reverseR_color.r, reverseR_color.g, reverseR_color.b, 0.0f);
  if (touches > 1 && actualPower < 0.0f && !easyFlyActive && !easyRotateTargetActive) {
    if (sign) *sign = reverseR_color;
    const Vec3 p = transform().position();
    // The chevrons point the way the rocket moves: along the stick when the stick reverses
    // it, along its own tail when the backward key does (the stick may be at rest then).
    const float way = keyBackwardsPressed ? transform().rotation() + 180.0f : joystickAngle;
    const float angles[2] = {way - 20.0f, way + 20.0f};
    SceneObject* chevrons[2] = {a, b};
    for (int k = 0; k < 2; ++k) {
      if (!chevrons[k]) continue;
      Transform& t = chevrons[k]->transform();
      t.SetPositionAndRotation(Vec3(p.xy(), t.position().z), angles[k]);
      SetTreeColor(*chevrons[k], Color(1, 1, 1, 0.3f));
    }
  }
}

}  // namespace rk::game
