#include "game/player/Push.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/settings/ControlBindings.h"
#include "game/state/GameStatus.h"

namespace rk::game {

namespace {

constexpr int kPlayerLayer = 14;

// The rocket rotation that points its nose (local +y) along (x, y): 270 + atan2(y, x) in
// degrees, brought into (0, 360].
float NoseAngleOf(float x, float y) {
  float a = 270.0f + Rad2Deg(std::atan2(y, x));
  if (a > 360.0f) a -= 360.0f;
  return a;
}

}  // namespace

Body* Push::MyBody() const {
  return object().Get<Body>();
}

Vec2 Push::StickVector() const {
  const InputState& in = game().input();
  // Arrow keys, the left stick and the on-screen joystick feed "Horizontal"/"Vertical"; WASD
  // and the right stick feed the second pair. Any of them steers the rocket the same way.
  Vec2 v{Clamp(in.GetAxis("Horizontal") + in.GetAxis("Horizontal2"), -1.0f, 1.0f),
         Clamp(in.GetAxis("Vertical") + in.GetAxis("Vertical2"), -1.0f, 1.0f)};
  float len = Length(v);
  if (len > 1.0f) v /= len;  // a diagonal of two keys is a full deflection, not 1.41
  return v;
}

void Push::ChangePropulsion(int flameType) {
  Body* body = MyBody();
  auto apply = [&](const TemplateRef& flame, float p, float drag, float rot, float angularDrag) {
    flamePrefabToSpawn = flame;
    power = p;
    rotationSpeed = rot;
    if (body) {
      body->SetDrag(drag);
      body->SetAngularDrag(angularDrag);
    }
  };
  switch (flameType) {
    case 1:
      apply(flamePrefab, 8.4f, 0.6f, 6.5f, 4.0f);
      break;
    case 2:
      apply(flamePrefab2, 12.6f, 0.7f, 8.99f, 6.0f);
      break;
    case 3:
      apply(flamePrefab3, 17.6f, 0.8f, 15.25f, 8.0f);
      break;
    default:
      if (body) body->SetAngularDrag(6.0f);
      break;
  }
}

void Push::Start() {
  if (SceneObject* gs = Find("GameStatus")) gsX = gs->Get<GameStatus>();
  object().SetLayer(kPlayerLayer);
  // Without a game state (a level started on its own) the rocket flies with the first
  // propulsion level and the default settings: joystick and aim indicator shown.
  GameStatus* gs = gsX.get();
  ChangePropulsion(gs ? gs->propulsionCurrent : 1);
  joystick = FindWithTag("JoystickRing");

  float lifetime = 0.0f;
  if (SceneObject* flame = flamePrefabToSpawn.get()) {
    if (auto* ps = flame->FindInChildren<ParticleSystem>(true)) lifetime = ps->StartLifetimeMax();
  }
  const int capacity = static_cast<int>(std::floor(lifetime * 10.1f));
  for (PushRing* ring :
       {&flame_FW_Instance, &flame_BW1_Instance, &flame_BW2_Instance, &flame_LR_Instance}) {
    ring->Reset(capacity);
  }
  swipeInstance.Reset(swipeInstanceMax);

  player = FindWithTag("Player");
  if (reversePrefab) {
    reverseIndicatorA = Instantiate(reversePrefab);
    reverseIndicatorB = Instantiate(reversePrefab);
  }
  reverseR = Find("ReverseR");
  if (reverseR) {
    if (auto* sr = reverseR->Get<SpriteRenderer>()) reverseR_color = sr->color;
    if (auto* img = reverseR->Get<Image>()) reverseR_color = img->color;
  }

  const bool aim = gs ? gs->aimBool : true;
  const bool joystickShown = gs ? gs->joystickBool : true;
  if (aim && angleIndicatorPrefab) {
    angleIndicatorInstance = Instantiate(angleIndicatorPrefab);
    UpdateAngleIndicator();
  }
  if (joystickShown) UpdateJoystickAlpha();
  EasyRotateTrackTarget();
  EasyFly();
  if (!joystickShown) CheckSwipe();
  GenerateFlame();
}

void Push::Update() {
  const InputState& in = game().input();
  mouseDown = in.GetMouseButtonDown(0);
  mousePressed = in.GetMouseButton(0);
  // The keys are read through the player's bindings (key names the action's default key).
  const ControlBindings& bindings = ControlBindings::Of(game());
  keyPressed = !key.empty() && bindings.Held(key);
  keyBackwardsPressed = !keyBackwards.empty() && bindings.Held(keyBackwards);

  const Vec2 stick = StickVector();
  joystickMagnitude = Length(stick);
  if (joystickMagnitude > 0.01f) {
    easyFlyActive = false;
    easyRotateTargetActive = false;
  }
  joystickAngle = NoseAngleOf(stick.x, stick.y);

  // The transform reads rotations back in [0, 360), so one correction below keeps the
  // difference within a half turn.
  const float current = transform().rotation();
  targetAngle = joystickAngle;

  if (newJoystickPress) {
    ++joystickPresses;
    easyRotateTargetActive = false;
    HandleTap();
    newJoystickPress = false;
    joystickAlphaValue = 0.0f;
  }
  if (easyRotateTargetActive) targetAngle = easyRotateAngle;
  if (touches == 1) {  // launch phase: straight ahead at 40 % until the next tap
    targetAngle = current;
    joystickMagnitude = 0.7f;
  }

  angleDifference = targetAngle - current;
  if (angleDifference > 180.0f) angleDifference -= 360.0f;
  if (angleDifference < -180.0f) angleDifference += 360.0f;
  spin = angleDifference < 0.0f ? 1.0f : -1.0f;

  const float absDiff = std::fabs(angleDifference);
  if (absDiff > 20.0f) {
    angleMultiplier = 1.0f;
  } else if (absDiff > 2.0f) {
    angleMultiplier = absDiff * 0.05f;
  }
  if (!easyRotateTargetActive) {
    // Turning is weaker while coasting. Without any power (no propulsion fitted) the
    // coasting factor applies; the ratio would be 0 / 0.
    const float thrustShare = power > 0.0f ? std::fabs(actualPower / power) : 0.0f;
    angleMultiplier *= std::max(0.5f, thrustShare);
  }
  if (!easyFlyActive) actualPower = 0.0f;

  if (joystickMagnitude > 0.5f) {
    // The inner half of the stick only steers; the outer half thrusts.
    actualPower = (joystickMagnitude - 0.5f) * 2.0f * power;
    if (absDiff > reverseAngle) {
      // Stick against the nose: turn the tail towards it and fly backwards at half power.
      angleMultiplier = -angleMultiplier;
      actualPower = -0.5f * actualPower;
    }
  }
  if (easyRotateTargetActive) joystickMagnitude = 1.0f;
}

float Push::KeyThrust(float thrust) const {
  if (keyBackwardsPressed) return -0.7f * power;  // wins when both keys are held
  if (keyPressed) return power;
  return thrust;
}

void Push::FixedUpdate() {
  // The keys override the thrust at the physics step; the reverse indicator follows what the
  // step applies, so a key's backward thrust shows along the rocket's own tail.
  actualPower = KeyThrust(actualPower);
  UpdateReverseIndicator();
  Body* body = MyBody();
  if (!body) return;
  body->AddForceLocal({0.0f, actualPower});
  if (joystickMagnitude >= 0.01f) {
    body->AddTorque(
        -(spin * rotationSpeed * angleMultiplier * std::min(joystickMagnitude + 0.5f, 1.0f)));
  }
}

RK_REGISTER_COMPONENT(Push, [](TypeBuilder<Push>& t) {
  t.Field("key", &Push::key);
  t.Field("keyBackwards", &Push::keyBackwards);
  t.Field("flamePrefab", &Push::flamePrefab);
  t.Field("flamePrefab2", &Push::flamePrefab2);
  t.Field("flamePrefab3", &Push::flamePrefab3);
  t.Field("angleIndicatorPrefab", &Push::angleIndicatorPrefab);
  t.Field("easyRotateSquarePrefab", &Push::easyRotateSquarePrefab);
  t.Field("fingerprintPrefab", &Push::fingerprintPrefab);
  t.Field("swipeEffectPrefab", &Push::swipeEffectPrefab);
  t.Field("reversePrefab", &Push::reversePrefab);
  t.Field("maxJoystickAlpha", &Push::maxJoystickAlpha);
  t.Field("maxIndicatorAlpha", &Push::maxIndicatorAlpha);
  t.Field("easyRotate", &Push::easyRotate);
  t.Field("easyFly", &Push::easyFly);
  t.Field("reverseAngle", &Push::reverseAngle);
  t.Field("swipeInstanceMax", &Push::swipeInstanceMax);
  // Read by other components at run time.
  t.Field("joystickMagnitude", &Push::joystickMagnitude);
  t.Field("newJoystickPress", &Push::newJoystickPress);
  t.Field("touches", &Push::touches);
  t.Field("easyRotateTarget", &Push::easyRotateTarget);
  t.Operation("ChangePropulsion", &Push::ChangePropulsion);
  t.Operation("UpdateAngleIndicator", &Push::UpdateAngleIndicator);
  t.Operation("UpdateJoystickAlpha", &Push::UpdateJoystickAlpha);
  t.Operation("EasyRotateTrackTarget", &Push::EasyRotateTrackTarget);
  t.Operation("EasyFly", &Push::EasyFly);
  t.Operation("CheckSwipe", &Push::CheckSwipe);
  t.Operation("GenerateFlame", &Push::GenerateFlame);
});

}  // namespace rk::game
