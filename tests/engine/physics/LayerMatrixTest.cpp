// The project's layer table and the loader's error messages.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/LayerMatrix.h"

namespace rk {
namespace {

TEST(LayerMatrix, ProjectTableHasTheNumberedRoles) {
  const LayerMatrix m = LayerMatrix::LoadFile(std::string(ROCKET_DATA_DIR) + "/layers.json");
  EXPECT_EQ(m.Index("Shields"), 12);
  EXPECT_EQ(m.Index("Bullets"), 13);
  EXPECT_EQ(m.Index("Player"), 14);
  EXPECT_EQ(m.Index("AlliedLife"), 15);
  for (const char* name : {"HostileLife", "NeutralLife", "PlanetLife", "HostileObjects",
                           "NeutralObjects", "PlanetObjects", "PlanetColliders",
                           "BuildingPartsHostile", "BuildingPartsNeutral", "EnemyShields"}) {
    EXPECT_GE(m.Index(name), 0) << name;
  }
  EXPECT_TRUE(m.queriesHitTriggers);
  EXPECT_FALSE(m.Collide(13, 14));  // the rocket's own bullets pass it
  EXPECT_FALSE(m.Collide(13, 13));
  EXPECT_TRUE(m.Collide(13, 6));   // and hit hostiles
  EXPECT_TRUE(m.Collide(20, 14));  // hostile fire hits the rocket
  EXPECT_TRUE(m.Collide(24, 14));  // collectables reach the rocket
  EXPECT_TRUE(m.Collide(9, 22));   // switched off only at run time
  EXPECT_EQ(m.Mask({"Player", "Shields", "nope"}), (1u << 14) | (1u << 12));
}

// Every ignore pair of the project's table holds in both orders (a pair applied one way only
// would let, say, the rocket's own bullets strike it while its hull passes through them), and
// every pair the table does not name collides, both ways.
TEST(LayerMatrix, IgnorePairsHoldInBothOrdersAndNothingElseIsIgnored) {
  const std::string file = std::string(ROCKET_DATA_DIR) + "/layers.json";
  const LayerMatrix m = LayerMatrix::LoadFile(file);
  std::ifstream in(file);
  const nlohmann::json table = nlohmann::json::parse(in);
  bool ignored[32][32] = {};
  for (const auto& pair : table["ignore"]) {
    auto layers = [&](const std::string& name) {
      std::vector<int> out;
      for (int i = 0; i < 32; ++i) {
        if (name == "*" || m.Index(name) == i) out.push_back(i);
      }
      return out;
    };
    for (int a : layers(pair[0])) {
      for (int b : layers(pair[1])) ignored[a][b] = ignored[b][a] = true;
    }
  }
  int pairs = 0;
  for (int a = 0; a < 32; ++a) {
    for (int b = 0; b < 32; ++b) {
      EXPECT_EQ(m.Collide(a, b), !ignored[a][b]) << m.Name(a) << " / " << m.Name(b);
      EXPECT_EQ(m.Collide(a, b), m.Collide(b, a)) << m.Name(a) << " / " << m.Name(b);
      pairs += ignored[a][b] ? 1 : 0;
    }
  }
  EXPECT_GT(pairs, 0);
  // A pair written in one order only is applied in both.
  const LayerMatrix one = LayerMatrix::LoadText(
      R"({"layers": ["A", "B", "C"], "ignore": [["C", "A"]]})", "layers.json");
  EXPECT_FALSE(one.Collide(0, 2));
  EXPECT_FALSE(one.Collide(2, 0));
  EXPECT_TRUE(one.Collide(0, 1));
}

TEST(LayerMatrix, BadDataNamesFilePointerAndExpectation) {
  struct Case {
    const char* text;
    const char* pointer;
  };
  for (const Case c : {Case{R"({"layers": {"Default": 0}})", "/layers"},
                       Case{R"({"layers": ["A", "B", "", "C"]})", "/layers/2"},
                       Case{R"({"layers": ["A", "A"]})", "/layers/1"},
                       Case{R"({"ignore": [["Layer0", "Nowhere"]]})", "/ignore/0/1"},
                       Case{R"({"queriesHitTriggers": 1})", "/queriesHitTriggers"}}) {
    try {
      LayerMatrix::LoadText(c.text, "layers.json");
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("layers.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.pointer), std::string::npos) << what;
      EXPECT_NE(what.find("expected"), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace rk
