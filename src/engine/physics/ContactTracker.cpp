/*
 * Folds Box2D's fixture contacts into one entry per pair of shapes and queues events from it.
 * BeginContact and EndContact count touching fixture pairs, and only the first and last of them
 * produce Begin and End. Ends caused by a shape rebuild leave the entry held, so that a renewed
 * touch passes silently. AfterStep then settles the entries still held and queues the stays.
 * Queued events keep raw shape and joint pointers, so Forget must run before such an object goes
 * away.
 */
#include "engine/physics/ContactTracker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsShape.h"

namespace rk {

namespace {

PhysicsShape* ShapeOf(b2Fixture* f) {
  return reinterpret_cast<PhysicsShape*>(f->GetUserData().pointer);
}

}  // namespace

// Orders the ids so that both fixture orders find the same entry: shapes 7 and 3 give {3, 7}
// either way.
ContactTracker::Key ContactTracker::KeyOf(const PhysicsShape* a, const PhysicsShape* b) {
  return a->Id() < b->Id() ? Key{a->Id(), b->Id()} : Key{b->Id(), a->Id()};
}

std::vector<ContactTracker::Entry>::iterator ContactTracker::LowerBound(const Key& key) {
  return std::lower_bound(pairs_.begin(), pairs_.end(), key,
                          [](const Entry& e, const Key& k) { return e.key < k; });
}

// Overrides Box2D's default filter, so the fixtures' category, mask and group bits are not
// consulted here. Without a matrix or a shape on both sides, the contact is allowed.
bool ContactTracker::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const PhysicsShape* a = ShapeOf(fa);
  const PhysicsShape* b = ShapeOf(fb);
  if (a == nullptr || b == nullptr || matrix_ == nullptr) return true;
  return matrix_->Collide(a->Layer(), b->Layer());
}

void ContactTracker::BeginContact(b2Contact* contact) {
  PhysicsShape* a = ShapeOf(contact->GetFixtureA());
  PhysicsShape* b = ShapeOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr || a == b) return;
  const Key key = KeyOf(a, b);
  auto it = LowerBound(key);
  // Inserting at the lower bound keeps the table sorted, which the binary search depends on.
  if (it == pairs_.end() || it->key != key) it = pairs_.insert(it, Entry{key, Pair{}});
  Pair& pair = it->pair;
  // Further fixture pairs of the same two shapes only raise the count. A collider whose two
  // fixtures both touch the ground reports one Begin.
  if (pair.touching++ > 0) return;
  if (pair.held) {
    // The same pair touched before a rebuild of one side: it never stopped touching.
    pair.held = false;
    return;
  }
  pair.a = a;
  pair.b = b;
  pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  b2Body* ba = contact->GetFixtureA()->GetBody();
  b2Body* bb = contact->GetFixtureB()->GetBody();
  if (!pair.trigger && contact->GetManifold()->pointCount > 0) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    b2Vec2 p = wm.points[0];
    // With two manifold points, the contact is reported at their midpoint.
    if (contact->GetManifold()->pointCount > 1) p = 0.5f * (wm.points[0] + wm.points[1]);
    pair.point = p;
    pair.relativeVelocity =
        bb->GetLinearVelocityFromWorldPoint(p) - ba->GetLinearVelocityFromWorldPoint(p);
  } else {
    // Sensors have no manifold points, so the midpoint of the two centres of mass stands in, and
    // the velocities leave out spin.
    pair.point = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
    pair.relativeVelocity = bb->GetLinearVelocity() - ba->GetLinearVelocity();
  }
  Record(pair.trigger ? PhysicsEventKind::TriggerBegin : PhysicsEventKind::ContactBegin, pair);
}

void ContactTracker::EndContact(b2Contact* contact) {
  PhysicsShape* a = ShapeOf(contact->GetFixtureA());
  PhysicsShape* b = ShapeOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr || a == b) return;
  const Key key = KeyOf(a, b);
  auto it = LowerBound(key);
  // An End without a counted touch, for instance after Forget dropped the pair, is ignored so that
  // the count cannot go below zero.
  if (it == pairs_.end() || it->key != key || it->pair.touching == 0) return;
  Pair& pair = it->pair;
  if (--pair.touching > 0) return;
  if (rebuilding_ != nullptr && (pair.a == rebuilding_ || pair.b == rebuilding_)) {
    pair.held = true;
    return;
  }
  Record(pair.trigger ? PhysicsEventKind::TriggerEnd : PhysicsEventKind::ContactEnd, pair);
  // Erased only after Record has copied the values, because pair refers into this entry.
  pairs_.erase(it);
}

void ContactTracker::SayGoodbye(b2Joint* joint) {
  auto* owner = reinterpret_cast<PhysicsJoint*>(joint->GetUserData().pointer);
  // The owner is changed only if it still refers to this joint. Clearing the pointer keeps it from
  // using a joint that Box2D is destroying.
  if (owner != nullptr && owner->joint_ == joint) {
    owner->joint_ = nullptr;
    owner->dirty_ = true;
  }
}

// Compacts the table in place with a read index r and a write index w, which preserves the sorted
// order. If the middle one of three entries has ended, the third moves to slot 1 and the size
// becomes 2. A pair that began during this step can get its Stay right after its Begin.
void ContactTracker::AfterStep() {
  std::size_t w = 0;
  for (std::size_t r = 0; r < pairs_.size(); ++r) {
    const Pair& pair = pairs_[r].pair;
    if (pair.touching == 0) {
      if (pair.held) {
        Record(pair.trigger ? PhysicsEventKind::TriggerEnd : PhysicsEventKind::ContactEnd, pair);
      }
      continue;
    }
    if (pair.a->reportStay || pair.b->reportStay) {
      Record(pair.trigger ? PhysicsEventKind::TriggerStay : PhysicsEventKind::ContactStay, pair);
    }
    if (w != r) pairs_[w] = pairs_[r];
    ++w;
  }
  pairs_.resize(w);
}

void ContactTracker::AddJointBreak(PhysicsJoint* joint) {
  PhysicsEvent e;
  e.kind = PhysicsEventKind::JointBreak;
  e.joint = joint;
  events_.push_back(e);
}

void ContactTracker::Record(PhysicsEventKind kind, const Pair& pair) {
  PhysicsEvent e;
  e.kind = kind;
  e.a = pair.a;
  e.b = pair.b;
  e.point = pair.point;
  e.relativeVelocity = pair.relativeVelocity;
  events_.push_back(e);
}

void ContactTracker::Forget(const PhysicsShape* shape) {
  std::erase_if(events_, [shape](const PhysicsEvent& e) { return e.a == shape || e.b == shape; });
  std::erase_if(pairs_, [shape](const Entry& e) { return e.pair.a == shape || e.pair.b == shape; });
  if (rebuilding_ == shape) rebuilding_ = nullptr;
}

void ContactTracker::Forget(const PhysicsJoint* joint) {
  std::erase_if(events_, [joint](const PhysicsEvent& e) { return e.joint == joint; });
}

}  // namespace rk
