/*
 * Turns a Document graph into bytes by a breadth-first walk: Write emits the header and the root,
 * then drains a queue that WriteValueRecord fills when it first meets a class or array. The map of
 * assigned ids doubles as the visited set, so cycles and shared objects become references instead
 * of repeated bodies. Objects and libraries draw their ids from one counter, and an object's id
 * must be assigned before its body is written. Problems in the graph are thrown as exceptions,
 * which abandon the partial output.
 */
#include "game/state/nrbf/Writer.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "game/state/nrbf/ByteWriter.h"

namespace rk::game::nrbf {
namespace {

// Good for one Write call: the id maps and counter are not reset, and the bytes are moved out at
// the end. It holds the document by reference, so the document must outlive it and stay unchanged.
class Writer {
 public:
  explicit Writer(const Document& doc) : doc_(doc) {}

  std::vector<uint8_t> Write() {
    const Object& root = Get(doc_.rootId);
    out_.U8(static_cast<uint8_t>(RecordType::kSerializedStreamHeader));
    // The root takes id 1 here, before its body is written, so WriteObject can look it up and a
    // cycle back to the root finds it already known.
    out_.I32(Assign(root.id));
    out_.I32(-1);
    out_.I32(1);
    out_.I32(0);
    WriteObject(root);
    // WriteObject may append to the queue while this loop runs. Each id enters it once, so the
    // loop ends even for cyclic graphs.
    while (!queue_.empty()) {
      const Object& next = Get(queue_.front());
      queue_.pop_front();
      WriteObject(next);
    }
    out_.U8(static_cast<uint8_t>(RecordType::kMessageEnd));
    return std::move(out_.bytes());
  }

 private:
  const Object& Get(int32_t id) const {
    const Object* obj = doc_.Find(id);
    if (obj == nullptr) throw std::invalid_argument("object " + std::to_string(id) + " missing");
    return *obj;
  }

  // Callers must know that inputId is new: emplace would keep an old mapping while a fresh id was
  // still consumed and returned.
  int32_t Assign(int32_t inputId) {
    int32_t id = ++nextId_;
    ids_.emplace(inputId, id);
    return id;
  }

  // On first use this writes the library record immediately, so it may be called only between
  // records, never halfway through one. For a root class with a library, the root is 1 and the
  // library 2; a string first met in its members then gets 3.
  int32_t Library(int32_t inputId) {
    auto it = libraries_.find(inputId);
    if (it != libraries_.end()) return it->second;
    auto name = doc_.libraries.find(inputId);
    if (name == doc_.libraries.end()) {
      throw std::invalid_argument("library " + std::to_string(inputId) + " missing");
    }
    int32_t id = ++nextId_;
    libraries_.emplace(inputId, id);
    out_.U8(static_cast<uint8_t>(RecordType::kBinaryLibrary));
    out_.I32(id);
    out_.String(name->second);
    return id;
  }

  void WriteObject(const Object& obj) {
    int32_t id = ids_.at(obj.id);
    switch (obj.kind) {
      // Only a root string gets here; other strings are written inline by WriteValueRecord and
      // never queued.
      case ObjectKind::kString:
        out_.U8(static_cast<uint8_t>(RecordType::kBinaryObjectString));
        out_.I32(id);
        out_.String(obj.text);
        return;
      case ObjectKind::kClass:
        WriteClass(obj, id);
        return;
      case ObjectKind::kArray:
        WriteArray(obj, id);
        return;
    }
  }

