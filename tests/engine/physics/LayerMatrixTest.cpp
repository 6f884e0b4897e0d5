// The project's layer table and the loader's error messages.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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
