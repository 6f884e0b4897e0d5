// The settings file's JSON form. Decoding is tolerant: a missing member keeps its default,
// a member of the wrong kind keeps its default and an out-of-range number is clamped, each
// with a line in `problems`; unknown members are ignored (files of newer versions load).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/settings/UserSettings.h"

namespace rk::game {

nlohmann::json EncodeSettings(const UserSettings& s);
// `doc` must be a JSON object.
UserSettings DecodeSettings(const nlohmann::json& doc, std::vector<std::string>* problems);

}  // namespace rk::game
