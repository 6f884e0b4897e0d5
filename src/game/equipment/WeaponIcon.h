// Shared step of the two HUD weapon icons: once the game state is loaded, create the icon
// template chosen by the item in use as a child of the icon's object at local (0, 0).
#pragma once

#include "engine/core/Component.h"

namespace rk::game {

class GameStatus;

// The loaded game state, or null when there is none. `waiting` is set while it still loads.
GameStatus* LoadedGameStatus(const Component& self, bool& waiting);
// An instance of `icon` as a child of `host` at local (0, 0); null for an empty template.
Ref<SceneObject> ShowIcon(Component& host, const TemplateRef& icon);

}  // namespace rk::game
