#pragma once
// UI input, early in each frame and in real time: lays out canvases, routes pointers
// (the mouse as pointer 0, touches) to the topmost interactive element under them — the
// element a pointer went down on keeps it until release — highlights what the mouse hovers
// and lets buttons fade their colours.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rk {

class Button;
class Component;
class Interactive;

class UiSystem : public EngineSystem {
 public:
  void BeginFrame(Game& game) override;
  // While blocked (a platform overlay is up) the UI sees no pointers.
  void SetBlocked(bool blocked) { blocked_ = blocked; }
  // True when the pointer went down on a UI element (game code can ignore such taps).
  bool PointerOverUi(int pointer) const { return captured_.count(pointer) > 0; }
  // Listeners told of every click of a button that has click bindings (interface sounds),
  // just before the bindings run; buttons bound only to press and release (fire buttons,
  // the joystick area) are controls, not clicks.
  void AddClickListener(std::function<void(Button&)> listener) {
    clickListeners_.push_back(std::move(listener));
  }
  void NotifyClick(Button& button) {
    for (auto& listener : clickListeners_) listener(button);
  }

 private:
  std::map<int, Ref<Component>> captured_;
  Ref<Component> hovered_;
  bool blocked_ = false;
  std::vector<std::function<void(Button&)>> clickListeners_;
};

}  // namespace rk
