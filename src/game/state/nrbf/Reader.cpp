/*
 * Parses a serialised stream in one forward pass into a Document. Reader takes the header, then
 * object and library records until the end marker; objects nested in members or elements are read
 * by recursion through ReadSlot and ReadObject, stored flat by id and replaced in their parent by
 * a reference. Ids may be used before they are defined, so Resolve checks references, libraries
 * and the root once everything is read. Claimed sizes are held against the bytes left or a slot
 * budget before memory is reserved, and the first error throws and abandons the parse.
 */
#include "game/state/nrbf/Reader.h"

#include <string>

#include "game/state/nrbf/ByteReader.h"
#include "game/state/nrbf/FormatError.h"

namespace rk::game::nrbf {
namespace {

// Inline objects nest through member values; deeper nesting than this is refused rather than
// risking the stack.
constexpr int kMaxDepth = 64;
// Null runs let an object or string array claim more slots than it has bytes; this much slack
// per array covers list capacity beyond the stored entries.
constexpr size_t kNullSlack = 4096;

std::string RecordName(uint8_t tag) {
  return "record type " + std::to_string(tag);
}

class Reader {
 public:
  // The budget is shared by the whole stream: 1,000 bytes allow 1,000 + 16 * 4,096 = 66,536 values
  // in class members and record arrays.
  explicit Reader(std::span<const uint8_t> bytes)
      : in_(bytes), slotBudget_(bytes.size() + kNullSlack * 16) {}

  Document Read() {
    ReadHeader();
    while (true) {
      size_t at = in_.position();
      uint8_t tag = in_.U8();
      if (tag == static_cast<uint8_t>(RecordType::kMessageEnd)) break;
      if (tag == static_cast<uint8_t>(RecordType::kBinaryLibrary)) {
        ReadLibrary(at);
        continue;
      }
      if (!IsObjectRecord(tag)) in_.Fail(at, "unexpected " + RecordName(tag) + " at top level");
      ReadObject(tag, at);
    }
    Resolve();
    return std::move(doc_);
  }

 private:
  // One value-position record: a value, or a run of `nulls` nulls.
  struct Slot {
    Value value;
    // 0 means that the value counts once, a single null included; a positive number means that
    // many copies of it.
    int32_t nulls = 0;
  };

  static bool IsObjectRecord(uint8_t tag) {
    switch (static_cast<RecordType>(tag)) {
      case RecordType::kClassWithId:
      case RecordType::kSystemClassWithMembers:
      case RecordType::kClassWithMembers:
      case RecordType::kSystemClassWithMembersAndTypes:
      case RecordType::kClassWithMembersAndTypes:
      case RecordType::kBinaryObjectString:
      case RecordType::kBinaryArray:
      case RecordType::kArraySinglePrimitive:
      case RecordType::kArraySingleObject:
      case RecordType::kArraySingleString:
        return true;
      default:
        return false;
    }
  }

