/*
 * Two timers and two physics callbacks share the distance and direction to the rocket. After Start
 * only RotateToTarget refreshes them, so SpawnLeg, FixedUpdate and OnTriggerStay work with values
 * that can be about 0.1 s old near the rocket and 1 s old far from it. Both timers stop for good
 * once the rocket's reference is empty.
 */
#include "game/creatures/BlackPhantom.h"

#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/components/Utils.h"

namespace rk::game {

namespace {

// Imprints are left and bodies are pulled only while the rocket is closer than this.
constexpr float kNearDistance = 30.0f;
// Within this distance direction and rotation are updated every 0.1 s; beyond it only the distance
// is, once a second, and the last direction stays in use.
constexpr float kTurnDistance = 40.0f;

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

// The imprint places in the phantom's own frame (x forward), cycled 1, 2, 3.
constexpr Vec2 kLegPlaces[3] = {{-2.0f, 2.5f}, {-2.0f, -2.5f}, {3.0f, 0.0f}};

}  // namespace

// The root applies only above mass 1, where both forms meet, so lighter bodies are pulled in plain
// proportion to mass. Pull 10, mass 4 and distance 25 give 10 * 2 / 5 = 4.
float BlackPhantom::PullStrength(float gravitationalPull, float mass, float distance) {
  const float m = mass > 1.0f ? std::sqrt(mass) : mass;
  // A distance of 0.25 gives r = 0.5, which the next step turns into about 200.5. At distance 0
  // the small constant keeps the division finite and the pull close to zero.
  float r = std::sqrt(distance);
  // Near the centre the pull fades instead of growing without bound.
  if (r < 1.0f) r = r + 50.0f / (r * r + 1e-6f);
  return gravitationalPull * m / r;
}

void BlackPhantom::Start() {
  Schedule("RotateToTarget", 1.0f);
  Schedule("SpawnLeg", 0.2f);
  if (SceneObject* p = FindWithTag("Player")) {
    player = p->ref();
    distanceToPlayer = Distance(Flat(transform().position()), Flat(p->transform().position()));
  }
  // FixedUpdate pushes with this copy, so changing chaseSpeed after the start has no effect on the
  // chase.
  speed = chaseSpeed;
}

void BlackPhantom::SpawnLeg() {
  if (!player) return;
  if (distanceToPlayer >= kNearDistance) {
    // Waits at a slower pace without advancing legNumber, so the cycle continues where it stopped.
    Schedule("SpawnLeg", 1.0f);
    return;
  }
  // legNumber counts from 1, so it must be at least 1 for a valid index.
  const Vec2 place = kLegPlaces[(legNumber - 1) % 3];
  fixedX = place.x;
  fixedY = place.y;
  Random& random = game().random();
  Vec2 offset = Rotate(place, transform().rotation());
  // Added after the rotation, so the wobble runs along the world axes while the place itself turns
  // with the phantom.
  offset += Vec2{random.Range(-legWobbleFactor, legWobbleFactor),
                 random.Range(-legWobbleFactor, legWobbleFactor)};
  if (legPrefab) {
    const Vec3 at = transform().position() + Vec3{offset.x, offset.y, 0.0f};
    SceneObject* leg = Instantiate(legPrefab, at, transform().rotation());
    legInstance = leg != nullptr ? leg->ref() : Ref<SceneObject>();
  }
  // Steps 1 to 2, 2 to 3, and 3 back to 1, since 3 % 3 + 1 is 1.
  legNumber = legNumber % 3 + 1;
  Schedule("SpawnLeg", 0.2f);
}

void BlackPhantom::RotateToTarget() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  distanceToPlayer = Distance(Flat(transform().position()), Flat(p->transform().position()));
  if (distanceToPlayer < kTurnDistance) {
    directionVectorNormalized =
        Utils::UnitVector(p->transform().position() - transform().position());
    const float target =
        std::atan2(directionVectorNormalized.y, directionVectorNormalized.x) * 180.0f / kPi;
    const float step = game().time().deltaTime() * 100.0f * rotationSpeed;
    transform().SetRotation(TurnTowards(transform().rotation(), target, step));
    Schedule("RotateToTarget", 0.1f);
  } else {
    Schedule("RotateToTarget", 1.0f);
  }
}

// Pushes only between the two distances, both excluded. Closer in the push stops, but the velocity
// already gained is left alone.
void BlackPhantom::FixedUpdate() {
  if (!(distanceToPlayer > stationaryAttackDistance &&
        distanceToPlayer < playerAttractionDistance)) {
    return;
  }
  if (Body* body = object().Get<Body>()) body->AddForce(Flat(directionVectorNormalized) * speed);
}

void BlackPhantom::OnTriggerStay(Collider& other) {
  if (!(distanceToPlayer < kNearDistance)) return;
  if (other.object().CompareTag("Bullet")) return;
  Body* attached = other.attachedBody();
  if (attached == nullptr) return;
  SceneObject& o = other.object();
  if (!o.InLoadedScene()) return;
  // The collider's own object must carry a body. A collider on a child of a body is skipped, so a
  // body built from several child colliders is not pulled once for each.
  const Body* own = o.Get<Body>();
  if (own == nullptr || own->Mass() <= 0.001f) return;
  if (&attached->object() == &object()) return;  // its own body
  const Vec3 line = o.transform().position() - transform().position();
  const Vec3 u = Utils::UnitVector(line);
  const float distance = Length(Flat(line));
  const float pull = PullStrength(gravitationalPull, attached->Mass(), distance);
  // u points from the phantom to the other body, so the minus sign turns a positive pull inwards.
  // At the very centre u is zero and no force results.
  attached->AddForce(Flat(u) * -pull);
}

RK_REGISTER_COMPONENT(BlackPhantom, [](TypeBuilder<BlackPhantom>& t) {
  t.Field("legPrefab", &BlackPhantom::legPrefab);
  t.Field("legWobbleFactor", &BlackPhantom::legWobbleFactor);
  t.Field("chaseSpeed", &BlackPhantom::chaseSpeed);
  t.Field("rotationSpeed", &BlackPhantom::rotationSpeed);
  t.Field("playerAttractionDistance", &BlackPhantom::playerAttractionDistance);
  t.Field("stationaryAttackDistance", &BlackPhantom::stationaryAttackDistance);
  t.Field("gravitationalPull", &BlackPhantom::gravitationalPull);
  t.Field("distanceToPlayer", &BlackPhantom::distanceToPlayer);
  t.Field("speed", &BlackPhantom::speed);
  t.Field("legNumber", &BlackPhantom::legNumber);
  t.Field("directionVectorNormalized", &BlackPhantom::directionVectorNormalized);
  t.Operation("SpawnLeg", &BlackPhantom::SpawnLeg);
  t.Operation("RotateToTarget", &BlackPhantom::RotateToTarget);
});

}  // namespace rk::game
