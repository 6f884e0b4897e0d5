/*
 * Steers an object back to its anchor with a few methods that book their own next run by name
 * through Schedule. RotateToAnchorPosition turns the object and works out power, FixedUpdate
 * applies that power as a force on each physics step, and Flame reads it to decide whether and how
 * often to show exhaust. Start has to call RotateToAnchorPosition before Flame, because it fills
 * in player and Flame gives up when player is empty. A method that returns without calling
 * Schedule ends its own loop.
 */
#include "game/ai/TryToMaintainPosition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Health.h"
#include "game/components/InstanceRing.h"
#include "game/components/Utils.h"

namespace rk::game {

namespace {

// The thrust formula subtracts this distance, so thrust fades to zero towards the edge of the hold
// circle instead of at the anchor itself.
constexpr float kHoldDistance = 0.5f;
// Speed in any direction counts, so an object knocked away faster than this gets no thrust until
// it has slowed down.
constexpr float kMaxSpeedForThrust = 10.0f;

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

// std::fmod keeps the sign of its input, hence the correction: 370 gives 10, and -30 stays -30
// until 360 is added to make 330.
float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0.0f ? a + 360.0f : a;
}

}  // namespace

void TryToMaintainPosition::Start() {
  // The configured power becomes the upper limit, and power itself turns into the current thrust,
  // zero until the first steering pass. The order of these two lines matters.
  startPower = power;
  power = 0.0f;
  startPosition = anchorPosition = transform().position();
  if (SceneObject* flame = flamePrefab.get()) {
    // Enough flames for one particle lifetime at the shortest flame delay (0.2 s).
    const ParticleSystem* emitter = flame->FindInChildren<ParticleSystem>(true);
    const float lifetime = emitter != nullptr ? emitter->StartLifetimeMax() : 0.0f;
    // The cast drops the fraction: a lifetime of 1.5 s gives 7 slots, and 20 s would give 100 but
    // is held at 64.
    flameInstanceMax = std::min(64, static_cast<int>(lifetime * 5.0f));
  }
  // Remembers that a base was assigned at all, so that DependentGone can tell a lost base from one
  // that never existed.
  hasDependentObject = !dependentPrefab.empty();
  if (wiggleRadiusAroundStart > 0.0f) Wiggle();
  RotateToAnchorPosition();
  Flame();
  DependentDestruction();
}

void TryToMaintainPosition::Wiggle() {
  const Vec2 offset = game().random().InsideUnitCircle() * wiggleRadiusAroundStart;
  // The offset is taken from startPosition, not from the previous anchor, so repeated wiggles
  // cannot add up and carry the object beyond the radius.
  anchorPosition = Vec3{startPosition.x + offset.x, startPosition.y + offset.y, 0.0f};
  Schedule("Wiggle", game().random().Range(5.0f, 10.0f));
}

void TryToMaintainPosition::RotateToAnchorPosition() {
  SceneObject* p = FindWithTag("Player");
  player = p != nullptr ? p->ref() : Ref<SceneObject>();
  // Leaves without booking another run, so steering ends here unless something else calls this
  // method again.
  if (p == nullptr || DependentGone()) return;
  const Vec2 self = Flat(transform().position());
  distanceToPlayer = Distance(self, Flat(p->transform().position()));
  const Vec2 toAnchor = Flat(anchorPosition) - self;
  distanceToAnchorPosition = Length(toAnchor);
  directionToAnchor = Utils::UnitVector(toAnchor);
  if (distanceToAnchorPosition > kHoldDistance) {
    anchorPositionAngle = std::atan2(directionToAnchor.y, directionToAnchor.x) * (180.0f / kPi);
    const float current = transform().rotation();
    rotationF += 1.0f;
    // Both headings as the engine reports them, in [0, 360): a heading just above 0 and an
    // anchor just below 360 read as far apart, and the thrust waits until the turn is done.
    anchorPositionAngleDifference = std::fabs(Wrap360(anchorPositionAngle) - Wrap360(current));
    // rotationF gains 1 per pass, which eases the turn in, and this cap slows it near the goal. At
    // 10 degrees off the cap is 30; with a frame time of 0.02 s and rotationSpeed 1 the step is
    // then at most 0.02 * 5 * 30 = 3 degrees.
    rotationF = std::min(rotationF, std::min(90.0f, anchorPositionAngleDifference + 20.0f));
    const float step = game().time().deltaTime() * 5.0f * rotationF * rotationSpeed;
    transform().SetRotation(TurnTowards(current, anchorPositionAngle, step));
    // With startPower 10 and 2.5 units to go, an aligned object gets 10 / 5 * 2 = 4, and one 45
    // degrees off gets 10 / 50 * 2 = 0.4. When aligned, full thrust is reached at 5.5 units. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow.
    power = std::clamp(startPower / (anchorPositionAngleDifference + 5.0f) *
                           (distanceToAnchorPosition - kHoldDistance),
                       0.0f, std::max(0.0f, startPower));
  }
  Schedule("RotateToAnchorPosition", distanceToPlayer > 30.0f ? 0.5f : 0.05f);
}