  void WriteClass(const Object& obj, int32_t id) {
    const ClassMetadata& meta = *obj.metadata;
    if (obj.values.size() != meta.memberNames.size()) {
      throw std::invalid_argument("class " + meta.name + ": member count differs from its values");
    }
    int32_t library = 0;
    // Every library the record will mention is written now, ahead of the class tag. Classes are
    // written only from the top-level loop, so these records cannot land among another object's
    // values.
    if (!meta.system) library = Library(meta.libraryId);
    std::unordered_map<int32_t, int32_t> typeLibraries;
    for (const MemberType& t : meta.memberTypes) {
      if (t.kind == BinaryType::kClass) typeLibraries[t.libraryId] = Library(t.libraryId);
    }
    // Metadata is compared by value, so separate but equal copies are shared. 0 can mean "none"
    // because ids start at 1, and an entry is added only when nothing matched.
    int32_t shared = 0;
    for (const auto& [seen, firstId] : metadata_) {
      if (*seen == meta) shared = firstId;
    }
    if (shared != 0) {
      out_.U8(static_cast<uint8_t>(RecordType::kClassWithId));
      out_.I32(id);
      // The names and types are left out here; a reader takes them from the object with this id.
      out_.I32(shared);
    } else {
      // Keeps a pointer, not a copy, so the metadata must stay alive until writing ends.
      metadata_.emplace_back(&meta, id);
      RecordType tag = meta.system ? (meta.hasTypes ? RecordType::kSystemClassWithMembersAndTypes
                                                    : RecordType::kSystemClassWithMembers)
                                   : (meta.hasTypes ? RecordType::kClassWithMembersAndTypes
                                                    : RecordType::kClassWithMembers);
      out_.U8(static_cast<uint8_t>(tag));
      out_.I32(id);
      out_.String(meta.name);
      out_.I32(static_cast<int32_t>(meta.memberNames.size()));
      for (const std::string& name : meta.memberNames) out_.String(name);
      if (meta.hasTypes) WriteMemberTypes(meta, typeLibraries);
      if (!meta.system) out_.I32(library);
    }
    for (size_t i = 0; i < obj.values.size(); ++i) {
      const Value& v = obj.values[i];
      // A typed primitive is written bare, without a tag, so a value of another type would make a
      // reader misread what follows. Without member types, a primitive goes out as a tagged record
      // instead.
      if (meta.hasTypes && meta.memberTypes[i].kind == BinaryType::kPrimitive) {
        if (v.kind != Value::Kind::kPrimitive ||
            v.primitive.type != meta.memberTypes[i].primitive) {
          throw std::invalid_argument("class " + meta.name + ": member " + meta.memberNames[i] +
                                      " is not a " +
                                      PrimitiveTypeName(meta.memberTypes[i].primitive));
        }
        out_.WritePrimitive(v.primitive, &doc_.decimals);
      } else if (v.kind == Value::Kind::kNull) {
        // Null members get one record each; only arrays collapse runs.
        out_.U8(static_cast<uint8_t>(RecordType::kObjectNull));
      } else {
        WriteValueRecord(v);
      }
    }
  }

  void WriteMemberTypes(const ClassMetadata& meta,
                        const std::unordered_map<int32_t, int32_t>& typeLibraries) {
    // Two passes, because the format puts all the kinds before the details. Members Int32, String
    // and an array of Single give 0, 1, 7 and then 8, 11.
    for (const MemberType& t : meta.memberTypes) out_.U8(static_cast<uint8_t>(t.kind));
    for (const MemberType& t : meta.memberTypes) {
      switch (t.kind) {
        case BinaryType::kPrimitive:
        case BinaryType::kPrimitiveArray:
          out_.U8(static_cast<uint8_t>(t.primitive));
          break;
        case BinaryType::kSystemClass:
          out_.String(t.className);
          break;
        case BinaryType::kClass:
          out_.String(t.className);
          // The lookup succeeds because WriteClass entered the library of every kClass member.
          out_.I32(typeLibraries.at(t.libraryId));
          break;
        // The remaining kinds carry no further detail, so nothing is written for them.
        default:
          break;
      }
    }
  }