  void ReadHeader() {
    uint8_t tag = in_.U8();
    if (tag != static_cast<uint8_t>(RecordType::kSerializedStreamHeader)) {
      in_.Fail(0, "not a binary serialisation stream (no header record)");
    }
    // Follows the tag byte and so sits at byte 1, the offset Resolve reports for a missing root.
    doc_.rootId = in_.I32();
    in_.I32();  // header id
    size_t at = in_.position();
    int32_t major = in_.I32();
    int32_t minor = in_.I32();
    if (major != 1 || minor != 0) {
      in_.Fail(at,
               "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
  }

  void ReadLibrary(size_t at) {
    int32_t id = in_.I32();
    std::string name = in_.String();
    if (!doc_.libraries.emplace(id, std::move(name)).second) {
      in_.Fail(at, "library id " + std::to_string(id) + " defined twice");
    }
  }

  // Looks only at objects already stored. One still being read is not in the map yet, which is why
  // ReadObject tests again when it stores.
  int32_t ReadObjectId() {
    size_t at = in_.position();
    int32_t id = in_.I32();
    if (id == 0) in_.Fail(at, "object id 0");
    if (doc_.objects.count(id) != 0)
      in_.Fail(at, "object id " + std::to_string(id) + " defined twice");
    return id;
  }

  // Charges values before they are allocated. A limit per array would not be enough, as many short
  // records could each claim thousands of nulls. Testing before subtracting keeps the unsigned
  // budget from wrapping.
  void TakeSlots(size_t at, size_t n) {
    if (n > slotBudget_) in_.Fail(at, "more values than the stream can hold");
    slotBudget_ -= n;
  }

  // Reads an object record whose tag has been consumed and stores it; returns its id.
  int32_t ReadObject(uint8_t tag, size_t at) {
    // A top-level object has depth 1, so the 64th level is read and the 65th refused. The count
    // goes down only on success, as an exception ends the parse.
    if (++depth_ > kMaxDepth) in_.Fail(at, "objects nested too deeply");
    Object obj;
    obj.offset = at;
    switch (static_cast<RecordType>(tag)) {
      case RecordType::kBinaryObjectString:
        obj.kind = ObjectKind::kString;
        obj.id = ReadObjectId();
        obj.text = in_.String();
        break;
      case RecordType::kClassWithId: {
        obj.id = ReadObjectId();
        size_t metaAt = in_.position();
        // This record has no names or types of its own; it borrows those of an earlier class
        // object, given by that object's id.
        int32_t metadataId = in_.I32();
        auto it = metadata_.find(metadataId);
        if (it == metadata_.end()) {
          in_.Fail(metaAt,
                   "class metadata id " + std::to_string(metadataId) + " not defined before");
        }
        obj.metadata = it->second;
        ReadMembers(obj);
        break;
      }
      case RecordType::kSystemClassWithMembers:
      case RecordType::kClassWithMembers:
      case RecordType::kSystemClassWithMembersAndTypes:
      case RecordType::kClassWithMembersAndTypes:
        ReadClass(static_cast<RecordType>(tag), obj);
        break;
      case RecordType::kArraySinglePrimitive:
      case RecordType::kArraySingleObject:
      case RecordType::kArraySingleString:
        ReadSingleArray(static_cast<RecordType>(tag), obj);
        break;
      case RecordType::kBinaryArray:
        ReadBinaryArray(obj);
        break;
      default:
        in_.Fail(at, "unexpected " + RecordName(tag));
    }
    --depth_;
    // Copied out first because obj is moved into the map below.
    int32_t id = obj.id;
    // Filed under this object's id even when the metadata was borrowed, so a later record may name
    // either object.
    if (obj.kind == ObjectKind::kClass) metadata_.emplace(id, obj.metadata);
    // An object nested inside its own record may have claimed the id meanwhile.
    if (!doc_.objects.emplace(id, std::move(obj)).second) {
      in_.Fail(at, "object id " + std::to_string(id) + " defined twice");
    }
    return id;
  }

  // Reads the parts in stream order: id, name, member count, names, types, library id, values. The
  // metadata must be complete before ReadMembers, which uses it to decide how each value is
  // encoded.
  void ReadClass(RecordType type, Object& obj) {
    auto meta = std::make_shared<ClassMetadata>();
    obj.id = ReadObjectId();
    meta->name = in_.String();
    // Each name takes at least its length byte, so there cannot be more names than bytes left.
    int32_t count = in_.Count("member count", in_.remaining());
    meta->memberNames.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) meta->memberNames.push_back(in_.String());
    meta->hasTypes = type == RecordType::kSystemClassWithMembersAndTypes ||
                     type == RecordType::kClassWithMembersAndTypes;
    meta->system = type == RecordType::kSystemClassWithMembers ||
                   type == RecordType::kSystemClassWithMembersAndTypes;
    // Without types, ReadMembers expects a tagged record for every member.
    if (meta->hasTypes) ReadMemberTypes(*meta);
    if (!meta->system) {
      meta->libraryId = in_.I32();
      libraryUses_.emplace_back(meta->libraryId, obj.offset);
    }
    obj.metadata = meta;
    ReadMembers(obj);
  }

  // The kinds of all members come first, then the details of those that have any. For an Int32 and
  // a String member that is two kind bytes followed by one primitive type byte.
  void ReadMemberTypes(ClassMetadata& meta) {
    size_t n = meta.memberNames.size();
    meta.memberTypes.resize(n);
    for (size_t i = 0; i < n; ++i) {
      size_t at = in_.position();
      uint8_t kind = in_.U8();
      if (kind > static_cast<uint8_t>(BinaryType::kPrimitiveArray)) {
        in_.Fail(at, "bad member type " + std::to_string(kind));
      }
      meta.memberTypes[i].kind = static_cast<BinaryType>(kind);
    }
    for (size_t i = 0; i < n; ++i) {
      MemberType& t = meta.memberTypes[i];
      switch (t.kind) {
        case BinaryType::kPrimitive:
        case BinaryType::kPrimitiveArray: {
          size_t at = in_.position();
          t.primitive = ReadPrimitiveType();
          // Strings have a member kind of their own, and null has no value to store.
          if (t.primitive == PrimitiveType::kNull || t.primitive == PrimitiveType::kString) {
            in_.Fail(at, "primitive type " + std::string(PrimitiveTypeName(t.primitive)) +
                             " not allowed for a member");
          }
          break;
        }
        case BinaryType::kSystemClass:
          t.className = in_.String();
          break;
        case BinaryType::kClass:
          t.className = in_.String();
          t.libraryId = in_.I32();
          libraryUses_.emplace_back(t.libraryId, in_.position() - 4);
          break;
        default:
          break;
      }
    }
  }

  PrimitiveType ReadPrimitiveType() {
    size_t at = in_.position();
    uint8_t code = in_.U8();
    if (!IsValidPrimitiveType(code)) in_.Fail(at, "bad primitive type " + std::to_string(code));
    return static_cast<PrimitiveType>(code);
  }

  // Ends with exactly one value per member name, which lookups by member index rely on. Typed
  // primitives are stored bare, without a tag; the rest come as records through ReadSlot.
  void ReadMembers(Object& obj) {
    const ClassMetadata& meta = *obj.metadata;
    size_t n = meta.memberNames.size();
    // Shared metadata lets a short ClassWithId record stand for many members.
    TakeSlots(obj.offset, n);
    obj.values.reserve(n);
    while (obj.values.size() < n) {
      size_t i = obj.values.size();
      if (meta.hasTypes && meta.memberTypes[i].kind == BinaryType::kPrimitive) {
        Value v = Value::Of(Primitive{});
        v.offset = in_.position();
        v.primitive = in_.ReadPrimitive(meta.memberTypes[i].primitive, doc_.decimals);
        obj.values.push_back(std::move(v));
        continue;
      }
      Slot slot = ReadSlot(n - i);
      if (slot.nulls > 0) {
        // A null run covers several members at once, which is why the loop counts values and not
        // records. With 5 members and 2 read, a run of 3 completes the object.
        obj.values.resize(i + static_cast<size_t>(slot.nulls), slot.value);
      } else {
        obj.values.push_back(std::move(slot.value));
      }
    }
  }

  // A record in a member or element position; `room` is how many values it may stand for.
  Slot ReadSlot(size_t room) {
    Slot slot;
    size_t at = in_.position();
    uint8_t tag = in_.U8();
    while (tag == static_cast<uint8_t>(RecordType::kBinaryLibrary)) {
      // A library may be announced right before the inline class that needs it.
      ReadLibrary(at);
      // Moved on so that the offset names the value's own record and not the library's.
      at = in_.position();
      tag = in_.U8();
    }
    slot.value.offset = at;
    switch (static_cast<RecordType>(tag)) {
      case RecordType::kObjectNull:
        return slot;
      case RecordType::kObjectNullMultiple256:
      case RecordType::kObjectNullMultiple: {
        size_t countAt = in_.position();
        int32_t n =
            tag == static_cast<uint8_t>(RecordType::kObjectNullMultiple256) ? in_.U8() : in_.I32();
        // A run of 0 would look like a single value to the callers, and one longer than room would
        // fill past the declared count.
        if (n < 1 || static_cast<size_t>(n) > room) {
          in_.Fail(countAt, "null run of " + std::to_string(n) + " where " + std::to_string(room) +
                                " values remain");
        }
        slot.nulls = n;
        return slot;
      }
      case RecordType::kMemberReference: {
        slot.value.kind = Value::Kind::kReference;
        slot.value.id = in_.I32();
        return slot;
      }
      case RecordType::kMemberPrimitiveTyped: {
        PrimitiveType type = ReadPrimitiveType();
        if (type == PrimitiveType::kNull || type == PrimitiveType::kString) {
          in_.Fail(at, "boxed primitive of type " + std::string(PrimitiveTypeName(type)));
        }
        slot.value.kind = Value::Kind::kPrimitive;
        slot.value.primitive = in_.ReadPrimitive(type, doc_.decimals);
        return slot;
      }
      default:
        if (!IsObjectRecord(tag)) in_.Fail(at, "unexpected " + RecordName(tag) + " as a value");
        slot.value.kind = Value::Kind::kReference;
        // The nested object goes into the document and the parent keeps only its id.
        slot.value.id = ReadObject(tag, at);
        return slot;
    }
  }

  void ReadSingleArray(RecordType type, Object& obj) {
    obj.kind = ObjectKind::kArray;
    obj.id = ReadObjectId();
    size_t lengthAt = in_.position();
    // Null runs can make an array longer than its bytes, hence the slack; primitive arrays get a
    // stricter test later.
    int32_t length = in_.Count("array length", in_.remaining() + kNullSlack);
    if (type == RecordType::kArraySinglePrimitive) {
      obj.arrayKind = ArrayKind::kPrimitive;
      obj.elementType = ReadPrimitiveType();
      ReadPrimitiveElements(obj, length, lengthAt);
      return;
    }
    obj.arrayKind =
        type == RecordType::kArraySingleString ? ArrayKind::kString : ArrayKind::kObject;
    ReadElementRecords(obj, length, lengthAt);
  }

  void ReadPrimitiveElements(Object& obj, int32_t length, size_t lengthAt) {
    PrimitiveType t = obj.elementType;
    if (t == PrimitiveType::kNull || t == PrimitiveType::kString) {
      in_.Fail(lengthAt, "array of primitive type " + std::string(PrimitiveTypeName(t)));
    }
    // Char and Decimal take at least one byte each.
    size_t least = FixedPrimitiveSize(t) == 0 ? 1 : static_cast<size_t>(FixedPrimitiveSize(t));
    // Dividing avoids an overflow in length * least: with 100 bytes left and 8-byte elements, 12
    // pass and 13 fail. Each element is backed by bytes, so no slots are charged.
    if (static_cast<size_t>(length) > in_.remaining() / least) {
      in_.Fail(lengthAt, "array length " + std::to_string(length) + " exceeds the data left");
    }
    obj.values.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) {
      Value v = Value::Of(Primitive{});
      v.offset = in_.position();
      v.primitive = in_.ReadPrimitive(t, doc_.decimals);
      obj.values.push_back(std::move(v));
    }
  }

