/*
 * Gives each ad event kind a fixed lower-case phrase; a value outside the enumeration falls
 * through to "?".
 */
#include "platform/AdEvent.h"

namespace rk {

const char* ToString(AdEvent::Kind kind) {
  switch (kind) {
    case AdEvent::Kind::Loaded:
      return "loaded";
    case AdEvent::Kind::FailedToLoad:
      return "failed to load";
    case AdEvent::Kind::Opened:
      return "opened";
    case AdEvent::Kind::Closed:
      return "closed";
    case AdEvent::Kind::RewardEarned:
      return "reward earned";
  }
  return "?";
}

}  // namespace rk
