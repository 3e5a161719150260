/*
 * Turns the bytes of a save file into a SavedProgress, or into one error text. NrbfReader::read
 * runs a Parser in two steps: parse() walks the whole stream and collects objects by id, then
 * extract() starts at the root id and picks out the progress fields. The order matters, because a
 * reference may name an object that comes later in the stream. Objects written inside others are
 * tracked on stack_ instead of by recursion. Failures go through fail(), which keeps the first
 * message and returns false up the call chain.
 */
#include "game/vantrel/core/data/NrbfReader.hpp"

#include <initializer_list>
#include <map>
#include <set>

#include "game/vantrel/core/data/NrbfFormat.hpp"

namespace {

// Our record nests two levels deep; anything far deeper is not a save file.
constexpr size_t MaxDepth = 32;

// One member value as far as this reader needs it. Other marks a primitive that was skipped
// without keeping it, so extract() can still refuse it where an int is due.
struct Value {
  enum Kind : uint8_t { Int, Ref, Null, Other };
  Kind kind = Other;
  int32_t v = 0;  // the int, or the id referred to
};

// The description of a class: its name and its members in stream order. Several objects can share
// one, each holding its index.
struct ClassMeta {
  std::string name;
  std::vector<std::string> members;
  std::vector<uint8_t> binaryTypes;     // empty when the record carries no member types
  std::vector<uint8_t> primitiveTypes;  // per member; meaningful for primitive members and arrays
};

struct Obj {
  enum Kind : uint8_t { Class, IntArray, Text, OtherArray };
  Kind kind = Class;
  // Index into metas_, meaningful only for kind Class; the other kinds carry 0, which may name no
  // entry, so the kind is tested first.
  size_t meta = 0;
  // Filled one by one in the order of the class's members while its frame is on stack_.
  std::vector<Value> values;
  std::vector<int32_t> ints;
};

bool isClassRecord(uint8_t code) {
  return code == nrbf::ClassWithId || code == nrbf::SystemClassWithMembers || code == nrbf::ClassWithMembers ||
         code == nrbf::SystemClassWithMembersAndTypes || code == nrbf::ClassWithMembersAndTypes;
}

// Byte size of a fixed-size primitive; 0 for the variable-size and invalid ones.
size_t fixedSize(uint8_t type) {
  // Char and Decimal land in the default although they are valid: their size depends on their
  // content, and primitive() reads them itself.
  switch (type) {
    case nrbf::Boolean: case nrbf::Byte: case nrbf::SByte: return 1;
    case nrbf::Int16: case nrbf::UInt16: return 2;
    case nrbf::Int32: case nrbf::UInt32: case nrbf::Single: return 4;
    case nrbf::Int64: case nrbf::UInt64: case nrbf::Double: case nrbf::TimeSpan: case nrbf::DateTime: return 8;
    default: return 0;
  }
}

class Parser {
 public:
  // Keeps the pointer without copying the bytes, so the buffer must outlive the parser.
  Parser(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool parse();
  // Call only after parse() has returned true: it relies on every reference having a target.
  bool extract(SavedProgress& out);
  const std::string& error() const { return error_; }

 private:
  // The first message wins, so a caller that fails again on the way out does not hide the cause.
  // The position is where reading stopped: a wrong stream version is reported at byte 17, just
  // after the header.
  bool fail(const std::string& message) {
    if (error_.empty()) error_ = reading_ ? message + " (at byte " + std::to_string(pos_) + ")" : message;
    return false;
  }
  size_t remaining() const { return size_ - pos_; }
  // Takes 64 bits so that a count times an element size cannot wrap before the comparison. pos_
  // moves only after this succeeds, which keeps it at or below size_ and remaining() from
  // underflowing.
  bool need(uint64_t n, const char* what) {
    if (n <= remaining()) return true;
    return fail(std::string("file ends inside ") + what);
  }
  bool u8(uint8_t& v, const char* what) {
    if (!need(1, what)) return false;
    v = data_[pos_++];
    return true;
  }
  bool i32(int32_t& v, const char* what) {
    if (!need(4, what)) return false;
    // Least significant byte first, whatever the machine's own order: 0C 00 00 00 gives 12, and FF
    // FF FF FF gives -1.
    uint32_t u = uint32_t(data_[pos_]) | uint32_t(data_[pos_ + 1]) << 8 | uint32_t(data_[pos_ + 2]) << 16 |
                 uint32_t(data_[pos_ + 3]) << 24;
    pos_ += 4;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool count(int32_t& v, const char* what) {
    if (!i32(v, what)) return false;
    if (v < 0) return fail(std::string("negative ") + what);
    return true;
  }
  bool str(std::string& s, const char* what);
  bool primitive(uint8_t type, Value& out, const char* what);
  bool knownPrimitive(uint8_t type) const { return fixedSize(type) != 0 || type == nrbf::Char || type == nrbf::Decimal; }
  bool addObject(int32_t id, Obj obj);
  bool library();
  bool classRecord(uint8_t code, int32_t& id);
  bool primitiveArray(int32_t& id);
  bool text(int32_t& id);
  bool valueRecord(Value& out);
  bool memberValue();

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool reading_ = true;  // errors while reading name the byte they were found at
  std::string error_;
  int32_t rootId_ = 0;
  std::vector<ClassMeta> metas_;
  // Keyed by the id of the object whose record carried the description, which is the id a
  // ClassWithId record refers back to.
  std::map<int32_t, size_t> metaByClassId_;
  std::map<int32_t, Obj> objects_;
  std::set<int32_t> libraries_;
  struct Frame {
    int32_t id;
    // Index of the member to read next; when it equals the member count the object is complete.
    size_t next;
  };
  std::vector<Frame> stack_;  // objects whose member values are being read
};

bool Parser::str(std::string& s, const char* what) {
  // The byte length in 7-bit groups, least significant first, at most five.
  uint32_t length = 0;
  // Example: AC 02 gives 0x2C (44) from the first byte and 2 << 7 (256) from the second, so a
  // length of 300.
  for (int shift = 0;; shift += 7) {
    uint8_t b = 0;
    if (!u8(b, what)) return false;
    // The fifth byte may add only three bits, which keeps the length below 2^31. Its continuation
    // bit would also exceed 0x07, so the loop cannot go on to a sixth byte.
    if (shift == 28 && b > 0x07) return fail(std::string("bad string length in ") + what);
    length |= uint32_t(b & 0x7F) << shift;
    if (!(b & 0x80)) break;
  }
  if (!need(length, what)) return false;
  s.assign(reinterpret_cast<const char*>(data_ + pos_), length);
  pos_ += length;
  return true;
}

// Moves past one value of the given type. Only an Int32 is kept; any other known type is stepped
// over and marked Other.
bool Parser::primitive(uint8_t type, Value& out, const char* what) {
  if (type == nrbf::Int32) {
    out.kind = Value::Int;
    return i32(out.v, what);
  }
  out.kind = Value::Other;
  if (size_t n = fixedSize(type)) {
    if (!need(n, what)) return false;
    pos_ += n;
    return true;
  }
  if (type == nrbf::Decimal) {
    // A decimal is stored as text with a length in front, so the string reader steps over it.
    std::string ignored;
    return str(ignored, what);
  }
  if (type == nrbf::Char) {
    uint8_t lead = 0;
    if (!u8(lead, what)) return false;
    // The lead byte of a UTF-8 character tells how many bytes follow: 0x41 none, 0xE2 two. A byte
    // that cannot lead, such as 0x80, gives 4 and is refused below.
    size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 4;
    if (extra > 3) return fail(std::string("bad character in ") + what);
    if (!need(extra, what)) return false;
    pos_ += extra;
    return true;
  }
  return fail("unknown primitive type " + std::to_string(type) + " in " + what);
}

bool Parser::addObject(int32_t id, Obj obj) {
  if (id == 0) return fail("object id 0");
  // emplace leaves an existing entry alone, so a repeated id fails here and cannot replace an
  // object that was already read.
  if (!objects_.emplace(id, std::move(obj)).second) return fail("object id " + std::to_string(id) + " used twice");
  return true;
}

bool Parser::library() {
  int32_t id = 0;
  std::string name;
  if (!i32(id, "a library record") || !str(name, "a library name")) return false;
  if (id <= 0) return fail("library id " + std::to_string(id));
  // Library ids have a set of their own and are not compared with object ids.
  if (!libraries_.insert(id).second) return fail("library id " + std::to_string(id) + " used twice");
  return true;
}

bool Parser::classRecord(uint8_t code, int32_t& id) {
  // The stack counts objects still being filled, so 32 may be open at once and one more is
  // refused.
  if (stack_.size() >= MaxDepth) return fail("objects nested too deeply");
  size_t metaIndex = 0;
  // This record has no description of its own: it gives the new object's id and the id of an
  // earlier object of the same class. A second list can share the first list's description this
  // way.
  if (code == nrbf::ClassWithId) {
    int32_t metaId = 0;
    if (!i32(id, "a class record") || !i32(metaId, "a class record")) return false;
    auto it = metaByClassId_.find(metaId);
    if (it == metaByClassId_.end()) return fail("class description " + std::to_string(metaId) + " not found");
    metaIndex = it->second;
    if (!addObject(id, Obj{Obj::Class, metaIndex, {}, {}})) return false;
  } else {
    const bool typed = code == nrbf::SystemClassWithMembersAndTypes || code == nrbf::ClassWithMembersAndTypes;
    const bool hasLibrary = code == nrbf::ClassWithMembers || code == nrbf::ClassWithMembersAndTypes;
    ClassMeta meta;
    int32_t members = 0;
    if (!i32(id, "a class record") || !str(meta.name, "a class name") || !count(members, "member count"))
      return false;
    // Every member name takes at least one byte, and a member type another.
    if (!need(uint64_t(members) * (typed ? 2 : 1), "the member list")) return false;
    // The allocation comes after the size check, so a huge member count in a short file fails
    // before any memory is taken for it.
    meta.members.resize(static_cast<size_t>(members));
    for (std::string& m : meta.members)
      if (!str(m, "a member name")) return false;
    meta.primitiveTypes.assign(meta.members.size(), 0);
    // Without types binaryTypes stays empty, and memberValue() then expects a record code in front
    // of every member.
    if (typed) {
      meta.binaryTypes.resize(meta.members.size());
      for (uint8_t& t : meta.binaryTypes)
        if (!u8(t, "the member types")) return false;
      // The extra data follows in a second run, after all the type bytes, and only for the types
      // that have some; it must be consumed exactly or all later reads are shifted.
      for (size_t i = 0; i < meta.members.size(); ++i) {
        uint8_t t = meta.binaryTypes[i];
        std::string ignored;
        int32_t lib = 0;
        switch (t) {
          case nrbf::Primitive:
          case nrbf::PrimitiveArray:
            if (!u8(meta.primitiveTypes[i], "the member types")) return false;
            if (!knownPrimitive(meta.primitiveTypes[i]))
              return fail("member '" + meta.members[i] + "' has primitive type " + std::to_string(meta.primitiveTypes[i]));
            break;
          case nrbf::SystemClass:
            if (!str(ignored, "a member's class name")) return false;
            break;
          case nrbf::Class:
            if (!str(ignored, "a member's class name") || !i32(lib, "a member's library")) return false;
            // A library has to be declared earlier in the stream than the class that names it.
            if (!libraries_.count(lib)) return fail("library " + std::to_string(lib) + " not declared");
            break;
          case nrbf::String:
          case nrbf::Object:
          case nrbf::ObjectArray:
          case nrbf::StringArray:
            break;
          default:
            return fail("member '" + meta.members[i] + "' has unknown type " + std::to_string(t));
        }
      }
    }
    if (hasLibrary) {
      int32_t lib = 0;
      if (!i32(lib, "a class record")) return false;
      if (!libraries_.count(lib)) return fail("library " + std::to_string(lib) + " not declared");
    }
    metaIndex = metas_.size();
    // The object is added first: a repeated id then fails before metas_ and metaByClassId_ change.
    // The index it stores becomes valid with the push below.
    if (!addObject(id, Obj{Obj::Class, metaIndex, {}, {}})) return false;
    metas_.push_back(std::move(meta));
    metaByClassId_[id] = metaIndex;
  }
  // The member values come next in the stream. They are not read here: parse() sees the new frame
  // and calls memberValue() for them, starting at member 0.
  stack_.push_back({id, 0});
  return true;
}

bool Parser::primitiveArray(int32_t& id) {
  int32_t length = 0;
  uint8_t type = 0;
  if (!i32(id, "an array record") || !count(length, "array length") || !u8(type, "an array record")) return false;
  Obj obj{Obj::OtherArray, 0, {}, {}};
  // Only int arrays keep their contents, since the lists are made of those. Other fixed-size
  // arrays are stepped over, so that their ids still exist for references.
  if (type == nrbf::Int32) {
    if (!need(uint64_t(length) * 4, "an int array")) return false;
    obj.kind = Obj::IntArray;
    obj.ints.resize(static_cast<size_t>(length));
    // The whole length was checked above, so these reads cannot fail and their results need no
    // test.
    for (int32_t& v : obj.ints) i32(v, "an int array");
  } else if (size_t n = fixedSize(type)) {
    if (!need(uint64_t(length) * n, "an array")) return false;
    pos_ += static_cast<size_t>(length) * n;
  } else {
    return fail("array of primitive type " + std::to_string(type));
  }
  return addObject(id, std::move(obj));
}

bool Parser::text(int32_t& id) {
  std::string ignored;
  if (!i32(id, "a string record") || !str(ignored, "a string record")) return false;
  return addObject(id, Obj{Obj::Text, 0, {}, {}});
}

// The value of a member that is not an inline primitive: a reference, a
// null, a boxed primitive, or an object written in place (which then has its
// own members read next, through the stack).
bool Parser::valueRecord(Value& out) {
  // Loops only past library records, which may stand in front of a value; every other record type
  // ends the call.
  for (;;) {
    uint8_t code = 0;
    if (!u8(code, "a member value")) return false;
    int32_t id = 0;
    switch (code) {
      case nrbf::BinaryLibrary:
        if (!library()) return false;
        continue;  // the value itself follows the library
      case nrbf::MemberReference:
        out.kind = Value::Ref;
        return i32(out.v, "a reference");
      case nrbf::ObjectNull:
        out.kind = Value::Null;
        return true;
      case nrbf::MemberPrimitiveTyped: {
        uint8_t type = 0;
        return u8(type, "a boxed value") && primitive(type, out, "a boxed value");
      }
      case nrbf::BinaryObjectString:
        if (!text(id)) return false;
        break;
      case nrbf::ArraySinglePrimitive:
        if (!primitiveArray(id)) return false;
        break;
      default:
        if (!isClassRecord(code)) return fail("record type " + std::to_string(code) + " cannot be a member value");
        if (!classRecord(code, id)) return false;
    }
    // An object written in place is stored as a reference to its id, the same as a
    // MemberReference. For a class this happens before its own members have been read.
    out.kind = Value::Ref;
    out.v = id;
    return true;
  }
}

// Does one step for the innermost open object: reads its next member, or closes it when none is
// left. An object without members is closed on its first step.
bool Parser::memberValue() {
  // Kept as an index, because valueRecord() may push to stack_ and move its elements.
  const size_t frame = stack_.size() - 1;
  const int32_t id = stack_[frame].id;
  const size_t index = stack_[frame].next;
  // Valid only until valueRecord() runs, since a class record read there can grow metas_ and move
  // its entries. Do not use it after the value has been read.
  const ClassMeta& meta = metas_[objects_[id].meta];
  if (index == meta.members.size()) {
    stack_.pop_back();
    return true;
  }
  Value v;
  // An inline primitive is stored bare, with no record code in front; any other member starts with
  // one.
  bool inlinePrimitive = !meta.binaryTypes.empty() && meta.binaryTypes[index] == nrbf::Primitive;
  bool ok = inlinePrimitive ? primitive(meta.primitiveTypes[index], v, "a member value") : valueRecord(v);
  if (!ok) return false;
  // valueRecord may have pushed the object it read; this frame stays below it.
  objects_[id].values.push_back(v);
  stack_[frame].next = index + 1;
  return true;
}

// Succeeds only if the stream has a 1.0 header, complete records and an end marker as its last
// byte. The header takes 17 bytes: one code and four 32-bit ints.
bool Parser::parse() {
  uint8_t code = 0;
  int32_t headerId = 0, major = 0, minor = 0;
  if (!u8(code, "the header")) return false;
  if (code != nrbf::SerializedStreamHeader) return fail("not a save file: no stream header");
  if (!i32(rootId_, "the header") || !i32(headerId, "the header") || !i32(major, "the header") || !i32(minor, "the header"))
    return false;
  if (major != 1 || minor != 0) return fail("stream version " + std::to_string(major) + "." + std::to_string(minor));

  for (;;) {
    // While an object is open the next bytes belong to its members, so a record code, the end
    // marker included, is looked for only when the stack is empty.
    if (!stack_.empty()) {
      if (!memberValue()) return false;
      continue;
    }
    if (!u8(code, "the record list (no end marker)")) return false;
    int32_t id = 0;
    if (code == nrbf::MessageEnd) break;
    bool ok = code == nrbf::BinaryLibrary          ? library()
              : isClassRecord(code)                ? classRecord(code, id)
              : code == nrbf::ArraySinglePrimitive ? primitiveArray(id)
              : code == nrbf::BinaryObjectString   ? text(id)
                                                   : fail("unexpected record type " + std::to_string(code));
    if (!ok) return false;
  }
  if (remaining() != 0) return fail("data after the end marker");

  // References can be tested only now, because they may point forward. extract() depends on this:
  // its objects_[...] lookups would otherwise insert an empty object for an unknown id.
  for (const auto& [id, obj] : objects_)
    for (const Value& v : obj.values)
      if (v.kind == Value::Ref && !objects_.count(v.v))
        return fail("object " + std::to_string(id) + " refers to missing object " + std::to_string(v.v));
  return true;
}

// Member values of a class object by name, when its members are exactly `names`.
bool membersByName(const ClassMeta& meta, const Obj& obj, std::initializer_list<const char*> names,
                   std::map<std::string, Value>& out) {
  // `out` must be empty on entry, because its size is compared below. The order of the members in
  // the file does not matter, only their names.
  if (meta.members.size() != names.size() || obj.values.size() != names.size()) return false;
  for (size_t i = 0; i < meta.members.size(); ++i) out[meta.members[i]] = obj.values[i];
  if (out.size() != names.size()) return false;  // a name used twice
  for (const char* n : names)
    if (!out.count(n)) return false;
  return true;
}

bool Parser::extract(SavedProgress& out) {
  // From here on the errors concern the content as a whole, so a byte position would say nothing.
  reading_ = false;
  auto root = objects_.find(rootId_);
  if (root == objects_.end()) return fail("root object " + std::to_string(rootId_) + " not found");
  // The kind is tested first because only a class object has a usable index into metas_.
  if (root->second.kind != Obj::Class || metas_[root->second.meta].name != nrbf::ProgressClassName)
    return fail("the file holds no GameDataRobotGame record");
  std::map<std::string, Value> m;
  if (!membersByName(metas_[root->second.meta], root->second, {"gold", "levelUnlock", "listScoreLevel", "listStartLevel"}, m))
    return fail("GameDataRobotGame has other members than gold, levelUnlock, listScoreLevel, listStartLevel");
  if (m["gold"].kind != Value::Int || m["levelUnlock"].kind != Value::Int)
    return fail("gold and levelUnlock must be 32-bit ints");
  out.gold = m["gold"].v;
  out.levelUnlock = m["levelUnlock"].v;

  // Reads one list member into `dst`. The list is an object holding an int array `_items`, of
  // which the first `_size` entries count: items 5, 7, 0, 0 with size 2 give 5, 7.
  auto list = [&](const char* name, std::optional<std::vector<int32_t>>& dst) {
    const Value& v = m[name];
    if (v.kind == Value::Null) {
      // A null list leaves the optional without a value, which the caller can tell from a list
      // that is present but empty.
      dst.reset();
      return true;
    }
    if (v.kind != Value::Ref) return fail(std::string(name) + " is not a list");
    const Obj& obj = objects_[v.v];
    std::map<std::string, Value> lm;
    if (obj.kind != Obj::Class || !membersByName(metas_[obj.meta], obj, {"_items", "_size", "_version"}, lm))
      return fail(std::string(name) + " is not a list of ints");
    const Value& items = lm["_items"];
    const Value& size = lm["_size"];
    if (size.kind != Value::Int || lm["_version"].kind != Value::Int)
      return fail(std::string(name) + ": _size and _version must be 32-bit ints");
    // Stands in for a null `_items`; the size check below then accepts only a `_size` of 0.
    static const std::vector<int32_t> noItems;
    const std::vector<int32_t>* values = &noItems;
    if (items.kind == Value::Ref) {
      const Obj& arr = objects_[items.v];
      if (arr.kind != Obj::IntArray) return fail(std::string(name) + ": _items is not an int array");
      values = &arr.ints;
    } else if (items.kind != Value::Null) {
      return fail(std::string(name) + ": _items is not an int array");
    }
    // The sign is tested before the cast, since a negative size would turn into a huge unsigned
    // one. Equal to the item count is allowed: the array is then full.
    if (size.v < 0 || static_cast<size_t>(size.v) > values->size())
      return fail(std::string(name) + ": _size " + std::to_string(size.v) + " exceeds its " +
                  std::to_string(values->size()) + " items");
    dst.emplace(values->begin(), values->begin() + size.v);
    return true;
  };
  return list("listScoreLevel", out.listScoreLevel) && list("listStartLevel", out.listStartLevel);
}

}  // namespace

NrbfReadResult NrbfReader::read(const uint8_t* data, size_t size) {
  NrbfReadResult result;
  Parser parser(data, size);
  result.ok = parser.parse() && parser.extract(result.record);
  if (!result.ok) {
    // extract() may have filled some fields before it failed; clearing the record means a failed
    // read hands back no partial progress.
    result.record = SavedProgress{};
    result.error = parser.error();
  }
  return result;
}
