#include "ShowcaseMover.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"

namespace rk::app {

void ShowcaseMover::FixedUpdate() {
  Body* body = Get<Body>();
  if (!body) return;
  const InputState& in = game().input();
  // Arrows (and joystick, gamepad) or WASD.
  const Vec2 axis{Clamp(in.GetAxis("Horizontal") + in.GetAxis("Horizontal2"), -1, 1),
                  Clamp(in.GetAxis("Vertical") + in.GetAxis("Vertical2"), -1, 1)};
  const Vec2 p = body->Position();
  Vec2 push = axis * force;
  // Soft walls: steer back when outside the box.
  if (p.x > bounds.x) push.x -= (p.x - bounds.x) * 20;
  if (p.x < -bounds.x) push.x -= (p.x + bounds.x) * 20;
  if (p.y > bounds.y) push.y -= (p.y - bounds.y) * 20;
  if (p.y < -bounds.y) push.y -= (p.y + bounds.y) * 20;
  body->AddForce(push);
  const Vec2 v = body->Velocity();
  if (Length(v) > 0.5f) {
    const float want = Rad2Deg(std::atan2(v.y, v.x)) - 90.0f;
    const float now = transform().rotation();
    transform().SetRotation(TurnTowards(now, want, turnSpeed * Time::kFixedStep));
    body->SetAngularVelocity(0);
  }
}

void ShowcaseMover::Update() {
  const InputState& in = game().input();
  const bool thrusting = in.GetAxis("Horizontal") != 0 || in.GetAxis("Vertical") != 0 ||
                         in.GetAxis("Horizontal2") != 0 || in.GetAxis("Vertical2") != 0;
  for (ParticleSystem* flame : object().FindAllInChildren<ParticleSystem>()) {
    if (thrusting)
      flame->Play();
    else
      flame->Stop();
  }
  if (SoundSource* engine = Get<SoundSource>()) {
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
});
