/*
 * Translates SDL events into the engine's InputEvent list. Each call to Translate looks at one SDL
 * event and appends whatever it means, which may be nothing, one event or several. Between calls
 * the translator remembers which finger has which pointer id, which controllers are open and the
 * last direction pad values. Mouse events that SDL makes from touches, and touches it makes from
 * the mouse, are dropped so that one action is not reported twice.
 */
#include "engine/input/SdlEventTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace rk {

SdlEventTranslator::~SdlEventTranslator() {
  // The translator owns the controllers it opened and closes those still connected.
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

float SdlEventTranslator::StickValue(std::int16_t raw, float deadZone, float sensitivity) {
  // The raw range is not symmetric: -32768 / 32767 lies slightly below -1, so it is limited here.
  const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
  // The upper limit of 0.9 keeps the divisor 1 - zone below from reaching zero.
  const float zone = std::clamp(deadZone, 0.0f, 0.9f);
  if (std::fabs(v) < zone || std::fabs(v) == 0.0f) return 0.0f;
  // Rescale so the value starts from 0 at the dead zone's edge.
  const float shaped = (std::fabs(v) - zone) / (1.0f - zone) * std::max(0.0f, sensitivity);
  // The work is done on the magnitude and the sign is put back here. With a dead zone of 0.2, a
  // deflection of -0.6 gives (0.6 - 0.2) / 0.8 = 0.5 and returns -0.5; with sensitivity 2 it
  // reaches -1.
  return std::copysign(std::min(1.0f, shaped), v);
}

// Maps SDL's finger id to a small pointer id. With create false, an unknown finger gives -1 and
// nothing is stored.
int SdlEventTranslator::TouchId(std::int64_t finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  const int id = nextFinger_++;
  fingers_[finger] = id;
  return id;
}

void SdlEventTranslator::Axis(std::vector<InputEvent>& out, const char* name, float value) {
  InputEvent ev;
  ev.kind = InputEvent::Kind::Axis;
  ev.axis = name;
  ev.value = value;
  out.push_back(ev);
}

// Appends to out without clearing it, so events from several calls can be gathered in order.
void SdlEventTranslator::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  InputEvent ev;
  switch (e.type) {
    case SDL_QUIT:
      ev.kind = InputEvent::Kind::Quit;
      out.push_back(ev);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ev.kind = InputEvent::Kind::FocusLost;
        out.push_back(ev);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        ev.kind = InputEvent::Kind::FocusGained;
        out.push_back(ev);
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        ev.kind = InputEvent::Kind::Resized;
        ev.position = {static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)};
        out.push_back(ev);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;  // held keys stay down; repeats are not new presses
      ev.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      // The device back key of Android arrives as AC Back: the game treats it as Escape.
      ev.key = e.key.keysym.sym == SDLK_AC_BACK ? "Escape" : SDL_GetKeyName(e.key.keysym.sym);
      // SDL returns an empty name for a key it has no name for; such a key could not be looked up,
      // so it is dropped.
      if (!ev.key.empty()) out.push_back(ev);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The finger events of the same touch are translated below.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      ev.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      // Buttons other than these three all share number 3.
      ev.button = e.button.button == SDL_BUTTON_LEFT     ? 0
                  : e.button.button == SDL_BUTTON_RIGHT  ? 1
                  : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                         : 3;
      ev.kind = down ? InputEvent::Kind::MouseButtonDown : InputEvent::Kind::MouseButtonUp;
      out.push_back(ev);
      // The left button is reported twice, first as a mouse button and then as pointer 0 at the
      // same position.
      if (ev.button == 0) {
        ev.kind = down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
        ev.pointer = 0;
        out.push_back(ev);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      ev.kind = InputEvent::Kind::PointerMove;
      ev.pointer = 0;
      ev.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      out.push_back(ev);
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      const float y = static_cast<float>(e.wheel.y);
      ev.kind = InputEvent::Kind::Wheel;
      // With flipped scrolling SDL reports the opposite sign, so it is turned back to keep
      // positive meaning away from the user.
      ev.value = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y;
      // A purely horizontal scroll has y 0 and produces no event.
      if (ev.value != 0) out.push_back(ev);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // touches made up from the mouse
      // Only a finger going down gets a new id. Motion or release of a finger whose start was not
      // seen gives -1 and is ignored.
      const int id = TouchId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      ev.pointer = id;
      // SDL gives finger positions as fractions of the window, so 0.5 with a width of 800 becomes
      // pixel 400.
      ev.position = {e.tfinger.x * static_cast<float>(w_), e.tfinger.y * static_cast<float>(h_)};
      ev.kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                         : InputEvent::Kind::PointerMove;
      // The entry is erased after its id has been copied into the event, so the release still
      // carries the right pointer.
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      // Numbering restarts only when no finger is left. If fingers 1 and 2 are down and 1 lifts,
      // the next finger becomes 3, so an id in use is not given out again.
      if (fingers_.empty()) nextFinger_ = 1;
      out.push_back(ev);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // For an added device, which is a device index, but for a removed one it is an instance
        // id. Storing the controller under its instance id lets the removal case find it.
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = controllers_.find(e.cdevice.which);
      if (it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        // A pulled controller must not leave a stick deflected.
        for (const char* a :
             {"Horizontal", "Vertical", "Horizontal2", "Vertical2", "TriggerLeft", "TriggerRight"})
          Axis(out, a, 0);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // Triggers take the dead zone only: their sensitivity is a pull past halfway.
      const bool trigger = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                           e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      // The same dead zone applies to sticks and triggers, and a factor of 1 leaves the rescaled
      // trigger pull unchanged.
      const float v = StickValue(e.caxis.value, deadZone_, trigger ? 1.0f : sensitivity_);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          Axis(out, "Horizontal", v);
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          // SDL counts stick y as positive downwards, while the engine's axes have up as positive.
          Axis(out, "Vertical", -v);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          Axis(out, "Horizontal2", v);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          Axis(out, "Vertical2", -v);
          break;
        // Triggers rest at 0 and go to 1 when pulled.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          Axis(out, "TriggerLeft", v);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          Axis(out, "TriggerRight", v);
          break;
        default:
          break;
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      const auto b = static_cast<SDL_GameControllerButton>(e.cbutton.button);
      // A direction pad button acts as an axis at full deflection and goes back to 0 on release.
      // It is also reported as a key below, so it can be read either way.
      auto dpad = [&](const char* axis, float dir) {
        dpad_[axis] = down ? dir : 0.0f;
        Axis(out, axis, dpad_[axis]);
      };
      if (b == SDL_CONTROLLER_BUTTON_DPAD_LEFT)
        dpad("Horizontal", -1);
      else if (b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
        dpad("Horizontal", 1);
      else if (b == SDL_CONTROLLER_BUTTON_DPAD_UP)
        dpad("Vertical", 1);
      else if (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN)
        dpad("Vertical", -1);
      // The name is null for a button SDL does not know, and then no key event is sent.
      const char* name = SDL_GameControllerGetStringForButton(b);
      if (name) {
        std::string n = name;
        if (!n.empty()) n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
        ev.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        // SDL's names start in lower case, so "a" becomes "Gamepad A" and "dpup" becomes "Gamepad
        // Dpup".
        ev.key = "Gamepad " + n;
        out.push_back(ev);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace rk
