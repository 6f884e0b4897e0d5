#pragma once
// Particle emitter: emission rate and bursts, lifetime, speed, size and colour (ranges and
// over-lifetime keys), circle/cone/edge shapes, gravity modifier, local or world simulation,
// max particles, collision with physics layers reporting OnParticleHit with the particle's
// velocity, and a stop action once it has finished. Simulated in the late frame in game
// time, in sub-steps no longer than the quality level's largest particle step.
#include <string>
#include <vector>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/render/AffineOps.h"
#include "engine/render/ParticleHit.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteLibrary.h"

namespace rk {

enum class ParticleShape { Circle, Cone, Edge };
enum class SimulationSpace { Local, World };
enum class StopAction { None, Disable, Destroy };

class ParticleSystem : public Component, public Renderable {
 public:
  // Main module.
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;   // plays when enabled
  Vec2 startLifetime{1, 1};  // uniform range [x, y]
  Vec2 startSpeed{5, 5};
  Vec2 startSize{0.1f, 0.1f};
  Vec2 startRotation{0, 0};  // degrees
  Color startColor{1, 1, 1, 1};
  Color startColorMax{1, 1, 1, 1};
  bool randomStartColor = false;  // blend startColor..startColorMax per particle
  float gravityModifier = 0.0f;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  // Emission.
  float emissionRate = 10.0f;  // per second
  std::vector<Vec2> bursts;    // (time in the cycle, count)
  // Shape.
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.0f;
  float shapeAngle = 25.0f;   // cone half angle in degrees
  bool emitFromEdge = false;  // circle: from its rim only
  // Over lifetime.
  std::vector<float> sizeOverLifetime;
  std::vector<Color> colorOverLifetime;
  float drag = 0.0f;  // velocity loss per second (fraction)
  // Collision.
  bool collisionEnabled = false;
  int collisionMask = -1;        // physics layers the particles hit
  int maxCollisionShapes = 256;  // distinct colliders considered per step
  float bounce = 0.5f;
  float lifetimeLoss = 0.0f;  // fraction of the lifetime lost per hit (1 kills)
  float collisionRadiusScale = 0.5f;
  bool sendCollisionMessages = true;
  StopAction stopAction = StopAction::None;
  // Drawing.
  SpriteName sprite;     // empty: small round dot
  float stretch = 0.0f;  // extra length along the velocity, in seconds of travel
  // Additive halo behind each particle, reaching `glow` times its size beyond it at
  // `glowAlpha` of its alpha (0: none); the quality level scales it.
  float glow = 0.0f;
  float glowAlpha = 0.3f;

  void OnEnable() override;
  void OnDisable() override;

  // Play on a stopped emitter restarts it; on a running one it keeps running.
  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  void Pause();
  void Clear();
  void Emit(int count);
  void PlayAll();  // this emitter and every emitter among its children
  void StopAll();
  bool IsPlaying() const { return emitting_ && !paused_; }
  bool IsPaused() const { return paused_; }
  // Not emitting, not paused and no particle left alive.
  bool IsStopped() const { return !emitting_ && !paused_ && particles_.empty(); }
  bool IsEmitting() const { return emitting_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  float StartLifetimeMax() const { return std::max(startLifetime.x, startLifetime.y); }

  // Advances by `dt` seconds of game time in sub-steps of at most `maxStep`.
  void Simulate(float dt, float maxStep);

  // Renderable
  void Draw(DrawContext& ctx) override;
  bool WorldBounds(Vec2* min, Vec2* max) const override;
  int SortOrder() const override { return sortOrder; }
  int sortOrder = 0;

  struct Particle {
    Vec2 position;  // in world or emitter space, as simulated
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    float rotation = 0;
    Color color;
  };
  const std::vector<Particle>& Particles() const { return particles_; }

 private:
  HeldSprite heldSprite_;
  void Step(float dt);
  void Spawn(int count, float blend);
  void Collide(float dt, std::vector<Vec2>& previous);
  void Dispatch(std::vector<std::pair<Ref<SceneObject>, ParticleHit>>& hits);
  void FinishIfDone();
  Affine2 EmitterMatrix() const;

  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool paused_ = false;
  bool ranOnce_ = false;  // stop action only after having played
  float time_ = 0;        // time in the current cycle
  float emitCarry_ = 0;
  Affine2 lastMatrix_;
  Affine2 stepMatrix_;
  bool haveLastMatrix_ = false;
};

}  // namespace rk