  // A non-null value in a record position: a boxed primitive, an inline string the first time
  // a string is met, otherwise a reference (queueing the object the first time it is met).
  void WriteValueRecord(const Value& v) {
    if (v.kind == Value::Kind::kPrimitive) {
      out_.U8(static_cast<uint8_t>(RecordType::kMemberPrimitiveTyped));
      out_.U8(static_cast<uint8_t>(v.primitive.type));
      out_.WritePrimitive(v.primitive, &doc_.decimals);
      return;
    }
    const Object& target = Get(v.id);
    auto it = ids_.find(target.id);
    if (it == ids_.end() && target.kind == ObjectKind::kString) {
      out_.U8(static_cast<uint8_t>(RecordType::kBinaryObjectString));
      // Assign may rehash ids_ and invalidate `it`, so the iterator is not used after either call
      // to it.
      out_.I32(Assign(target.id));
      out_.String(target.text);
      return;
    }
    int32_t id = 0;
    if (it == ids_.end()) {
      // The id is fixed when the object is queued, not when it is written, so a second reference
      // met meanwhile reuses it and does not queue the object again.
      id = Assign(target.id);
      queue_.push_back(target.id);
    } else {
      id = it->second;
    }
    out_.U8(static_cast<uint8_t>(RecordType::kMemberReference));
    out_.I32(id);
  }

  // Expects n of at least 1. 255 still fits the one-byte count; 256 takes the four-byte form.
  void WriteNulls(int32_t n) {
    if (n == 1) {
      out_.U8(static_cast<uint8_t>(RecordType::kObjectNull));
    } else if (n < 256) {
      out_.U8(static_cast<uint8_t>(RecordType::kObjectNullMultiple256));
      out_.U8(static_cast<uint8_t>(n));
    } else {
      out_.U8(static_cast<uint8_t>(RecordType::kObjectNullMultiple));
      out_.I32(n);
    }
  }

  void WriteArray(const Object& obj, int32_t id) {
    int32_t length = static_cast<int32_t>(obj.values.size());
    if (obj.arrayKind == ArrayKind::kPrimitive) {
      out_.U8(static_cast<uint8_t>(RecordType::kArraySinglePrimitive));
      out_.I32(id);
      out_.I32(length);
      out_.U8(static_cast<uint8_t>(obj.elementType));
      // The element type was written once above and elements follow untagged, so each must match
      // it exactly.
      for (const Value& v : obj.values) {
        if (v.kind != Value::Kind::kPrimitive || v.primitive.type != obj.elementType) {
          throw std::invalid_argument("array element is not a " +
                                      std::string(PrimitiveTypeName(obj.elementType)));
        }
        out_.WritePrimitive(v.primitive, &doc_.decimals);
      }
      return;
    }
    out_.U8(static_cast<uint8_t>(obj.arrayKind == ArrayKind::kString
                                     ? RecordType::kArraySingleString
                                     : RecordType::kArraySingleObject));
    out_.I32(id);
    out_.I32(length);
    // Nulls are held back until a value or the end: null, null, A gives one record with count 2,
    // then A. The length written above counts elements, not records.
    int32_t nulls = 0;
    for (const Value& v : obj.values) {
      if (v.kind == Value::Kind::kNull) {
        ++nulls;
        continue;
      }
      if (nulls > 0) WriteNulls(nulls);
      nulls = 0;
      WriteValueRecord(v);
    }
    // Without this flush, trailing nulls would be lost and the array would fall short of its
    // stated length.
    if (nulls > 0) WriteNulls(nulls);
  }

  const Document& doc_;
  ByteWriter out_;
  // Last id handed out, for objects and libraries together.
  int32_t nextId_ = 0;
  std::unordered_map<int32_t, int32_t> ids_;        // input object id -> written id
  std::unordered_map<int32_t, int32_t> libraries_;  // input library id -> written id
  std::vector<std::pair<const ClassMetadata*, int32_t>> metadata_;  // first object per metadata
  // Input ids, not written ones, of objects that have an id but no body yet.
  std::deque<int32_t> queue_;
};

}  // namespace

std::vector<uint8_t> WriteDocument(const Document& document) {
  return Writer(document).Write();
}

}  // namespace rk::game::nrbf
