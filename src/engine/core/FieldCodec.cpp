/*
 * Shared parsing and writing behind the codecs for vectors, colours and object references.
 * LoadNumbers reports bad input through the loader, while ParseHexColor only returns false and
 * leaves the message to its caller.
 */
#include "engine/core/FieldCodec.h"

namespace rk {

// The count is checked before anything is written, so out needs room for maxCount floats; slots
// past v.size() keep the caller's defaults.
void LoadNumbers(const nlohmann::json& v, FieldLoader& l, float* out, size_t minCount,
                 size_t maxCount, const char* expectation) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) l.Fail(expectation);
  for (size_t i = 0; i < v.size(); ++i) {
    // Negating the <= also rejects NaN, for which every comparison is false.
    if (!v[i].is_number() ||
        !(std::fabs(v[i].get<double>()) <= std::numeric_limits<float>::max())) {
      FieldLoader::Scope s(l, std::to_string(i));
      l.Fail("expected a number within the range of a 32-bit float");
    }
    out[i] = v[i].get<float>();
  }
}

// out is written only on success. "#ff8000" has (7 - 1) / 2 = 3 channels: "80" gives 8 * 16 + 0 =
// 128, stored as 128 / 255, about 0.502, and alpha stays 1.
bool ParseHexColor(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float c[4] = {1, 1, 1, 1};
  const size_t channels = (s.size() - 1) / 2;
  for (size_t i = 0; i < channels; ++i) {
    int v = 0;
    for (size_t k = 1 + 2 * i; k < 3 + 2 * i; ++k) {
      char ch = s[k];
      int d = ch >= '0' && ch <= '9'   ? ch - '0'
              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                       : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    c[i] = static_cast<float>(v) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

nlohmann::json SaveObjectReference(const SceneObject* obj) {
  return obj ? nlohmann::json(obj->name()) : nlohmann::json();
}

}  // namespace rk
