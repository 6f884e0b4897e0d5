/*
 * Keeps one 32-bit row per layer, in which bit b of row a tells whether the two collide, and
 * updates both rows of a pair together so that the table stays symmetric. Loading starts with
 * everything colliding, reads the names and then clears the ignored pairs, which are looked up by
 * those names. Later changes go through SetLayerCollision, which stamps both layers with a new
 * version so that callers can tell which rows changed.
 */
#include "engine/physics/LayerMatrix.h"

#include <fstream>

#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include "engine/data/DataJson.h"

namespace rk {

namespace {

[[noreturn]] void Fail(const std::string& source, const std::string& pointer,
                       const std::string& expected) {
  throw std::runtime_error(source + ": at " + (pointer.empty() ? "/" : pointer) + ": expected " +
                           expected);
}

}  // namespace

// The default names are all different, so a file may name only some layers. The full rows also let
// each layer collide with itself.
LayerMatrix::LayerMatrix() {
  for (int i = 0; i < kLayerCount; ++i) names_[i] = "Layer" + std::to_string(i);
  collides_.fill(0xFFFFFFFFu);
}

LayerMatrix LayerMatrix::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot open the layers file");
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), path);
}

LayerMatrix LayerMatrix::LoadText(std::string_view text, const std::string& source) {
  // Syntax errors, overflowing numbers and runaway nesting raise LoadError (a runtime_error).
  nlohmann::json doc = ParseDataJson(text, source);
  if (!doc.is_object()) Fail(source, "", "an object");
  // Everything is filled into a local matrix, so a failed load throws without handing out a
  // half-read one.
  LayerMatrix m;
  if (doc.contains("queriesHitTriggers")) {
    if (!doc["queriesHitTriggers"].is_boolean()) Fail(source, "/queriesHitTriggers", "a boolean");
    m.queriesHitTriggers = doc["queriesHitTriggers"].get<bool>();
  }
  // "layers" lists the names in layer order: entry n names layer n.
  const auto& layers = doc.value("layers", nlohmann::json::array());
  if (!layers.is_array() || layers.size() > kLayerCount) {
    Fail(source, "/layers", "an array of at most 32 layer names");
  }
  for (size_t i = 0; i < layers.size(); ++i) {
    if (!layers[i].is_string() || layers[i].get<std::string>().empty()) {
      Fail(source, "/layers/" + std::to_string(i), "a non-empty layer name");
    }
    m.names_[i] = layers[i].get<std::string>();
  }
  // The check covers all 32 names, including defaults that the file left in place. A list holding
  // only "Layer5" fails, because layer 5 still has that name.
  for (int i = 0; i < kLayerCount; ++i) {
    for (int j = 0; j < i; ++j) {
      if (m.names_[i] == m.names_[j])
        Fail(source, "/layers/" + std::to_string(i), "a name no other layer has");
    }
  }
  // "ignore" lists layer pairs that never collide; "*" stands for every layer.
  const auto& ignore = doc.value("ignore", nlohmann::json::array());
  if (!ignore.is_array()) Fail(source, "/ignore", "an array of [layer, layer] pairs");
  for (size_t k = 0; k < ignore.size(); ++k) {
    const std::string pointer = "/ignore/" + std::to_string(k);
    const auto& pair = ignore[k];
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      Fail(source, pointer, "a pair of layer names");
    }
    auto resolve = [&](int side) -> uint32_t {
      const std::string name = pair[side].get<std::string>();
      if (name == "*") return 0xFFFFFFFFu;
      const int index = m.Index(name);
      if (index < 0) Fail(source, pointer + "/" + std::to_string(side), "a known layer name");
      return 1u << index;
    };
    const uint32_t a = resolve(0), b = resolve(1);
    // Clears both directions. Ignoring "*" with layer 2 empties row 2 and removes bit 2 from every
    // other row, so layer 2 no longer collides even with itself.
    for (int i = 0; i < kLayerCount; ++i) {
      if (a & (1u << i)) m.collides_[i] &= ~b;
      if (b & (1u << i)) m.collides_[i] &= ~a;
    }
  }
  return m;
}

const std::string& LayerMatrix::Name(int layer) const {
  // The function returns a reference, so the empty name for a bad layer number must outlive the
  // call.
  static const std::string kNone;
  return layer >= 0 && layer < kLayerCount ? names_[layer] : kNone;
}

int LayerMatrix::Index(std::string_view name) const {
  for (int i = 0; i < kLayerCount; ++i) {
    if (names_[i] == name) return i;
  }
  return -1;
}

uint32_t LayerMatrix::Mask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    const int index = Index(name);
    if (index >= 0) mask |= 1u << index;
  }
  return mask;
}

bool LayerMatrix::Collide(int a, int b) const {
  // The range test comes before the shift, since shifting a 32-bit value by a negative count or by
  // 32 and more is undefined.
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return ((collides_[a] >> b) & 1u) != 0;
}

void LayerMatrix::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  // Setting a pair to its present state leaves the versions alone, so no change is signalled.
  if (Collide(a, b) == collide) return;
  if (collide) {
    collides_[a] |= 1u << b;
    collides_[b] |= 1u << a;
  } else {
    collides_[a] &= ~(1u << b);
    collides_[b] &= ~(1u << a);
  }
  // The first change, say to layers 2 and 5, gives both of them version 1 while the others stay at
  // 0. Pairs ignored at load time do not count as changes.
  ++version_;
  layerVersions_[a] = version_;
  layerVersions_[b] = version_;
}

uint64_t LayerMatrix::LayerVersion(int layer) const {
  return layer >= 0 && layer < kLayerCount ? layerVersions_[layer] : 0;
}

uint32_t LayerMatrix::CollisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? collides_[layer] : 0u;
}

}  // namespace rk