  void ReadElementRecords(Object& obj, int32_t length, size_t lengthAt) {
    size_t n = static_cast<size_t>(length);
    TakeSlots(lengthAt, n);
    // Each record takes at least a byte, so the bytes left bound the stored ones; null runs may
    // grow the vector further.
    obj.values.reserve(std::min(n, in_.remaining()));
    while (obj.values.size() < n) {
      Slot slot = ReadSlot(n - obj.values.size());
      if (slot.nulls > 0) {
        obj.values.resize(obj.values.size() + static_cast<size_t>(slot.nulls), slot.value);
      } else {
        obj.values.push_back(std::move(slot.value));
      }
    }
  }

  // BinaryArray: only single-dimensional arrays are meaningful for the graphs we read.
  void ReadBinaryArray(Object& obj) {
    obj.kind = ObjectKind::kArray;
    obj.id = ReadObjectId();
    size_t shapeAt = in_.position();
    uint8_t shape = in_.U8();
    if (shape > 5) in_.Fail(shapeAt, "bad array shape " + std::to_string(shape));
    size_t rankAt = in_.position();
    int32_t rank = in_.I32();
    // Of the two accepted shapes, 3 has a lower bound after the length and 0 has none. That bound
    // must be 0, as the values are indexed from 0.
    if (rank != 1 || (shape != 0 && shape != 3)) {
      in_.Fail(rankAt, "only single-dimensional arrays are supported");
    }
    size_t lengthAt = in_.position();
    int32_t length = in_.Count("array length", in_.remaining() + kNullSlack);
    if (shape == 3) {
      size_t boundAt = in_.position();
      if (in_.I32() != 0)
        in_.Fail(boundAt, "arrays with a lower bound other than 0 are not supported");
    }
    size_t typeAt = in_.position();
    uint8_t kind = in_.U8();
    switch (static_cast<BinaryType>(kind)) {
      case BinaryType::kPrimitive:
        obj.arrayKind = ArrayKind::kPrimitive;
        obj.elementType = ReadPrimitiveType();
        // Primitive elements have no tags, so this case returns before the record loop at the end.
        ReadPrimitiveElements(obj, length, lengthAt);
        return;
      case BinaryType::kString:
        obj.arrayKind = ArrayKind::kString;
        break;
      case BinaryType::kObject:
        obj.arrayKind = ArrayKind::kObject;
        break;
      case BinaryType::kSystemClass:
        obj.arrayKind = ArrayKind::kObject;
        // The element class name is read to move past it and is not kept.
        in_.String();
        break;
      case BinaryType::kClass:
        obj.arrayKind = ArrayKind::kObject;
        in_.String();
        libraryUses_.emplace_back(in_.I32(), 0);
        // Set in a second step because the evaluation order of call arguments is unspecified, and
        // the position must be taken after the id is read.
        libraryUses_.back().second = in_.position() - 4;
        break;
      case BinaryType::kPrimitiveArray:
        obj.arrayKind = ArrayKind::kObject;
        ReadPrimitiveType();
        break;
      case BinaryType::kObjectArray:
      case BinaryType::kStringArray:
        obj.arrayKind = ArrayKind::kObject;
        break;
      default:
        in_.Fail(typeAt, "bad array element type " + std::to_string(kind));
    }
    ReadElementRecords(obj, length, lengthAt);
  }

