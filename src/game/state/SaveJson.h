// The Save record as JSON: one object with the 42 members by name, in record order. Floats are
// written with the shortest text that reads back to the same 32-bit value, infinities and NaN
// as the texts "Infinity", "-Infinity" and "NaN"; everything written reads back.
#pragma once

#include <nlohmann/json.hpp>

#include "game/state/Save.h"

namespace rk::game {

nlohmann::ordered_json SaveToJson(const Save& save);
// Raises std::invalid_argument naming the member when one is missing, unknown or of the wrong
// type.
Save SaveFromJson(const nlohmann::json& json);

}  // namespace rk::game
