// The level table that the catalogue, the norm times and the level scenes share.
#include "game/level/LevelCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include <nlohmann/json.hpp>

#include "game/level/MainMenuToolTips.h"

namespace rk::game {
namespace {

// Returns the catalogue by value: callers must keep it in a variable while they hold references
// into it.
LevelCatalogue Shipped() {
  return LevelCatalogue::LoadFile(std::string(ROCKET_DATA_DIR) + "/" + kLevelCatalogueFile);
}

TEST(LevelCatalogueTest, TheHundredLevelsFollowTheirChaptersInChainOrder) {
  const LevelCatalogue t = Shipped();
  const auto& levels = t.levels();
  ASSERT_EQ(levels.size(), 100u);
  ASSERT_EQ(t.chapters().size(), 12u);
  std::vector<int> chapterEnds;
  int inChapter = 0, units = 0;
  float norm = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelInfo& l = levels[i];
    // The index tests come first so that neither end of the table reads past it. A chapter split
    // into two runs would restart its numbering here and fail the code check.
    const bool first = i == 0 || levels[i - 1].chapter != l.chapter;
    const bool last = i + 1 == levels.size() || levels[i + 1].chapter != l.chapter;
    inChapter = first ? 1 : inChapter + 1;
    char code[32];
    // The position is padded to two digits: the third level of chapter A must be A03.
    std::snprintf(code, sizeof code, "%s%02d", l.chapter.c_str(), inChapter);
    EXPECT_EQ(l.code, code);
    EXPECT_EQ(l.number, static_cast<int>(i) + 1);
    // The last level has no successor, so it names itself.
    EXPECT_EQ(l.next, i + 1 < levels.size() ? levels[i + 1].code : l.code) << l.code;
    // Titles: the chapter name, one blank, the number or (after chapter A) *FINAL* for the last
    // level of a chapter; level 75 keeps two blanks.
    const std::string suffix = last && l.chapter != "A" ? "*FINAL*" : std::to_string(inChapter);
    const std::string blank = l.number == 75 ? "  " : " ";
    EXPECT_EQ(l.title, t.Chapter(l.chapter)->name + blank + suffix) << l.code;
    EXPECT_EQ(t.Chapter(l.chapter)->planet, "planetPrefab" + l.chapter);
    // Holds the numbers of the closing levels; chapter A ends at 3, which is why bonusSteps below
    // is seeded with 3 before the table's rows.
    if (last) chapterEnds.push_back(l.number);
    units += std::stoi(l.units);
    norm += l.normTime;
  }
  // The chapters are the groups that the level-group bonus opens.
  std::vector<int> bonusSteps{3};
  for (const auto& row : MainMenuToolTips::BonusTable()) bonusSteps.push_back(row.newLevelsMax);
  EXPECT_EQ(chapterEnds, bonusSteps);
  EXPECT_EQ(units, 2732);
  // Exact comparison works while each partial sum is representable, as whole numbers are in a
  // float up to 2^24.
  EXPECT_EQ(norm, 21200.0f);
  EXPECT_EQ(levels[3].title, "Space of the Globules 1");
  EXPECT_EQ(levels[74].title, "The Pink Panther  2");
  EXPECT_EQ(levels[0].size, "30 x 1000");
  EXPECT_EQ(levels[99].size, "700 x 100");
  EXPECT_EQ(levels[99].units, "51");
  EXPECT_EQ(levels[4].normTime, 80.0f);
}

// Every level scene that exists names the successor the table gives it.
TEST(LevelCatalogueTest, LevelScenesFollowTheChain) {
  int scenes = 0;
  const LevelCatalogue catalogue = Shipped();  // the loop reads into it: keep it alive
  for (const LevelInfo& l : catalogue.levels()) {
    const std::filesystem::path file =
        std::filesystem::path(ROCKET_DATA_DIR) / "scenes" / (l.code + ".json");
    if (!std::filesystem::exists(file)) continue;
    ++scenes;
    const nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
    // Stays empty when the scene has no LevelGoals component or no successor in it, and then fails
    // the comparison below.
    std::string next;
    for (const auto& o : doc["objects"]) {
      for (const auto& c : o.value("components", nlohmann::json::array())) {
        if (c.value("type", "") == "LevelGoals") next = c.value("nameOfNextLevel", "");
      }
    }
    EXPECT_EQ(next, l.next) << l.code;
  }
  // Absent scenes are skipped above, so without this minimum a wrong data directory would pass
  // with nothing checked.
  EXPECT_GE(scenes, 3);
}

TEST(LevelCatalogueTest, BadTablesNameTheProblem) {
  const std::string chapter =
      R"("chapters": [{"letter": "A", "name": "Solar System", "planet": "planetPrefabA"}])";
  auto level = [](const char* code, const char* next, const char* extra = "") {
    return std::string(R"({"code": ")") + code +
           R"(", "chapter": "A", "title": "T", "size": "1 x 1", "units": "1", "next": ")" + next +
           R"(", "normTime": 90)" + extra + "}";
  };
  struct Case {
    std::string doc, pointer;
  };
  // Each document breaks one rule and lists the JSON pointer that the error must contain: a
  // successor not in the table, a repeated code (reported at the second entry), a level without a
  // chapter, no chapter list, and a chapter letter that is not declared.
  const Case cases[] = {
      {"{" + chapter + R"(, "levels": [)" + level("A01", "A02") + "]}", "/levels/0/next"},
      {"{" + chapter + R"(, "levels": [)" + level("A01", "A01") + "," + level("A01", "A01") + "]}",
       "/levels/1/code"},
      {"{" + chapter + R"(, "levels": [{"code": "A01"}]})", "/levels/0/chapter"},
      {R"({"levels": []})", "/chapters"},
      {"{" + chapter + R"(, "levels": [)" +
           std::string(
               R"({"code": "A01", "chapter": "Z", "title": "T", "size": "1 x 1", "units": "1", "next": "A01", "normTime": 1})") +
           "]}",
       "/levels/0/chapter"},
  };
  const std::string path = ::testing::TempDir() + "levels_bad.json";
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadFile opens it. Each case overwrites the same file.
    std::ofstream(path) << c.doc;
    try {
      LevelCatalogue::LoadFile(path);
      // Reached only if loading did not throw; the failure is non-fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.doc;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.pointer), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace rk::game
