// Reading the reference save files, and writing files standard readers accept.
#include <gtest/gtest.h>

#include "SaveTestFiles.h"
#include "game/state/NewGameSave.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveJson.h"
#include "game/state/SaveMembers.h"
#include "game/state/nrbf/Reader.h"
#include "game/state/nrbf/Writer.h"

namespace rk::game {
namespace {

using testing::FixtureBytes;
using testing::FixtureJson;

// Compares member by member so that a failure names the member. The JSON form prints each
// float with the shortest text of its 32-bit value, so equal text means equal bits.
void ExpectSameSave(const Save& actual, const Save& expected) {
  nlohmann::ordered_json a = SaveToJson(actual), e = SaveToJson(expected);
  ASSERT_EQ(a.size(), static_cast<size_t>(kSaveMemberCount));
  for (const auto& [name, value] : e.items()) EXPECT_EQ(a[name].dump(), value.dump()) << name;
  EXPECT_TRUE(actual == expected);
}

class FixtureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FixtureTest, ReadsToTheValuesOfItsJson) {
  std::string name = GetParam();
  Save read = DecodeSave(FixtureBytes(name + ".dat"));
  Save expected = SaveFromJson(FixtureJson(name + ".json"));
  ExpectSameSave(read, expected);
}

TEST_P(FixtureTest, OurWriterRoundTripsIt) {
  std::string name = GetParam();
  Save read = DecodeSave(FixtureBytes(name + ".dat"));
  ExpectSameSave(DecodeSave(EncodeSave(read)), read);
  // The generic graph survives too: read, write, read again.
  auto graph = nrbf::WriteDocument(nrbf::ReadDocument(FixtureBytes(name + ".dat")));
  ExpectSameSave(DecodeSave(graph), read);
}

TEST_P(FixtureTest, JsonRoundTripsIt) {
  std::string name = GetParam();
  Save read = DecodeSave(FixtureBytes(name + ".dat"));
  nlohmann::json text = nlohmann::json::parse(SaveToJson(read).dump());
  ExpectSameSave(SaveFromJson(text), read);
  EXPECT_EQ(text, FixtureJson(name + ".json"));
}

INSTANTIATE_TEST_SUITE_P(Save, FixtureTest, ::testing::Values("new-game", "played"));

TEST(SaveWriter, NewGameFileIsByteIdenticalToTheReference) {
  ExpectSameSave(NewGameSave(), SaveFromJson(FixtureJson("new-game.json")));
  EXPECT_EQ(EncodeSave(NewGameSave()), FixtureBytes("new-game.dat"));
}

TEST(SaveWriter, PlayedStateKeepsLongListsAndSharesClassMetadata) {
  Save played = DecodeSave(FixtureBytes("played.dat"));
  ASSERT_EQ(played.qualityLevelHistory.size(), 700u);
  ASSERT_EQ(played.averageFPS.size(), 120u);
  ASSERT_EQ(played.primaryWeaponBools.size(), 6u);
  std::vector<uint8_t> bytes = EncodeSave(played);
  // The played file differs from ours only in that its writer shared equal level-name strings
  // between lists and skipped one object id; the graph is the same.
  nrbf::Document doc = nrbf::ReadDocument(bytes);
  int classWithId = 0;
  for (const auto& [id, obj] : doc.objects) {
    if (obj.kind == nrbf::ObjectKind::kClass) {
      classWithId += bytes[obj.offset] == static_cast<uint8_t>(nrbf::RecordType::kClassWithId);
    }
  }
  EXPECT_EQ(classWithId, 14);  // 18 lists of 4 element types
  EXPECT_EQ(doc.rootId, 1);
  EXPECT_EQ(doc.libraries.at(2), kSaveLibraryName);
  ExpectSameSave(DecodeSave(bytes), played);
}

}  // namespace
}  // namespace rk::game
