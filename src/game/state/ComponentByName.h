// Reaching components of other subsystems by their registered type name, for the few places
// where the game state drives a component it does not depend on (the shop, a play tooltip,
// the click sound).
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace rk::game {

// The first live component of that registered type on the object, or null.
rk::Component* FindComponentByType(rk::SceneObject* obj, std::string_view type);

// Sets a registered field from a JSON value; false when the field is missing or the value
// does not fit it.
bool SetFieldByName(rk::Component& component, std::string_view field, const nlohmann::json& value);

}  // namespace rk::game
