/*
 * Turns recorded physics events into component callbacks in two passes. The first resolves each
 * event's shapes or joint into a Record, drops events that nobody can hear and fixes which sides
 * are live. The second walks the records in order and runs the callbacks. A contact or trigger
 * goes through Deliver once per side, with the velocity reversed for side b, while a joint break
 * notifies the joint's object and then removes the joint. A callback may start another Dispatch,
 * because each pass works on a buffer moved out of the member.
 */
#include "engine/physics/ContactDispatcher.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsShape.h"

namespace rk {

namespace {

// Snapshot of one side, taken before the callbacks. Deliver trusts live as stored here and does
// not look at the object's state again.
struct Side {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;      // the collider's object
  SceneObject* bodyObject = nullptr;  // its body's object when that is another object
  Body* body = nullptr;
  bool live = false;
};

}  // namespace

struct ContactDispatcher::Record {
  PhysicsEventKind kind;
  Side a, b;
  Vec2 point;
  Vec2 relativeVelocity;  // b's point velocity minus a's
  Joint* joint = nullptr;
};

namespace {

using Record = ContactDispatcher::Record;

bool Usable(const SceneObject& o) {
  return o.ActiveInHierarchy() && !o.IsDestroyed();
}

Side SideOf(PhysicsShape* shape) {
  Side s;
  if (shape == nullptr || shape->owner == nullptr) return s;
  s.collider = shape->owner;
  s.object = &s.collider->object();
  s.body = s.collider->attachedBody();
  // Set only when the Body sits on another object. If collider and Body share an object, leaving
  // this null keeps its components from being called twice for one event.
  if (s.body != nullptr && &s.body->object() != s.object) s.bodyObject = &s.body->object();
  s.live = Usable(*s.object) && !s.collider->destroyed();
  return s;
}

Callback CallbackOf(PhysicsEventKind k);

// Cheap first test on callback flags alone. It ignores whether the object is active or destroyed,
// so a true result still has to pass Listens.
bool MayListen(const PhysicsShape* shape, Callback cb) {
  if (shape == nullptr || shape->owner == nullptr) return false;
  if (shape->owner->object().callbacks() & cb) return true;
  const Body* body = shape->owner->attachedBody();
  return body != nullptr && (body->object().callbacks() & cb) != 0;
}

bool Listens(const Side& s, Callback cb) {
  return s.live && ((s.object->callbacks() & cb) != 0 ||
                    (s.bodyObject != nullptr && (s.bodyObject->callbacks() & cb) != 0));
}

Callback CallbackOf(PhysicsEventKind k) {
  switch (k) {
    case PhysicsEventKind::ContactBegin:
      return kOnContactBegin;
    case PhysicsEventKind::ContactStay:
      return kOnContactStay;
    case PhysicsEventKind::ContactEnd:
      return kOnContactEnd;
    case PhysicsEventKind::TriggerBegin:
      return kOnTriggerBegin;
    case PhysicsEventKind::TriggerStay:
      return kOnTriggerStay;
    case PhysicsEventKind::TriggerEnd:
      return kOnTriggerEnd;
    case PhysicsEventKind::JointBreak:
      break;
  }
  return kOnJointBreak;
}

void Call(SceneObject& target, PhysicsEventKind kind, const Contact& contact, Collider& other) {
  const Callback cb = CallbackOf(kind);
  target.ForEachWith(cb, [&](Component& c) {
    switch (kind) {
      case PhysicsEventKind::ContactBegin:
        c.OnContactBegin(contact);
        break;
      case PhysicsEventKind::ContactStay:
        c.OnContactStay(contact);
        break;
      case PhysicsEventKind::ContactEnd:
        c.OnContactEnd(contact);
        break;
      case PhysicsEventKind::TriggerBegin:
        c.OnTriggerBegin(other);
        break;
      case PhysicsEventKind::TriggerStay:
        c.OnTriggerStay(other);
        break;
      case PhysicsEventKind::TriggerEnd:
        c.OnTriggerEnd(other);
        break;
      case PhysicsEventKind::JointBreak:
        break;
    }
  });
}

// Builds the contact as self sees it, then calls the collider's object before the body's object.
// The caller supplies the velocity already signed for self.
void Deliver(const Record& r, const Side& self, const Side& other, Vec2 relativeVelocity) {
  if (!self.live) return;
  Contact contact;
  contact.collider = self.collider;
  contact.otherCollider = other.collider;
  contact.otherObject = other.object;
  contact.body = self.body;
  contact.otherBody = other.body;
  contact.point = r.point;
  contact.relativeVelocity = relativeVelocity;
  Call(*self.object, r.kind, contact, *other.collider);
  if (self.bodyObject != nullptr) Call(*self.bodyObject, r.kind, contact, *other.collider);
}

}  // namespace

ContactDispatcher::ContactDispatcher() = default;
ContactDispatcher::~ContactDispatcher() = default;

void ContactDispatcher::Dispatch(const std::vector<PhysicsEvent>& events) {
  // Settle every side before any callback runs, so callbacks cannot change who hears. The
  // buffer is taken for the pass (moving keeps its storage), so a nested pass is safe.
  std::vector<Record> records = std::move(records_);
  // A moved-from vector has no guaranteed contents, so it is emptied before use.
  records.clear();
  records.reserve(events.size());
  for (const PhysicsEvent& e : events) {
    Record r;
    r.kind = e.kind;
    if (e.kind == PhysicsEventKind::JointBreak) {
      if (e.joint == nullptr || e.joint->owner == nullptr || e.joint->owner->destroyed()) continue;
      r.joint = e.joint->owner;
      records.push_back(r);
      continue;
    }
    // Most pairs stay for many steps and nobody listens: skip those first, cheaply.
    const Callback cb = CallbackOf(e.kind);
    // One listening side is enough to keep the event, since a Record serves both sides.
    if (!MayListen(e.a, cb) && !MayListen(e.b, cb)) continue;
    r.a = SideOf(e.a);
    r.b = SideOf(e.b);
    if (r.a.collider == nullptr || r.b.collider == nullptr) continue;
    // Repeats the listener test with liveness included: if the only listener is inactive, no
    // record is made.
    if (!Listens(r.a, cb) && !Listens(r.b, cb)) continue;
    r.point = {e.point.x, e.point.y};
    r.relativeVelocity = {e.relativeVelocity.x, e.relativeVelocity.y};
    records.push_back(r);
  }
  for (const Record& r : records) {
    if (r.joint != nullptr) {
      // The broken joint is reported to its object, then removed from it.
      SceneObject& obj = r.joint->object();
      if (!obj.IsDestroyed()) {
        obj.ForEachWith(kOnJointBreak, [&](Component& c) { c.OnJointBreak(*r.joint); });
      }
      // The callback may already have removed the joint, so it is checked again. Removal also
      // happens when the object was destroyed and the callback was skipped.
      if (!r.joint->destroyed()) obj.RemoveComponent(*r.joint);
      continue;
    }
    Deliver(r, r.a, r.b, r.relativeVelocity);
    // The stored velocity is b minus a, so b needs the opposite sign. With a moving at (3, 0) and
    // b at rest, a receives (-3, 0) and b receives (3, 0).
    Deliver(r, r.b, r.a, -r.relativeVelocity);
  }
  records.clear();
  // Hands the grown storage back for the next pass, replacing whatever buffer a nested pass left
  // there.
  records_ = std::move(records);
}

}  // namespace rk
