/*
 * Turns a change of window focus into its effects, in order: the frame is recorded, held input is
 * released on loss, audio is told, and then the components that registered the operation are
 * called.
 */
#include "engine/input/WindowFocus.h"

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/InputState.h"

namespace rk {

void WindowFocus::Set(Game& game, bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  changed_ = true;
  frame_ = game.time().frameCount();
  (focused ? gainedFrame_ : lostFrame_) = frame_;
  if (!focused) game.input().ReleaseAll();
  if (AudioSystem* audio = game.Service<AudioSystem>()) audio->SetFocused(focused);
  // Tell every live component that asks for it, by its registered operation.
  std::vector<Ref<Component>> targets;
  // Targets are gathered before any is called, so a handler that adds or destroys objects cannot
  // disturb this walk. A Ref that has gone null by its turn is skipped.
  game.scene().ForEachObject([&](SceneObject& o) {
    for (const auto& c : o.components()) {
      if (!c->destroyed() && c->type().FindOperation("OnApplicationFocus"))
        targets.emplace_back(c.get());
    }
  });
  for (auto& r : targets) {
    if (Component* c = r.get()) {
      const OperationInfo* op = c->type().FindOperation("OnApplicationFocus");
      op->invoke(*c, OperationArg{focused});
    }
  }
  game.log().Line(focused ? "Window focus gained" : "Window focus lost");
}

}  // namespace rk
