// The reader follows the format, not our writer's byte order: other legal layouts of the same
// Save read to the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <type_traits>

#include "SaveTestFiles.h"
#include "StreamBuilder.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveJson.h"
#include "game/state/SaveMembers.h"
#include "game/state/nrbf/FormatError.h"
#include "game/state/nrbf/GenericList.h"
#include "game/state/nrbf/Reader.h"
#include "game/state/nrbf/Writer.h"

namespace rk::game {
namespace {

using nrbf::MemberType;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using RT = nrbf::RecordType;
using testing::StreamBuilder;

// The variations that InsideOut can apply. They change how the values are stored, while the Save
// they describe stays the same except for the members nulled by leadingNulls.
struct Layout {
  bool typed = true;          // class records with member types, or without (boxed values)
  bool binaryArrays = false;  // BinaryArray records for the primitive arrays
  int leadingNulls = 0;       // the first members written as one null run
};

// Lets InsideOut tell list members from plain ones at compile time.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// E must be bool, int32_t or float. Strings have no branch here because InsideOut writes them as
// references to string records.
template <class E>
Primitive ToPrimitive(E v) {
  if constexpr (std::is_same_v<E, bool>) return Primitive::Bool(v);
  if constexpr (std::is_same_v<E, int32_t>) return Primitive::Int32(v);
  if constexpr (std::is_same_v<E, float>) return Primitive::Single(v);
}

template <class E>
PrimitiveType TypeOf() {
  if constexpr (std::is_same_v<E, bool>) return PrimitiveType::kBoolean;
  if constexpr (std::is_same_v<E, int32_t>) return PrimitiveType::kInt32;
  if constexpr (std::is_same_v<E, float>) return PrimitiveType::kSingle;
  return PrimitiveType::kString;
}

// Writes the Save "inside out": items arrays first (lists in reverse member order), then the
// lists, then the library and the root, and every string last as a top-level record that
// earlier records reference forward. Equal strings are one shared object. Lists have spare
// capacity and their members in another order than usual.
std::vector<uint8_t> InsideOut(const Save& save, const Layout& layout) {
  StreamBuilder b;
  // Ids must be unique within a stream: lists take 1000 + k, items arrays 2000 + k and strings
  // 3000 upwards, all clear of these two.
  const int32_t rootId = 100, libraryId = 50;
  b.Header(rootId);
  std::map<std::string, int32_t> strings;
  auto stringId = [&](const std::string& s) {
    // The new id is computed before the insertion, so the first text gets 3000 and the next 3001.
    // For a known text emplace changes nothing and the old id is returned.
    auto [it, fresh] = strings.emplace(s, 3000 + static_cast<int32_t>(strings.size()));
    return it->second;
  };
  struct Member {
    std::string name;
    MemberType type;
    std::function<void()> value;  // writes the root's value for this member
  };
  std::vector<Member> members;
  // The visit below only collects these writers, since the records must come out in another order
  // than the members. They hold references to save and to the locals here, so all of them have to
  // run before this function returns.
  std::vector<std::function<void()>> arrays, lists;
  std::map<PrimitiveType, int32_t> listMetadata;
  int index = 0;
  ForEachSaveMember(save, [&](const char* name, const auto& field) {
    using T = std::decay_t<decltype(field)>;
    int32_t k = index++;
    bool null = k < layout.leadingNulls;
    if constexpr (IsVector<T>::value) {
      using E = typename T::value_type;
      PrimitiveType element = TypeOf<E>();
      int32_t listId = 1000 + k, itemsId = 2000 + k;
      // A list of 5 gets a capacity of 13, and an empty one still gets 3, so the reader must go by
      // _size and not by the array's length.
      int32_t size = static_cast<int32_t>(field.size()), capacity = size * 2 + 3;
      members.push_back({name, MemberType::SystemClass(nrbf::ListClassName(element)),
                         [&b, listId, null] { null ? b.Null() : b.Ref(listId); }});
      // A nulled list gets no records of its own, as nothing in the stream would refer to them.
      if (null) return;
      // Inserting at the front is what reverses the member order of the arrays.
      arrays.insert(arrays.begin(), [&b, &field, &stringId, itemsId, capacity, layout, element] {
        if constexpr (std::is_same_v<E, std::string>) {
          b.StringArray(itemsId, capacity);
          for (const auto& s : field) b.Ref(stringId(s));
          b.Nulls(capacity - static_cast<int32_t>(field.size()));
        } else {
          std::vector<Primitive> items;
          for (E v : field) items.push_back(ToPrimitive<E>(v));
          // Primitive arrays can't hold null slots, so the spare capacity is filled with zero
          // values instead.
          items.resize(static_cast<size_t>(capacity), ToPrimitive<E>(E{}));
          b.PrimitiveArray(itemsId, items, element, layout.binaryArrays);
        }
      });
      lists.push_back([&b, &listMetadata, listId, itemsId, size, element, layout] {
        // The first list of an element type carries the full class description; later ones name
        // that list's id and reuse it. The lists are written in the order collected, so the
        // description comes before its users.
        auto it = listMetadata.find(element);
        if (it != listMetadata.end()) {
          b.ClassWithId(listId, it->second);
        } else {
          listMetadata.emplace(element, listId);
          MemberType items = element == PrimitiveType::kString
                                 ? MemberType::StringArray()
                                 : MemberType::PrimitiveArray(element);
          b.Class(layout.typed ? RT::kSystemClassWithMembersAndTypes : RT::kSystemClassWithMembers,
                  listId, nrbf::ListClassName(element), {"_version", "_size", "_items"},
                  layout.typed
                      ? std::vector<MemberType>{MemberType::Primitive(PrimitiveType::kInt32),
                                                MemberType::Primitive(PrimitiveType::kInt32), items}
                      : std::vector<MemberType>{},
                  0);
        }
        if (layout.typed) {
          // _version is 7 more than _size and stands before it, so a reader that took members by
          // position instead of by name would get a wrong size.
          b.Int(size + 7).Int(size);
        } else {
          // Without member types in the class record, each value has to carry its own type.
          b.Boxed(Primitive::Int32(size + 7)).Boxed(Primitive::Int32(size));
        }
        b.Ref(itemsId);
      });
    } else if constexpr (std::is_same_v<T, std::string>) {
      members.push_back({name, MemberType::String(), [&b, &stringId, &field, null] {
                           null ? b.Null() : b.Ref(stringId(field));
                         }});
    } else {
      // A primitive member ignores the null flag, so leadingNulls may only cover lists and strings
      // at the start of the Save.
      members.push_back({name, MemberType::Primitive(TypeOf<T>()), [&b, &field, layout] {
                           layout.typed ? b.Raw(ToPrimitive<T>(field))
                                        : b.Boxed(ToPrimitive<T>(field));
                         }});
    }
  });
  for (auto& write : arrays) write();
  for (auto& write : lists) write();
  // The library record has to precede the root class, which refers to it by id.
  b.Library(libraryId, "OtherWriter");
  std::vector<std::string> names;
  std::vector<MemberType> types;
  for (const auto& m : members) {
    names.push_back(m.name);
    if (layout.typed) types.push_back(m.type);
  }
  b.Class(layout.typed ? RT::kClassWithMembersAndTypes : RT::kClassWithMembers, rootId, "Game.Save",
          names, types, libraryId);
  if (layout.leadingNulls > 0) b.Nulls(layout.leadingNulls);
  // The null run has already supplied the values of the first members, so their writers are
  // skipped.
  for (size_t i = static_cast<size_t>(layout.leadingNulls); i < members.size(); ++i)
    members[i].value();
  // Strings go last; make sure every referenced one exists (the lists above asked for them).
  std::vector<std::pair<int32_t, std::string>> all;
  // The map is ordered by text, so the string records appear in alphabetical order and their ids
  // need not ascend.
  for (const auto& [text, id] : strings) all.emplace_back(id, text);
  for (const auto& [id, text] : all) b.String(id, text);
  b.End();
  return b.bytes();
}

Save Played() {
  return DecodeSave(testing::FixtureBytes("played.dat"));
}

TEST(NrbfLayout, OtherLegalRecordOrdersReadTheSame) {
  Save played = Played();
  for (bool typed : {true, false}) {
    for (bool binaryArrays : {false, true}) {
      SCOPED_TRACE(std::string(typed ? "typed" : "untyped") +
                   (binaryArrays ? ", BinaryArray" : ""));
      // Equality also shows that the spare slots, whether nulls or zero values, never leak into
      // the lists.
      EXPECT_TRUE(DecodeSave(InsideOut(played, {typed, binaryArrays, 0})) == played);
    }
  }
}

TEST(NrbfLayout, NullRunAcrossMembersReadsAsEmpty) {
  Save played = Played();
  // Three nulls cover levelsAvailable, levelsCompleted and lastCompletedLevel.
  Save read = DecodeSave(InsideOut(played, {true, false, 3}));
  EXPECT_TRUE(read.levelsAvailable.empty());
  EXPECT_TRUE(read.levelsCompleted.empty());
  EXPECT_EQ(read.lastCompletedLevel, "");
  // With these three put back, the comparison proves that the run used up exactly three members
  // and shifted none of those after it.
  read.levelsAvailable = played.levelsAvailable;
  read.levelsCompleted = played.levelsCompleted;
  read.lastCompletedLevel = played.lastCompletedLevel;
  EXPECT_TRUE(read == played);
}

TEST(NrbfLayout, LongNullRunInAStringList) {
  Save played = Played();
  // 300 unused slots in a string list are written as one ObjectNullMultiple record.
  nrbf::Document doc = SaveToDocument(played);
  // Only the arrays grow; the lists' sizes stay as they were, so the decoded Save must not change.
  // A run of 300 does not fit a one-byte count, which forces the record with the four-byte one:
  // 0x2C + 0x01 * 256 = 300.
  for (auto& [id, obj] : doc.objects) {
    if (obj.kind == nrbf::ObjectKind::kArray && obj.arrayKind == nrbf::ArrayKind::kString) {
      obj.values.resize(obj.values.size() + 300, nrbf::Value::Null());
    }
  }
  std::vector<uint8_t> bytes = nrbf::WriteDocument(doc);
  // levelsCompleted: 4 names in a capacity of 4, then 300 nulls in one ObjectNullMultiple.
  const std::vector<uint8_t> run = {static_cast<uint8_t>(RT::kObjectNullMultiple), 0x2C, 0x01, 0,
                                    0};
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), run.begin(), run.end()), bytes.end());
  EXPECT_TRUE(DecodeSave(bytes) == played);
}

}  // namespace
}  // namespace rk::game
