/*
 * FixedUpdate gets a direction from Steering, pushes the body with it and leaves thrusting_ for
 * Update, which drives flame and sound from that flag.
 */
#include "ShowcaseMover.h"

#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"

namespace rk::app {

// Expects one call per fixed step, because each call without input adds kFixedStep to idle_.
Vec2 ShowcaseMover::Steering() {
  const InputState& in = game().input();
  // Arrows (and joystick, gamepad) or WASD.
  const Vec2 axis{Clamp(in.GetAxis("Horizontal") + in.GetAxis("Horizontal2"), -1, 1),
                  Clamp(in.GetAxis("Vertical") + in.GetAxis("Vertical2"), -1, 1)};
  if (axis.x != 0 || axis.y != 0) {
    idle_ = 0;
    return axis;
  }
  idle_ += Time::kFixedStep;
  if (idle_ < demoAfter) return {};
  // Demo flight: chase a point running along a wide figure of eight.
  const float t = static_cast<float>(game().time().time()) * 0.35f;
  // The vertical sine runs at twice the rate of the horizontal one, which makes the eight: t =
  // pi/2 gives (9, 0), t = pi/4 about (6.4, 4.5).
  const Vec2 goal{9.0f * std::sin(t), 4.5f * std::sin(2.0f * t)};
  const Vec2 to = goal - transform().position().xy();
  // Within one unit of the goal it coasts; farther away it steers at 60 % of full deflection.
  return Length(to) > 1.0f ? Normalized(to) * 0.6f : Vec2{};
}

void ShowcaseMover::FixedUpdate() {
  Body* body = Get<Body>();
  if (!body) return;
  const Vec2 axis = Steering();
  // Taken from the steering alone, so a push from the soft walls does not light the flame.
  thrusting_ = axis.x != 0 || axis.y != 0;
  const Vec2 p = body->Position();
  Vec2 push = axis * force;
  // Soft walls: steer back when outside the box.
  if (p.x > bounds.x) push.x -= (p.x - bounds.x) * 20;
  // The sum is negative out here, so subtracting it pushes right: x = -20 with bounds.x = 18 adds
  // 40.
  if (p.x < -bounds.x) push.x -= (p.x + bounds.x) * 20;
  if (p.y > bounds.y) push.y -= (p.y - bounds.y) * 20;
  if (p.y < -bounds.y) push.y -= (p.y + bounds.y) * 20;
  body->AddForce(push);
  const Vec2 v = body->Velocity();
  if (Length(v) > 0.5f) {
    // Rotation 0 faces up while atan2 measures from the right, hence the 90: flying straight up
    // gives 90 - 90 = 0.
    const float want = Rad2Deg(std::atan2(v.y, v.x)) - 90.0f;
    const float now = transform().rotation();
    transform().SetRotation(TurnTowards(now, want, turnSpeed * Time::kFixedStep));
    // Clears any spin, which would otherwise keep turning the body away from the heading just set.
    body->SetAngularVelocity(0);
  }
}

void ShowcaseMover::Update() {
  const InputState& in = game().input();
  const bool thrusting = thrusting_;
  for (ParticleSystem* flame : object().FindAllInChildren<ParticleSystem>()) {
    if (thrusting)
      flame->Play();
    else
      flame->Stop();
  }
  if (SoundSource* engine = Get<SoundSource>()) {
    // The sound is muted, not stopped, so thrust only changes the volume of a running source.
    engine->volume = thrusting ? 0.5f : 0.0f;
    if (!engine->IsPlaying()) engine->Play();
  }
  if (in.GetKeyDown("Escape")) game().RequestQuit();
}

}  // namespace rk::app

RK_REGISTER_COMPONENT(rk::app::ShowcaseMover, [](rk::TypeBuilder<rk::app::ShowcaseMover>& t) {
  t.Field("force", &rk::app::ShowcaseMover::force);
  t.Field("turnSpeed", &rk::app::ShowcaseMover::turnSpeed);
  t.Field("bounds", &rk::app::ShowcaseMover::bounds);
  t.Field("demoAfter", &rk::app::ShowcaseMover::demoAfter);
});
