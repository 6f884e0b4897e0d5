// Reading the JSON of a data file (scenes, templates, layers, quality levels, sprites, tuning)
// so that no content can crash the program: a syntax error, a number too large for any type
// (1e400) or nesting deeper than any data file needs all raise LoadError naming the file.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/FieldLoader.h"

namespace rk {

// Deeper nesting than this is refused: no data file comes near it, and later recursive walks
// of the document (copies, comparisons) could otherwise exhaust the stack.
inline constexpr int kMaxDataJsonDepth = 128;

nlohmann::json ParseDataJson(std::string_view text, const std::string& file);
// Reads and parses a file; a missing or unreadable file raises LoadError too.
nlohmann::json ReadDataJsonFile(const std::string& path);

}  // namespace rk
