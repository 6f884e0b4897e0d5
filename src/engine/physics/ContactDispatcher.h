// Hands a step's physics events to components. Every recorded pair goes to both sides (the
// collider's object and, when the collider sits on a child, its body's object), in recorded
// order, side a before side b. Which sides take part is settled before the first callback:
// a side that was inactive or destroyed when the pass began hears nothing, and a side that
// an earlier callback of this pass deactivated or destroyed is still called.
//
// Ends: a partner that leaves the world (deactivated, collider removed) reports End to the
// side still in play at the next pass; a partner destroyed and removed before that pass
// reports nothing (its collider no longer exists to be named). Stay events carry the point
// and relative velocity of the pair's Begin.
#pragma once

#include <vector>

#include "engine/physics/PhysicsEvent.h"

namespace rk {

class ContactDispatcher {
 public:
  ContactDispatcher();
  ~ContactDispatcher();
  ContactDispatcher(const ContactDispatcher&) = delete;
  ContactDispatcher& operator=(const ContactDispatcher&) = delete;

  void Dispatch(const std::vector<PhysicsEvent>& events);
  // One event with its sides settled (defined with the dispatch code).
  struct Record;

 private:
  // Kept between passes so a steady step does not allocate.
  std::vector<Record> records_;
};

}  // namespace rk
