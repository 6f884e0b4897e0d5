/*
 * Simulates an emitter's particles and draws them as sprites or soft-edged dots. Simulate cuts the
 * elapsed time into sub-steps; each Step ages and moves the particles, collides them, removes the
 * dead, emits new ones and finally checks for the stop action. Spawn and Collide read the pose in
 * `stepMatrix_`, so it has to be set before they run. Particles are stored in world or emitter
 * space according to `simulationSpace`, and collision and drawing convert them to world space.
 * Message callbacks and the stop action can deactivate or destroy the object in the middle of an
 * update.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/AffineOps.h"
#include "engine/render/Curve.h"
#include "engine/render/DrawContext.h"
#include "engine/render/ParticleCollisionWorld.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Tessellator.h"

namespace rk {
namespace {
constexpr float kGravity = -9.81f;

const Mesh& Dot() {
  // Shared unit dot (diameter 1), an octagon with its fringe: cheap enough for thousands of
  // particles.
  static const Mesh mesh = [] {
    Mesh m;
    Tessellator::Circle(m, {0, 0}, 0.5f, Color{1, 1, 1, 1}, 8);
    return m;
  }();
  return mesh;
}

// Soft unit dot for particle halos: full at the centre, nothing at the rim (diameter 1).
const Mesh& SoftDot() {
  // Ten rim points stand 36 degrees (0.6283185 radians) apart. Their alpha of 0 makes the colour
  // fade out from the opaque centre.
  static const Mesh mesh = [] {
    Mesh m;
    const int c = m.AddVertex({0, 0}, Color{1, 1, 1, 1});
    for (int i = 0; i < 10; ++i) {
      const float a = 0.6283185f * static_cast<float>(i);
      m.AddVertex({0.5f * std::cos(a), 0.5f * std::sin(a)}, Color{1, 1, 1, 0});
    }
    // The modulo closes the fan: for i = 9 the triangle is (c, 10, 1).
    for (int i = 0; i < 10; ++i) m.AddTriangle(c, 1 + i, 1 + (i + 1) % 10);
    return m;
  }();
  return mesh;
}
}  // namespace

Affine2 ParticleSystem::EmitterMatrix() const {
  return WorldMatrixOf(object());
}

void ParticleSystem::OnEnable() {
  // Forgets the pose from before the deactivation, so no trail is spread from the old place to the
  // new one.
  haveLastMatrix_ = false;
  if (playOnAwake) {
    // Re-activation restarts at the emitter's current place (pooled effects).
    emitting_ = false;
    // Both flags have to be down before Play, which would otherwise merely resume or return early
    // and leave the cycle time where it was.
    paused_ = false;
    Play();
  }
}

void ParticleSystem::OnDisable() {
  emitting_ = false;
  paused_ = false;
  particles_.clear();
}

// A paused emitter resumes with its clock and particles untouched. A fresh start resets the cycle
// time and the emission carry, but particles still alive from an earlier run stay.
void ParticleSystem::Play() {
  if (paused_) {
    paused_ = false;
    return;
  }
  if (emitting_) return;
  emitting_ = true;
  ranOnce_ = true;
  time_ = 0;
  emitCarry_ = 0;
  haveLastMatrix_ = false;
}

void ParticleSystem::Stop() {
  emitting_ = false;
  paused_ = false;
}

void ParticleSystem::Pause() {
  // Ignored when there is nothing to freeze, so an idle emitter still reports IsStopped.
  if (emitting_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

// Works without Play. Setting `ranOnce_` lets the stop action follow once these particles have
// died, and the pose is refreshed here because Spawn reads it and no Step may have run yet.
void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  ranOnce_ = true;
  stepMatrix_ = EmitterMatrix();
  Spawn(count, 1.0f);
}

void ParticleSystem::PlayAll() {
  for (ParticleSystem* p : object().FindAllInChildren<ParticleSystem>()) p->Play();
}

void ParticleSystem::StopAll() {
  for (ParticleSystem* p : object().FindAllInChildren<ParticleSystem>()) p->Stop();
}

// Adds up to `count` particles and drops whatever would exceed `maxParticles`. `blend` places a
// single particle between the previous pose (0) and the current one (1); larger counts are spread
// evenly instead.
void ParticleSystem::Spawn(int count, float blend) {
  Random& rnd = game().random();
  // Emission points between last step's pose and this one, so moving emitters leave an
  // even trail instead of clumps.
  const Affine2 now = stepMatrix_;
  const Affine2 before = haveLastMatrix_ ? lastMatrix_ : now;
  for (int n = 0; n < count && static_cast<int>(particles_.size()) < maxParticles; ++n) {
    Particle p;
    Vec2 local{0, 0}, dir{0, 1};
    switch (shape) {
      case ParticleShape::Circle: {
        const float a = rnd.Range(0.0f, 6.2831853f);
        // The square root spreads particles evenly over the area: a random value of 0.5 gives
        // 0.707 of the radius, and that inner circle holds half the disc.
        const float r = emitFromEdge ? shapeRadius : shapeRadius * std::sqrt(rnd.Value());
        dir = {std::cos(a), std::sin(a)};
        local = dir * r;
        break;
      }
      case ParticleShape::Cone: {
        const float a = rnd.Range(-shapeAngle, shapeAngle) * 3.14159265f / 180.0f;
        // The angle is measured from the emitter's up axis, so 0 shoots along +y and 90 degrees
        // along -x.
        dir = {-std::sin(a), std::cos(a)};
        local = {rnd.Range(-shapeRadius, shapeRadius), 0.0f};
        break;
      }
      // A line `shapeRadius` long to either side of the emitter, with the default direction
      // straight up.
      case ParticleShape::Edge:
        local = {rnd.Range(-shapeRadius, shapeRadius), 0.0f};
        break;
    }
    const float speed = rnd.Range(startSpeed.x, startSpeed.y);
    // The lower limit keeps the division by `lifetime` in Draw away from zero.
    p.lifetime = std::max(0.001f, rnd.Range(startLifetime.x, startLifetime.y));
    p.size = rnd.Range(startSize.x, startSize.y);
    p.rotation = rnd.Range(startRotation.x, startRotation.y);
    p.color = startColor;
    if (randomStartColor) {
      const float t = rnd.Value();
      p.color = {startColor.r + (startColorMax.r - startColor.r) * t,
                 startColor.g + (startColorMax.g - startColor.g) * t,
                 startColor.b + (startColorMax.b - startColor.b) * t,
                 startColor.a + (startColorMax.a - startColor.a) * t};
    }
    // Directions follow the emitter's rotation only; its scale shapes positions.
    const float t = count > 1 ? (static_cast<float>(n) + 0.5f) / static_cast<float>(count) : blend;
    // Four particles get t = 0.125, 0.375, 0.625 and 0.875 along the way from the old pose to the
    // new one. Local particles need no blending, since they move with the emitter.
    if (simulationSpace == SimulationSpace::World) {
      const Vec2 a = ApplyPoint(before, local), b = ApplyPoint(now, local);
      p.position = a + (b - a) * t;
      p.velocity = Normalized(ApplyVector(now, dir)) * speed;
    } else {
      p.position = local;
      p.velocity = dir * speed;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt, float maxStep) {
  if (dt <= 0 || paused_) return;
  if (maxStep <= 0) maxStep = dt;
  // A `dt` of 0.05 with `maxStep` 0.02 gives 3 steps. The small subtraction stops rounding noise
  // from adding a step when the division is meant to come out whole. Beyond 64 steps the count is
  // capped and each step grows longer, so the full `dt` is still simulated.
  const int steps = std::clamp(static_cast<int>(std::ceil(dt / maxStep - 1e-4f)), 1, 64);
  const float h = dt / static_cast<float>(steps);
  // Checked before each step, because the callbacks or the stop action of the previous one may
  // have deactivated or destroyed the object.
  for (int i = 0; i < steps && !object().IsDestroyed() && object().ActiveInHierarchy(); ++i) {
    Step(h);
  }
}

void ParticleSystem::Step(float dt) {
  stepMatrix_ = EmitterMatrix();
  // Age and move.
  std::vector<Vec2> previous;
  previous.reserve(particles_.size());
  const float gravity = kGravity * gravityModifier;
  // Drag 2 with a step of 0.1 keeps 0.8 of the velocity. The clamp makes strong drag stop a
  // particle rather than reverse it.
  const float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    // Collide pairs these start points with the particles by index, so nothing may be added or
    // removed until it has read them.
    previous.push_back(p.position);
    p.velocity.y += gravity * dt;
    p.velocity = p.velocity * keep;
    p.position = p.position + p.velocity * dt;
  }
  if (collisionEnabled && maxCollisionShapes > 0) Collide(dt, previous);
  // Comes after Collide so that particles whose age was pushed past their lifetime by a hit
  // disappear in the same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  // Emission over the cycle.
  if (emitting_) {
    const float from = time_;
    time_ += dt;
    // The fraction left over is carried on: at 10 per second and steps of 0.016, each step adds
    // 0.16, so the seventh reaches 1.12, emits one particle and keeps 0.12.
    emitCarry_ += emissionRate * dt;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    if (n > 0) Spawn(n, 1.0f);
    for (Vec2 b : bursts) {
      // The window includes its start but not its end, so a burst lying exactly on a step boundary
      // fires in one step and not in two.
      if (b.x >= from && b.x < time_) Spawn(static_cast<int>(b.y), 1.0f);
    }
    if (time_ >= duration) {
      // The duration test also keeps `fmod` from dividing by zero; an emitter with duration 0
      // emits for a single step even when looping.
      if (looping && duration > 0) {
        time_ = std::fmod(time_, duration);
        // With duration 1, a step from 0.95 to 1.03 wraps to 0.03. Bursts between 0 and 0.03 must
        // fire now, because the next step's window begins at 0.03.
        for (Vec2 b : bursts) {
          if (b.x < time_) Spawn(static_cast<int>(b.y), 1.0f);  // early in the next cycle
        }
      } else {
        emitting_ = false;
      }
    }
  }
  // Stored after emission, so that Spawn could still see the previous pose.
  lastMatrix_ = stepMatrix_;
  haveLastMatrix_ = true;
  FinishIfDone();
}

// Casts a ray along the path each particle covered in this step, which catches thin colliders that
// fast particles would jump over. Without a collision service, particles pass through everything.
void ParticleSystem::Collide(float, std::vector<Vec2>& previous) {
  ParticleCollisionWorld* world = game().Service<ParticleCollisionWorld>();
  if (!world) return;
  const bool local = simulationSpace == SimulationSpace::Local;
  const Affine2& m = stepMatrix_;
  std::vector<std::pair<Ref<SceneObject>, ParticleHit>> hits;  // first hit first
  std::vector<const void*> shapes;                             // distinct colliders used this step
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    // Start and end both go through the current pose, so the ray covers the particle's own motion
    // and not that of a moving emitter.
    const Vec2 a = local ? ApplyPoint(m, previous[i]) : previous[i];
    const Vec2 b = local ? ApplyPoint(m, p.position) : p.position;
    const Vec2 d = b - a;
    const float len = Length(d);
    // A particle that has hardly moved has no usable direction, and dividing by its length would
    // blow up.
    if (len <= 1e-6f) continue;
    ParticleRayHit hit;
    // The ray reaches past the end point by the particle's scaled size: 0.2 at a scale of 0.5 adds
    // 0.1, about the radius of a round dot.
    if (!world->Raycast(scene(), a, d * (1.0f / len), len + p.size * collisionRadiusScale,
                        collisionMask, &hit)) {
      continue;
    }
    if (std::find(shapes.begin(), shapes.end(), hit.shape) == shapes.end()) {
      // Once the budget is used up, hits on further colliders are ignored, while those already
      // listed keep working for the rest of the step.
      if (static_cast<int>(shapes.size()) >= maxCollisionShapes) continue;
      shapes.push_back(hit.shape);
    }
    const Vec2 vWorld = local ? ApplyVector(m, p.velocity) : p.velocity;
    if (sendCollisionMessages && hit.object) {
      auto it = std::find_if(hits.begin(), hits.end(),
                             [&](const auto& e) { return e.first.get() == hit.object; });
      if (it == hits.end()) {
        hits.push_back({Ref<SceneObject>(hit.object), ParticleHit{this, {}}});
        // Fetched again because `push_back` may have moved the vector's storage.
        it = hits.end() - 1;
      }
      it->second.events.push_back({hit.point, hit.normal, vWorld});
    }
    // Reflect off the surface, losing speed by the bounce factor.
    const float vn = Dot(vWorld, hit.normal);
    Vec2 v = vWorld;
    // Velocity (3, -4) on a floor with normal (0, 1) and bounce 0.5 has vn = -4; the sideways part
    // (3, 0) stays and 2 is sent upwards, giving (3, 2). A particle already moving away keeps its
    // velocity.
    if (vn < 0) v = (vWorld - hit.normal * vn) + hit.normal * (-vn * bounce);
    // A small gap off the surface, so the next ray does not begin exactly on it.
    Vec2 at = hit.point + hit.normal * 0.01f;
    if (local) {
      const Affine2 inv = m.Inverse();
      at = ApplyPoint(inv, at);
      v = ApplyVector(inv, v);
    }
    p.position = at;
    p.velocity = v;
    // A loss of 0.25 takes a quarter of the whole lifetime per hit, however old the particle is.
    p.age += lifetimeLoss * p.lifetime;
  }
  // Messages go out after the loop, since a callback may call Emit or Clear and change
  // `particles_`.
  Dispatch(hits);
}

void ParticleSystem::Dispatch(std::vector<std::pair<Ref<SceneObject>, ParticleHit>>& hits) {
  // Both sides hear of it: the emitter's object with the object hit, and the object hit with
  // the emitter's object. Inactive or destroyed objects get nothing.
  Ref<SceneObject> self(&object());
  for (auto& [otherRef, hit] : hits) {
    SceneObject* other = otherRef.get();
    if (!other || !other->ActiveInHierarchy() || !self || !object().ActiveInHierarchy()) continue;
    object().ForEachWith(kOnParticleHit, [&](Component& c) { c.OnParticleHit(*other, hit); });
    // The first round of callbacks may have destroyed either object or deactivated the other one,
    // so both references are tested again.
    if (!self || !otherRef || !other->ActiveInHierarchy()) continue;
    SceneObject& me = object();
    other->ForEachWith(kOnParticleHit, [&](Component& c) { c.OnParticleHit(me, hit); });
  }
}

void ParticleSystem::FinishIfDone() {
  if (!ranOnce_ || emitting_ || paused_ || !particles_.empty()) return;
  // Cleared before acting, so the action runs once per run and waits for the next Play or Emit.
  ranOnce_ = false;
  switch (stopAction) {
    case StopAction::None:
      break;
    case StopAction::Disable:
      object().SetActive(false);
      break;
    case StopAction::Destroy:
      Destroy(&object());
      break;
  }
}

bool ParticleSystem::WorldBounds(Vec2* min, Vec2* max) const {
  // The emitter's own area always counts, so an emitter without live particles (stopped or
  // not yet started) is still "visible" where it would emit.
  const bool local = simulationSpace == SimulationSpace::Local;
  const Affine2 m = EmitterMatrix();
  const Vec2 origin = ApplyPoint(m, {0, 0});
  // Radius 1, largest start size 0.5 and scale 2 reach 3 units. The minimum scale keeps the box
  // from collapsing when the emitter is scaled to zero.
  const float reach =
      (shapeRadius + std::max(startSize.x, startSize.y)) * std::max(ScaleY(m), 1e-3f);
  *min = {origin.x - reach, origin.y - reach};
  *max = {origin.x + reach, origin.y + reach};
  for (const Particle& p : particles_) {
    const Vec2 c = local ? ApplyPoint(m, p.position) : p.position;
    const float r = p.size;
    *min = {std::min(min->x, c.x - r), std::min(min->y, c.y - r)};
    *max = {std::max(max->x, c.x + r), std::max(max->y, c.y + r)};
  }
  return true;
}

void ParticleSystem::Draw(DrawContext& ctx) {
  if (particles_.empty()) return;
  // An empty sprite name, or one that yields no asset, falls back to the round dot.
  const SpriteAsset* asset = sprite.empty() ? nullptr : heldSprite_.Get(ctx.sprites(), sprite.name);
  const Mesh& mesh = asset ? asset->mesh : Dot();
  const bool local = simulationSpace == SimulationSpace::Local;
  const Affine2 m = local ? EmitterMatrix() : Affine2{};
  // World particles ignore the emitter's scale; local ones grow and shrink with it.
  const float scale = local ? ScaleY(m) : 1.0f;
  // Halos first (all of them under the particles), then the particles.
  const bool halos = glow > 0 && ctx.glow() > 0;
  const bool spriteHalos = asset != nullptr && !asset->glow.Empty() && ctx.glow() > 0;
  for (int pass = halos || spriteHalos ? 0 : 1; pass < 2; ++pass) {
    for (const Particle& p : particles_) {
      // Stays below 1, as Step removes particles that have reached their lifetime.
      const float t = p.age / p.lifetime;
      const float size = p.size * Curve::Evaluate(sizeOverLifetime, t) * scale;
      if (size <= 0) continue;
      const Color over = Curve::Evaluate(colorOverLifetime, t);
      Color c{p.color.r * over.r, p.color.g * over.g, p.color.b * over.b, p.color.a * over.a};
      const Vec2 at = local ? ApplyPoint(m, p.position) : p.position;
      Vec2 scaleXY{size, size};
      float rot = p.rotation;
      if (stretch > 0) {
        const Vec2 v = local ? ApplyVector(m, p.velocity) : p.velocity;
        const float speed = Length(v);
        if (speed > 1e-4f) {
          // `atan2` measures from +x while the sprite points along +y, hence the 90 degrees:
          // flying straight up gives a rotation of 0.
          rot = std::atan2(v.y, v.x) * 57.29578f - 90.0f;  // sprite's up along the flight
          // Size 0.1 at speed 5 with stretch 0.05 becomes 0.35 long; the width stays 0.1.
          scaleXY.y = size + speed * stretch;
        }
      }
      if (pass == 1) {
        ctx.DrawMesh(mesh, PoseMatrix(at, rot, scaleXY), c);
        continue;
      }
      if (spriteHalos) ctx.DrawGlow(asset->glow, PoseMatrix(at, rot, scaleXY), c);
      if (halos) {
        // Comes after the sprite's own glow, which is drawn with the particle's full alpha.
        c.a *= glowAlpha;
        ctx.DrawGlow(SoftDot(), PoseMatrix(at, rot, scaleXY * (1.0f + glow)), c);
      }
    }
  }
}

}  // namespace rk

// Makes the fields and operations available by name through the type registry; a new public field
// needs its own line here. Enum fields also list the text for each value, which has to be extended
// along with the enum.
RK_REGISTER_COMPONENT(rk::ParticleSystem, [](rk::TypeBuilder<rk::ParticleSystem>& t) {
  using P = rk::ParticleSystem;
  t.Field("duration", &P::duration);
  t.Field("looping", &P::looping);
  t.Field("playOnAwake", &P::playOnAwake);
  t.Field("startLifetime", &P::startLifetime);
  t.Field("startSpeed", &P::startSpeed);
  t.Field("startSize", &P::startSize);
  t.Field("startRotation", &P::startRotation);
  t.Field("startColor", &P::startColor);
  t.Field("startColorMax", &P::startColorMax);
  t.Field("randomStartColor", &P::randomStartColor);
  t.Field("gravityModifier", &P::gravityModifier);
  t.Field("simulationSpace", &P::simulationSpace,
          {{"Local", rk::SimulationSpace::Local}, {"World", rk::SimulationSpace::World}});
  t.Field("maxParticles", &P::maxParticles);
  t.Field("emissionRate", &P::emissionRate);
  t.Field("bursts", &P::bursts);
  t.Field("shape", &P::shape,
          {{"Circle", rk::ParticleShape::Circle},
           {"Cone", rk::ParticleShape::Cone},
           {"Edge", rk::ParticleShape::Edge}});
  t.Field("shapeRadius", &P::shapeRadius);
  t.Field("shapeAngle", &P::shapeAngle);
  t.Field("emitFromEdge", &P::emitFromEdge);
  t.Field("sizeOverLifetime", &P::sizeOverLifetime);
  t.Field("colorOverLifetime", &P::colorOverLifetime);
  t.Field("drag", &P::drag);
  t.Field("collisionEnabled", &P::collisionEnabled);
  t.Field("collisionMask", &P::collisionMask);
  t.Field("maxCollisionShapes", &P::maxCollisionShapes);
  t.Field("bounce", &P::bounce);
  t.Field("lifetimeLoss", &P::lifetimeLoss);
  t.Field("collisionRadiusScale", &P::collisionRadiusScale);
  t.Field("sendCollisionMessages", &P::sendCollisionMessages);
  t.Field("stopAction", &P::stopAction,
          {{"None", rk::StopAction::None},
           {"Disable", rk::StopAction::Disable},
           {"Destroy", rk::StopAction::Destroy}});
  t.Field("sprite", &P::sprite);
  t.Field("stretch", &P::stretch);
  t.Field("glow", &P::glow);
  t.Field("glowAlpha", &P::glowAlpha);
  t.Field("sortOrder", &P::sortOrder);
  t.Operation("Play", &P::Play);
  t.Operation("Stop", &P::Stop);
  t.Operation("Pause", &P::Pause);
  t.Operation("Clear", &P::Clear);
  t.Operation("Emit", &P::Emit);
  t.Operation("PlayAll", &P::PlayAll);
  t.Operation("StopAll", &P::StopAll);
});
