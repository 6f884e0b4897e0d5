// Lets components register `std::vector<bool>` fields: the general list codec hands each
// element to the bool codec by reference, which the packed bool vector cannot give.
#pragma once

#include <vector>

#include "engine/core/FieldCodec.h"

namespace rk {

template <>
struct FieldCodec<std::vector<bool>> : FieldCodecDefaults<std::vector<bool>> {
  static void Load(std::vector<bool>& out, const nlohmann::json& v, FieldLoader& l) {
    if (!v.is_array()) l.Fail("expected a list");
    out.clear();
    for (size_t i = 0; i < v.size(); ++i) {
      FieldLoader::Scope s(l, std::to_string(i));
      bool b = false;
      FieldCodec<bool>::Load(b, v[i], l);
      out.push_back(b);
    }
  }
  static nlohmann::json Save(const std::vector<bool>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (bool b : v) a.push_back(b);
    return a;
  }
};

}  // namespace rk