  // Every reference must name an object and every library use a library of the stream.
  void Resolve() {
    for (const auto& [id, offset] : libraryUses_) {
      if (doc_.libraries.count(id) == 0) {
        in_.Fail(offset, "library id " + std::to_string(id) + " is not defined");
      }
    }
    if (doc_.Find(doc_.rootId) == nullptr) {
      in_.Fail(1, "root object " + std::to_string(doc_.rootId) + " is not in the stream");
    }
    // The map is unordered, so with several missing targets the one reported is not necessarily
    // the first in the stream.
    for (const auto& [id, obj] : doc_.objects) {
      for (const Value& v : obj.values) {
        if (v.kind == Value::Kind::kReference && doc_.Find(v.id) == nullptr) {
          in_.Fail(v.offset, "reference to missing object " + std::to_string(v.id));
        }
      }
    }
  }

  ByteReader in_;
  Document doc_;
  // Class metadata by the id of an object that has it, for ClassWithId records.
  std::unordered_map<int32_t, std::shared_ptr<const ClassMetadata>> metadata_;
  // Library id and the offset to report if it turns out undefined.
  std::vector<std::pair<int32_t, size_t>> libraryUses_;
  size_t slotBudget_;
  int depth_ = 0;
};

}  // namespace

// Throws FormatError on bad data. The result owns its texts and values, so the buffer may be
// released afterwards.
Document ReadDocument(std::span<const uint8_t> bytes) {
  return Reader(bytes).Read();
}

}  // namespace rk::game::nrbf
