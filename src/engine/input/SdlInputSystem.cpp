/*
 * Each frame drains the SDL event queue, has the translator turn each event into InputEvents, and
 * applies those in order to the game's InputState, focus service, screen size or quit request. A
 * release whose press was applied in the same frame waits in a queue, which BeginFrame replays in
 * the next frame ahead of new events.
 */
#include "engine/input/SdlInputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Game.h"
#include "engine/input/InputState.h"
#include "engine/input/WindowFocus.h"

namespace rk {

SdlInputSystem::SdlInputSystem(std::function<void()> toggleFullscreen)
    : toggleFullscreen_(std::move(toggleFullscreen)) {}

SdlInputSystem::~SdlInputSystem() {
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void SdlInputSystem::Apply(Game& game, const InputEvent& e) {
  InputState& in = game.input();
  using K = InputEvent::Kind;
  // Example: Space goes down and up within one poll. The press sets the key and enters downKeys_,
  // so the release is queued and game code sees the key held for one frame.
  const bool defer =
      (e.kind == K::KeyUp &&
       std::find(downKeys_.begin(), downKeys_.end(), e.key) != downKeys_.end()) ||
      (e.kind == K::MouseButtonUp && e.button == 0 && mouseDownThisFrame_) ||
      (e.kind == K::PointerUp && e.pointer > 0 &&
       std::find(touchesDown_.begin(), touchesDown_.end(), e.pointer) != touchesDown_.end());
  if (defer) {
    deferred_.push_back(e);
    return;
  }
  switch (e.kind) {
    case K::KeyDown:
      if (e.key == "F11" && toggleFullscreen_) toggleFullscreen_();
      in.SetKey(e.key, true);
      downKeys_.push_back(e.key);
      break;
    case K::KeyUp:
      in.SetKey(e.key, false);
      break;
    case K::MouseButtonDown:
      in.SetMousePosition(e.position);
      in.SetMouseButton(e.button, true);
      if (e.button == 0) mouseDownThisFrame_ = true;
      break;
    case K::MouseButtonUp:
      in.SetMousePosition(e.position);
      in.SetMouseButton(e.button, false);
      break;
    case K::PointerDown:
      // Pointer 0 is the mouse, whose presses arrive as button events, so only touches from 1 up
      // are tracked here.
      if (e.pointer > 0) {
        in.TouchDown(e.pointer, e.position);
        touchesDown_.push_back(e.pointer);
      }
      break;
    case K::PointerMove:
      if (e.pointer == 0)
        in.SetMousePosition(e.position);
      else
        in.TouchMove(e.pointer, e.position);
      break;
    case K::PointerUp:
      if (e.pointer > 0) in.TouchUp(e.pointer);
      break;
    case K::Wheel:
      in.AddMouseWheel(e.value);
      break;
    case K::Axis:
      in.SetAxisSource(e.axis, "gamepad", e.value);
      break;
    case K::FocusLost:
      if (WindowFocus* f = game.Service<WindowFocus>()) f->Set(game, false);
      break;
    case K::FocusGained:
      if (WindowFocus* f = game.Service<WindowFocus>()) f->Set(game, true);
      break;
    case K::Resized:
      // The UI lays out before drawing in the same frame, so take the new size at once.
      if (e.position.x > 0 && e.position.y > 0) game.SetScreenSize(e.position);
      break;
    case K::Quit:
      game.RequestQuit();
      break;
  }
}

void SdlInputSystem::BeginFrame(Game& game) {
  // A failed start leaves sdlStarted_ false, so the next frame tries again.
  if (!sdlStarted_) {
    // Started on first use: controllers present at start arrive as "added" events.
    sdlStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0;
  }
  // These must be cleared before the replay below, or the held releases would match last frame's
  // presses and be deferred again.
  downKeys_.clear();
  touchesDown_.clear();
  mouseDownThisFrame_ = false;
  std::vector<InputEvent> held;
  // Swapping leaves deferred_ empty, so Apply may push to it without disturbing the list being
  // walked.
  held.swap(deferred_);
  for (const InputEvent& e : held) Apply(game, e);
  const Vec2 size = game.ScreenSize();
  translator_.SetWindowSize(static_cast<int>(size.x), static_cast<int>(size.y));
  const InputState::StickShaping& stick = game.input().stickShaping();
  translator_.SetStickShaping(stick.deadZone, stick.sensitivity);
  SDL_Event ev;
  std::vector<InputEvent> events;
  while (SDL_PollEvent(&ev)) {
    events.clear();
    translator_.Translate(ev, events);
    for (const InputEvent& e : events) Apply(game, e);
  }
}

}  // namespace rk
