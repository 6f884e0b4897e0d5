/*
 * Turns JSON text into a document with nlohmann::json and reports its parse exceptions as
 * LoadError. The file reader loads the whole text first and hands it to the same parser, so both
 * entry points share one depth limit.
 */
#include "engine/data/DataJson.h"

#include <fstream>
#include <sstream>

namespace rk {

nlohmann::json ParseDataJson(std::string_view text, const std::string& file) {
  auto limitDepth = [&file](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    // The outermost container starts at depth 0, so 128 nested levels pass and the start of the
    // 129th throws. Other parse events pass through unchecked.
    if ((event == nlohmann::json::parse_event_t::object_start ||
         event == nlohmann::json::parse_event_t::array_start) &&
        depth >= kMaxDataJsonDepth) {
      throw LoadError(
          file, "",
          "expected JSON nested at most " + std::to_string(kMaxDataJsonDepth) + " levels deep");
    }
    return true;
  };
  try {
    return nlohmann::json::parse(text.begin(), text.end(), limitDepth);
  } catch (const nlohmann::json::exception& e) {
    // parse_error for bad syntax, out_of_range for numbers no type can hold.
    throw LoadError(file, "", std::string("expected valid JSON (") + e.what() + ")");
  }
}

nlohmann::json ReadDataJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(path, "", "expected a readable file");
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) throw LoadError(path, "", "expected a readable file");
  return ParseDataJson(text.str(), path);
}

}  // namespace rk
