// Small lookups the main-menu components share: the game state, a name's position in a list
// and setting the text of a named label.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/state/GameStatus.h"

namespace rk::game::menu {

inline GameStatus* FindGameStatus(const Component& c) {
  SceneObject* o = c.Find("GameStatus");
  return o ? o->Get<GameStatus>() : nullptr;
}

inline int IndexOf(const std::vector<std::string>& list, const std::string& name) {
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Sets the text of the Text on the scene object with that name; a missing label is skipped.
inline void SetText(const Component& c, const char* objectName, const std::string& s) {
  SceneObject* o = c.Find(objectName);
  if (Text* t = o ? o->Get<Text>() : nullptr) t->text = s;
}

}  // namespace rk::game::menu
