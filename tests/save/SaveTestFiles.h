// Access to the reference save files for the save tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rk::game::testing {

// Loads reference files by bare name from the save folder under ROCKET_FIXTURES_DIR, which the
// build must define.
inline std::string FixturePath(const std::string& name) {
  return std::string(ROCKET_FIXTURES_DIR) + "/save/" + name;
}

// A file that can't be opened gives an empty vector, not an error.
inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<uint8_t> FixtureBytes(const std::string& name) {
  return ReadBytes(FixturePath(name));
}

// Throws if the text isn't valid JSON.
inline nlohmann::json FixtureJson(const std::string& name) {
  std::ifstream in(FixturePath(name));
  return nlohmann::json::parse(in);
}

}  // namespace rk::game::testing
