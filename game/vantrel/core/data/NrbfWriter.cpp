/*
 * Builds the whole stream in memory in one forward pass and returns the bytes. write emits the
 * records in a fixed order through Out, a byte buffer that knows the format's basic encodings, and
 * two helpers emit the parts both lists need. Objects are tied together by id alone, so a
 * reference can precede the object it names.
 */
#include "game/vantrel/core/data/NrbfWriter.hpp"

#include "game/vantrel/core/data/NrbfFormat.hpp"

namespace {

class Out {
 public:
  void u8(uint8_t v) { bytes.push_back(v); }
  // Least significant byte first on any host: 258 becomes 02 01 00 00, and -1 becomes four FF
  // bytes.
  void i32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  // Length-prefixed string: the byte length in 7-bit groups, then UTF-8.
  void str(const std::string& s) {
    // A length of 300 gives AC 02: the low seven bits (2C) with the continuation bit set, then 2.
    // An empty string still gets its one zero byte, hence do-while.
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      if (n) b |= 0x80;
      bytes.push_back(b);
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  std::vector<uint8_t> bytes;
};

constexpr int32_t RootId = 1;
constexpr int32_t LibraryId = 2;
constexpr int32_t ScoreListId = 3;
constexpr int32_t StarListId = 4;
constexpr int32_t ScoreItemsId = 5;
constexpr int32_t StarItemsId = 6;

// Values carry no names, so they must follow the _items, _size, _version order declared in the
// first list's class record.
void writeListValues(Out& o, int32_t itemsId, size_t size) {
  o.u8(nrbf::MemberReference);
  o.i32(itemsId);
  o.i32(static_cast<int32_t>(size));  // _size
  o.i32(static_cast<int32_t>(size));  // _version: one change per appended entry
}

void writeIntArray(Out& o, int32_t id, const std::vector<int32_t>& values) {
  o.u8(nrbf::ArraySinglePrimitive);
  o.i32(id);
  o.i32(static_cast<int32_t>(values.size()));
  o.u8(nrbf::Int32);
  for (int32_t v : values) o.i32(v);
}

}  // namespace

std::vector<uint8_t> NrbfWriter::write(const SavedProgress& record, const std::string& libraryName) {
  static const std::vector<int32_t> none;
  const std::vector<int32_t>& scores = record.listScoreLevel ? *record.listScoreLevel : none;
  const std::vector<int32_t>& stars = record.listStartLevel ? *record.listStartLevel : none;
  // Empty lists point at the one shared empty array.
  const bool shareEmpty = scores.empty() && stars.empty();
  // Must agree with the skipped second array below, or the second list would refer to an id that
  // no record defines.
  const int32_t starItemsId = shareEmpty ? ScoreItemsId : StarItemsId;

  Out o;
  o.u8(nrbf::SerializedStreamHeader);
  o.i32(RootId);
  o.i32(-1);
  o.i32(1);
  o.i32(0);

  o.u8(nrbf::BinaryLibrary);
  o.i32(LibraryId);
  o.str(libraryName);

  o.u8(nrbf::ClassWithMembersAndTypes);
  o.i32(RootId);
  o.str(nrbf::ProgressClassName);
  o.i32(4);
  for (const char* name : {"gold", "levelUnlock", "listScoreLevel", "listStartLevel"}) o.str(name);
  for (uint8_t t : {nrbf::Primitive, nrbf::Primitive, nrbf::SystemClass, nrbf::SystemClass}) o.u8(t);
  o.u8(nrbf::Int32);
  o.u8(nrbf::Int32);
  o.str(nrbf::IntListClassName);
  o.str(nrbf::IntListClassName);
  o.i32(LibraryId);
  o.i32(record.gold);
  o.i32(record.levelUnlock);
  o.u8(nrbf::MemberReference);
  o.i32(ScoreListId);
  o.u8(nrbf::MemberReference);
  o.i32(StarListId);

  o.u8(nrbf::SystemClassWithMembersAndTypes);
  o.i32(ScoreListId);
  o.str(nrbf::IntListClassName);
  o.i32(3);
  for (const char* name : {"_items", "_size", "_version"}) o.str(name);
  for (uint8_t t : {nrbf::PrimitiveArray, nrbf::Primitive, nrbf::Primitive}) o.u8(t);
  for (int i = 0; i < 3; ++i) o.u8(nrbf::Int32);
  writeListValues(o, ScoreItemsId, scores.size());

  // Borrows the class layout of object ScoreListId, so that record has to come first.
  o.u8(nrbf::ClassWithId);
  o.i32(StarListId);
  o.i32(ScoreListId);
  writeListValues(o, starItemsId, stars.size());

  writeIntArray(o, ScoreItemsId, scores);
  if (!shareEmpty) writeIntArray(o, StarItemsId, stars);

  o.u8(nrbf::MessageEnd);
  // A member of a local object is not moved implicitly on return, so without std::move the buffer
  // would be copied.
  return std::move(o.bytes);
}
