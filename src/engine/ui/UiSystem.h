#pragma once
// UI input, early in each frame and in real time: lays out canvases, routes pointers
// (the mouse as pointer 0, touches) to the topmost interactive element under them — the
// element a pointer went down on keeps it until release — highlights what the mouse hovers
// and lets buttons fade their colours.
#include <map>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rk {

class Component;
class Interactive;

class UiSystem : public EngineSystem {
 public:
  void BeginFrame(Game& game) override;
  // While blocked (a platform overlay is up) the UI sees no pointers.
  void SetBlocked(bool blocked) { blocked_ = blocked; }
  // True when the pointer went down on a UI element (game code can ignore such taps).
  bool PointerOverUi(int pointer) const { return captured_.count(pointer) > 0; }

 private:
  std::map<int, Ref<Component>> captured_;
  Ref<Component> hovered_;
  bool blocked_ = false;
};

}  // namespace rk
