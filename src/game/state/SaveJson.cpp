/*
 * Converts a Save to an ordered JSON object and back by walking the shared member list. Writing
 * turns non-finite floats into texts, since JSON numbers cannot express them. Reading is strict:
 * every member must be present with the right type and range, and an unknown key is refused, so a
 * misspelt name in an edited file is reported instead of ignored. Errors name the member, with the
 * index for list elements, as in "bestTime[2]". The record is returned only after all checks have
 * passed.
 */
#include "game/state/SaveJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "game/state/SaveMembers.h"

namespace rk::game {
namespace {

// JSON has no infinities or NaN: they are written as these texts and read back from them.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

// Goes through the shortest decimal text of the float so that the resulting double prints just as
// briefly: 0.1f becomes the double 0.1, whereas a direct cast would print as 0.10000000149011612.
nlohmann::ordered_json FloatToJson(float v) {
  if (std::isnan(v)) return kNaN;
  if (std::isinf(v)) return v > 0 ? kInfinity : kMinusInfinity;
  char buf[64];
  // One byte is held back because to_chars writes no terminator and strtod needs one.
  auto result = std::to_chars(buf, buf + sizeof buf - 1, v);
  *result.ptr = '\0';
  return std::strtod(buf, nullptr);
}

// Decimal texts below this magnitude round to a finite 32-bit float (the midpoint between the
// largest float and 2^128 rounds to infinity). The shortest text of the largest float,
// 3.4028235e38, lies above the largest float itself but below this limit.
const double kFloatRoundingLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);

[[noreturn]] void Fail(const std::string& what, const char* expected) {
  throw std::invalid_argument("member " + what + ": expected " + expected);
}

// Checks the JSON type before each conversion, because the library's own get converts between
// number types silently. `what` is the member name, with an index for list elements, and appears
// in the error.
template <class T>
T Scalar(const nlohmann::json& j, const std::string& what) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) Fail(what, "true or false");
    return j.get<bool>();
  } else if constexpr (std::is_same_v<T, int32_t>) {
    // Without this test get would truncate 1.5 to 1.
    if (!j.is_number_integer()) Fail(what, "a whole number");
    int64_t v = j.get<int64_t>();
    // An unsigned value beyond the int64_t range wraps in v and could pass the check below:
    // 18446744073709551615 becomes -1. It is therefore compared in its unsigned form first.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) {
      Fail(what, "a 32-bit whole number");
    }
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
      Fail(what, "a 32-bit whole number");
    }
    return static_cast<int32_t>(v);
  } else if constexpr (std::is_same_v<T, float>) {
    // A text other than these three falls through to the number test and is refused there.
    if (j.is_string()) {
      const std::string text = j.get<std::string>();
      if (text == kNaN) return std::numeric_limits<float>::quiet_NaN();
      if (text == kInfinity) return std::numeric_limits<float>::infinity();
      if (text == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    }
    if (!j.is_number()) Fail(what, "a number (or \"NaN\", \"Infinity\", \"-Infinity\")");
    double v = j.get<double>();
    // Written as a negated comparison so that a NaN, for which every comparison is false, fails
    // too.
    if (!(std::fabs(v) < kFloatRoundingLimit)) Fail(what, "a 32-bit number");
    // Between the largest float and the limit the value rounds to the largest float.
    const double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -largest, largest));
  } else {
    if (!j.is_string()) Fail(what, "a text");
    return j.get<std::string>();
  }
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

}  // namespace

nlohmann::ordered_json SaveToJson(const Save& save) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  ForEachSaveMember(save, [&](const char* name, const auto& field) {
    using T = std::decay_t<decltype(field)>;
    if constexpr (IsVector<T>::value) {
      nlohmann::ordered_json list = nlohmann::ordered_json::array();
      for (auto v : field) {
        if constexpr (std::is_same_v<typename T::value_type, float>) {
          list.push_back(FloatToJson(v));
        } else {
          // For a std::vector<bool> v is a proxy object; the cast hands the list a real bool.
          list.push_back(static_cast<typename T::value_type>(v));
        }
      }
      out[name] = std::move(list);
    } else {
      // The one float member, bestTime, is a list, so no single value needs FloatToJson.
      out[name] = field;
    }
  });
  return out;
}

Save SaveFromJson(const nlohmann::json& json) {
  if (!json.is_object()) throw std::invalid_argument("expected a JSON object of Save members");
  Save save;
  int found = 0;
  ForEachSaveMember(save, [&](const char* name, auto& field) {
    using T = std::decay_t<decltype(field)>;
    auto it = json.find(name);
    if (it == json.end())
      throw std::invalid_argument(std::string("member ") + name + " is missing");
    ++found;
    const std::string what = name;
    if constexpr (IsVector<T>::value) {
      if (!it->is_array()) Fail(what, "a list");
      field.clear();
      for (size_t i = 0; i < it->size(); ++i) {
        field.push_back(
            Scalar<typename T::value_type>((*it)[i], what + "[" + std::to_string(i) + "]"));
      }
    } else {
      field = Scalar<T>(*it, what);
    }
  });
  // Every known member was found under its own key, so a differing count can only mean extra keys.
  // With 42 found and 43 in the object, one is unknown, and only then is the slower search for its
  // name run.
  if (static_cast<size_t>(found) != json.size()) {
    // Merely gives ForEachSaveMember something to walk; only the names are used.
    Save probe;
    for (const auto& [key, value] : json.items()) {
      bool known = false;
      ForEachSaveMember(probe, [&](const char* name, auto&) { known = known || key == name; });
      if (!known) throw std::invalid_argument("unknown member " + key);
    }
  }
  return save;
}

}  // namespace rk::game