void TryToMaintainPosition::FixedUpdate() {
  Body* body = object().Get<Body>();
  if (body == nullptr) return;
  // The force acts along the object's own x axis, so it only brings the object home once the nose
  // points at the anchor.
  if (Length(body->Velocity()) < kMaxSpeedForThrust) body->AddForceLocal({power, 0.0f});
}

void TryToMaintainPosition::Flame() {
  if (!player) return;
  if (DependentGone()) {
    // Steering stops without touching power when the base is lost, so this line is what ends the
    // thrust.
    power = 0.0f;
    return;
  }
  if (distanceToPlayer >= 40.0f) {
    Schedule("Flame", 2.0f);
    return;
  }
  if (power >= 0.2f && game().quality().level() >= 2 && flamePrefab) {
    const Vec2 o = Rotate(Vec2{flameOffsetX, flameOffsetY}, transform().rotation());
    InstanceRing ring(flameInstanceMax, flameInstanceI, flameInstanceJ, flameInstanceList);
    const int before = flameInstanceI;
    ring.PlayEffect(*this, flamePrefab, transform().position() + Vec3{o.x, o.y, 0.0f}, true);
    // A changed flameInstanceI is taken to mean that the ring appended a new flame; otherwise
    // flameInstance keeps its earlier reference.
    if (flameInstanceI != before && !flameInstanceList.empty()) {
      flameInstance = flameInstanceList.back();
    }
  }
  // 0.2 s at full thrust, 1.2 s at none; a template without thrust never flames and checks
  // at the slow rate.
  const float share = startPower > 0.0f ? std::clamp(power / startPower, 0.0f, 1.0f) : 0.0f;
  // Half thrust gives a share of 0.5 and a delay of 0.7 s.
  Schedule("Flame", 1.2f - share);
}

void TryToMaintainPosition::DependentDestruction() {
  if (DependentGone()) {
    if (Health* h = Health::Of(object())) h->AdjustHealth(-999.0f, nullptr, false);
  }
  // Booked again in every case, so an object that survives one hit is hit again on the next pass.
  Schedule("DependentDestruction", game().random().Range(0.5f, 1.0f));
}

// The operation names are the same strings the methods pass to Schedule, so a rename has to change
// both. player is not listed; each steering pass looks it up again.
RK_REGISTER_COMPONENT(TryToMaintainPosition, [](TypeBuilder<TryToMaintainPosition>& t) {
  t.Field("power", &TryToMaintainPosition::power);
  t.Field("rotationSpeed", &TryToMaintainPosition::rotationSpeed);
  t.Field("wiggleRadiusAroundStart", &TryToMaintainPosition::wiggleRadiusAroundStart);
  t.Field("dependentPrefab", &TryToMaintainPosition::dependentPrefab);
  t.Field("flamePrefab", &TryToMaintainPosition::flamePrefab);
  t.Field("flameOffsetX", &TryToMaintainPosition::flameOffsetX);
  t.Field("flameOffsetY", &TryToMaintainPosition::flameOffsetY);
  t.Field("startPosition", &TryToMaintainPosition::startPosition);
  t.Field("anchorPosition", &TryToMaintainPosition::anchorPosition);
  t.Field("startPower", &TryToMaintainPosition::startPower);
  t.Field("distanceToPlayer", &TryToMaintainPosition::distanceToPlayer);
  t.Field("distanceToAnchorPosition", &TryToMaintainPosition::distanceToAnchorPosition);
  t.Field("anchorPositionAngleDifference", &TryToMaintainPosition::anchorPositionAngleDifference);
  t.Field("rotationF", &TryToMaintainPosition::rotationF);
  t.Field("hasDependentObject", &TryToMaintainPosition::hasDependentObject);
  t.Field("flameInstanceMax", &TryToMaintainPosition::flameInstanceMax);
  t.Field("flameInstanceI", &TryToMaintainPosition::flameInstanceI);
  t.Field("flameInstanceJ", &TryToMaintainPosition::flameInstanceJ);
  t.Field("flameInstanceList", &TryToMaintainPosition::flameInstanceList);
  t.Operation("Wiggle", &TryToMaintainPosition::Wiggle);
  t.Operation("RotateToAnchorPosition", &TryToMaintainPosition::RotateToAnchorPosition);
  t.Operation("Flame", &TryToMaintainPosition::Flame);
  t.Operation("DependentDestruction", &TryToMaintainPosition::DependentDestruction);
});

}  // namespace rk::game
