// Hand-assembles MS-NRBF streams record by record, so tests can lay out a Save the way other
// legal writers might: records in a different order, untyped classes, BinaryArray records,
// shared strings and null runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/state/nrbf/ByteWriter.h"
#include "game/state/nrbf/Document.h"

namespace rk::game::testing {

// Builds a stream in call order: each public call before bytes() appends a record, a record header
// or a bare value to w_ and returns the builder for chaining. Nothing is checked, so the caller
// must keep ids, counts and member values consistent. A complete stream starts with Header and
// finishes with End; after Class, ClassWithId or StringArray, the values they announce must follow
// in order.
class StreamBuilder {
 public:
  using RT = nrbf::RecordType;

  StreamBuilder& Header(int32_t rootId) {
    Tag(RT::kSerializedStreamHeader);
    w_.I32(rootId);
    // The header id, then the major and minor version, 1 and 0.
    w_.I32(-1);
    w_.I32(1);
    w_.I32(0);
    return *this;
  }
  StreamBuilder& Library(int32_t id, const std::string& name) {
    Tag(RT::kBinaryLibrary);
    w_.I32(id);
    w_.String(name);
    return *this;
  }
  // A class record header; the member values follow through the value calls.
  StreamBuilder& Class(RT type, int32_t id, const std::string& name,
                       const std::vector<std::string>& members,
                       const std::vector<nrbf::MemberType>& types, int32_t library) {
    Tag(type);
    w_.I32(id);
    w_.String(name);
    w_.I32(static_cast<int32_t>(members.size()));
    for (const auto& m : members) w_.String(m);
    // The format puts all kinds first and their details after, hence two loops: a primitive and a
    // string give two kind bytes, then one byte for the primitive's type. An empty types list
    // writes nothing, as an untyped class needs.
    for (const auto& t : types) w_.U8(static_cast<uint8_t>(t.kind));
    for (const auto& t : types) {
      if (t.kind == nrbf::BinaryType::kPrimitive || t.kind == nrbf::BinaryType::kPrimitiveArray) {
        w_.U8(static_cast<uint8_t>(t.primitive));
      } else if (t.kind == nrbf::BinaryType::kSystemClass) {
        w_.String(t.className);
      }
    }
    // The system class records carry no library id, so the argument is ignored for them.
    if (type == RT::kClassWithMembers || type == RT::kClassWithMembersAndTypes) w_.I32(library);
    return *this;
  }
  // metadataId is the object id of an earlier class record whose names and types are reused, so
  // only the values follow.
  StreamBuilder& ClassWithId(int32_t id, int32_t metadataId) {
    Tag(RT::kClassWithId);
    w_.I32(id);
    w_.I32(metadataId);
    return *this;
  }
  StreamBuilder& String(int32_t id, const std::string& text) {
    Tag(RT::kBinaryObjectString);
    w_.I32(id);
    w_.String(text);
    return *this;
  }
  StreamBuilder& PrimitiveArray(int32_t id, const std::vector<nrbf::Primitive>& items,
                                nrbf::PrimitiveType type, bool asBinaryArray) {
    if (asBinaryArray) {
      Tag(RT::kBinaryArray);
      w_.I32(id);
      w_.U8(0);  // single
      w_.I32(1);
      w_.I32(static_cast<int32_t>(items.size()));
      w_.U8(static_cast<uint8_t>(nrbf::BinaryType::kPrimitive));
      w_.U8(static_cast<uint8_t>(type));
    } else {
      Tag(RT::kArraySinglePrimitive);
      w_.I32(id);
      w_.I32(static_cast<int32_t>(items.size()));
      w_.U8(static_cast<uint8_t>(type));
    }
    // Elements carry no tags, so each item must be of the type written above.
    for (const auto& p : items) w_.WritePrimitive(p);
    return *this;
  }
  // An array header; the elements follow through the value calls.
  StreamBuilder& StringArray(int32_t id, int32_t length) {
    Tag(RT::kArraySingleString);
    w_.I32(id);
    w_.I32(length);
    return *this;
  }
  StreamBuilder& Ref(int32_t id) {
    Tag(RT::kMemberReference);
    w_.I32(id);
    return *this;
  }
  StreamBuilder& Null() { return Tag(RT::kObjectNull); }
  StreamBuilder& Nulls(int32_t n) {
    // The short record holds its count in one byte: 255 nulls fit, 256 need the 32-bit count.
    if (n < 256) {
      Tag(RT::kObjectNullMultiple256);
      w_.U8(static_cast<uint8_t>(n));
    } else {
      Tag(RT::kObjectNullMultiple);
      w_.I32(n);
    }
    return *this;
  }
  StreamBuilder& Raw(const nrbf::Primitive& p) {
    w_.WritePrimitive(p);
    return *this;
  }
  // Unlike Raw, writes a tag and type byte first, for a place whose type isn't declared
  // beforehand.
  StreamBuilder& Boxed(const nrbf::Primitive& p) {
    Tag(RT::kMemberPrimitiveTyped);
    w_.U8(static_cast<uint8_t>(p.type));
    w_.WritePrimitive(p);
    return *this;
  }
  StreamBuilder& Int(int32_t v) {
    w_.I32(v);
    return *this;
  }
  StreamBuilder& End() { return Tag(RT::kMessageEnd); }

  std::vector<uint8_t> bytes() { return w_.bytes(); }

 private:
  StreamBuilder& Tag(RT t) {
    w_.U8(static_cast<uint8_t>(t));
    return *this;
  }
  nrbf::ByteWriter w_;
};

}  // namespace rk::game::testing
