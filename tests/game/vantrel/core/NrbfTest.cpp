// The save file's binary format: the three files a .NET serializer wrote, the
// exact bytes we write, the other layouts a real writer produces, and hostile
// input (truncations, flipped bytes, lies about lengths, ids and references).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/vantrel/core/data/GameDataBase.hpp"
#include "game/vantrel/core/data/NrbfReader.hpp"
#include "game/vantrel/core/data/NrbfWriter.hpp"

namespace {

using Ints = std::vector<int32_t>;

std::vector<uint8_t> nrbfFixture(const std::string& name) {
  std::ifstream in(std::string(GRENDIVAR_FIXTURES_DIR) + "/nrbf/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FixtureCase {
  const char* file;
  SavedProgress record;
};

const std::vector<FixtureCase>& fixtureCases() {
  static const std::vector<FixtureCase> cases = {
      {"fresh.save", {0, 0, Ints(14, 0), Ints(14, 0)}},
      {"progress.save", {1234, 5, Ints{9120, 8800, 9500, 7000, 6000, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                         Ints{0, 3, 2, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
      {"short10.save", {321, 10, Ints{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 9999},
                        Ints{3, 3, 2, 2, 1, 1, 3, 2, 1, 3}}},
  };
  return cases;
}

TEST(NrbfFixtures, ReadsEveryFileADotNetWriterWrote) {
  for (const FixtureCase& c : fixtureCases()) {
    std::vector<uint8_t> bytes = nrbfFixture(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    NrbfReadResult r = NrbfReader::read(bytes);
    ASSERT_TRUE(r.ok) << c.file << ": " << r.error;
    EXPECT_EQ(r.record, c.record) << c.file;
  }
}

TEST(NrbfFixtures, WriterProducesTheSameBytes) {
  for (const FixtureCase& c : fixtureCases())
    EXPECT_EQ(NrbfWriter::write(c.record, GameDataBase::libraryName), nrbfFixture(c.file)) << c.file;
}

// --- hand-built streams ---------------------------------------------------

struct Bytes {
  std::vector<uint8_t> b;
  Bytes& u8(int v) { b.push_back(static_cast<uint8_t>(v)); return *this; }
  Bytes& i32(int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Bytes& str(const std::string& s) {
    u8(static_cast<int>(s.size()));  // short names only
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
};

const std::string ListType = "System.Collections.Generic.List`1[[System.Int32]]";

// A progress stream with knobs for every way it can go wrong.
struct Layout {
  std::string className = "GameDataRobotGame";
  std::vector<std::string> members = {"gold", "levelUnlock", "listScoreLevel", "listStartLevel"};
  std::vector<std::string> listMembers = {"_items", "_size", "_version"};
  int32_t scoreSize = 2, starSize = 2;
  Ints scoreItems = {7, 8}, starItems = {1, 2};
  bool starListNull = false;
  bool starListFullDescription = false;  // its own class record instead of one by id
  bool shareItems = false;               // both lists point at the score list's array
  int32_t starListId = 4;
  int32_t starItemsRef = 6;
  int32_t libraryRef = 2;
  bool trailingByte = false;
};

void listClass(Bytes& o, int32_t id, const Layout& l) {
  o.u8(4).i32(id).str(ListType).i32(static_cast<int32_t>(l.listMembers.size()));
  for (const auto& m : l.listMembers) o.str(m);
  o.u8(7);
  for (size_t i = 1; i < l.listMembers.size(); ++i) o.u8(0);
  for (size_t i = 0; i < l.listMembers.size(); ++i) o.u8(8);
}

std::vector<uint8_t> build(const Layout& l) {
  Bytes o;
  o.u8(0).i32(1).i32(-1).i32(1).i32(0);
  o.u8(12).i32(2).str("RobotGame");
  o.u8(5).i32(1).str(l.className).i32(static_cast<int32_t>(l.members.size()));
  for (const auto& m : l.members) o.str(m);
  o.u8(0).u8(0);
  for (size_t i = 2; i < l.members.size(); ++i) o.u8(3);
  o.u8(8).u8(8);
  for (size_t i = 2; i < l.members.size(); ++i) o.str(ListType);
  o.i32(l.libraryRef);
  o.i32(55).i32(3);  // gold, levelUnlock
  o.u8(9).i32(3);
  for (size_t i = 3; i < l.members.size(); ++i) {
    if (l.starListNull)
      o.u8(10);
    else
      o.u8(9).i32(l.starListId);
  }
  listClass(o, 3, l);
  o.u8(9).i32(5).i32(l.scoreSize).i32(9);
  if (!l.starListNull) {
    if (l.starListFullDescription)
      listClass(o, l.starListId, l);
    else
      o.u8(1).i32(l.starListId).i32(3);
    o.u8(9).i32(l.shareItems ? 5 : l.starItemsRef).i32(l.starSize).i32(2);
  }
  o.u8(15).i32(5).i32(static_cast<int32_t>(l.scoreItems.size())).u8(8);
  for (int32_t v : l.scoreItems) o.i32(v);
  if (!l.starListNull && !l.shareItems) {
    o.u8(15).i32(6).i32(static_cast<int32_t>(l.starItems.size())).u8(8);
    for (int32_t v : l.starItems) o.i32(v);
  }
  o.u8(11);
  if (l.trailingByte) o.u8(0);
  return o.b;
}

TEST(NrbfLayouts, AcceptsWhatARealWriterProduces) {
  struct Case {
    const char* what;
    Layout layout;
    SavedProgress expected;
  };
  Layout plain;
  Layout nullList;
  nullList.starListNull = true;
  Layout fullDescription;
  fullDescription.starListFullDescription = true;
  Layout sharedEmpty;
  sharedEmpty.shareItems = true;
  sharedEmpty.scoreItems = {};
  sharedEmpty.scoreSize = sharedEmpty.starSize = 0;
  Layout spareCapacity;  // a list's array may be longer than the list
  spareCapacity.scoreItems = {7, 8, 0, 0};
  const Case cases[] = {
      {"plain", plain, {55, 3, Ints{7, 8}, Ints{1, 2}}},
      {"null list", nullList, {55, 3, Ints{7, 8}, std::nullopt}},
      {"second list with its own class record", fullDescription, {55, 3, Ints{7, 8}, Ints{1, 2}}},
      {"two empty lists sharing one array", sharedEmpty, {55, 3, Ints{}, Ints{}}},
      {"array longer than the list", spareCapacity, {55, 3, Ints{7, 8}, Ints{1, 2}}},
  };
  for (const Case& c : cases) {
    NrbfReadResult r = NrbfReader::read(build(c.layout));
    ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
    EXPECT_EQ(r.record, c.expected) << c.what;
  }
}

TEST(NrbfLayouts, RefusesMalformedStreamsWithAReason) {
  struct Case {
    const char* what;
    Layout layout;
    const char* reason;
  };
  std::vector<Case> cases;
  auto add = [&](const char* what, const char* reason, auto change) {
    Layout l;
    change(l);
    cases.push_back({what, l, reason});
  };
  add("size beyond the array", "exceeds", [](Layout& l) { l.scoreSize = 3; });
  add("negative size", "exceeds", [](Layout& l) { l.starSize = -1; });
  add("another class", "no GameDataRobotGame", [](Layout& l) { l.className = "GameDataOther"; });
  add("a member renamed", "other members", [](Layout& l) { l.members[0] = "silver"; });
  add("a member more", "other members", [](Layout& l) { l.members.push_back("listScoreLevel2"); });
  add("a member twice", "other members", [](Layout& l) { l.members[3] = "listScoreLevel"; });
  add("list with other members", "not a list of ints", [](Layout& l) { l.listMembers[2] = "_count"; });
  add("id used twice", "used twice", [](Layout& l) { l.starListId = 3; l.starListFullDescription = true; });
  add("reference to nothing", "missing object", [](Layout& l) { l.starItemsRef = 99; });
  add("undeclared library", "not declared", [](Layout& l) { l.libraryRef = 7; });
  add("bytes after the end", "after the end", [](Layout& l) { l.trailingByte = true; });
  for (const Case& c : cases) {
    NrbfReadResult r = NrbfReader::read(build(c.layout));
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    EXPECT_EQ(r.record, SavedProgress{}) << c.what;
  }
}

// A writer without member types boxes each int and may write a list in
// place instead of by reference.
TEST(NrbfLayouts, ReadsUntypedMembersAndObjectsWrittenInPlace) {
  Bytes o;
  o.u8(0).i32(1).i32(-1).i32(1).i32(0);
  o.u8(12).i32(2).str("RobotGame");
  o.u8(3).i32(1).str("GameDataRobotGame").i32(4).str("gold").str("levelUnlock").str("listScoreLevel").str("listStartLevel").i32(2);
  o.u8(8).u8(8).i32(9);                                // gold, boxed
  o.u8(8).u8(8).i32(4);                                // levelUnlock, boxed
  o.u8(2).i32(3).str(ListType).i32(3).str("_items").str("_size").str("_version");  // list in place
  o.u8(15).i32(5).i32(1).u8(8).i32(42);                //   its array, in place
  o.u8(8).u8(8).i32(1).u8(8).u8(8).i32(1);             //   _size, _version
  o.u8(10);                                            // listStartLevel: null
  o.u8(11);
  NrbfReadResult r = NrbfReader::read(o.b);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.record, (SavedProgress{9, 4, Ints{42}, std::nullopt}));
}

TEST(NrbfHostile, ObjectsNestedInPlaceCannotDeepenTheReader) {
  // Every class record has one untyped member whose value is the next class
  // record, written in place: a reader that recursed would follow them down.
  Bytes o;
  o.u8(0).i32(1).i32(-1).i32(1).i32(0);
  const int depth = 100000;
  for (int i = 0; i < depth; ++i) o.u8(2).i32(i + 1).str("Nest").i32(1).str("next");
  NrbfReadResult r = NrbfReader::read(o.b);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("nested too deeply"), std::string::npos) << r.error;
}

TEST(NrbfHostile, HugeCountsAreRefusedBeforeAllocating) {
  struct Case {
    const char* what;
    Bytes stream;
  };
  std::vector<Case> cases;
  Bytes header;
  header.u8(0).i32(1).i32(-1).i32(1).i32(0).u8(12).i32(2).str("RobotGame");
  Bytes members = header;
  members.u8(5).i32(1).str("GameDataRobotGame").i32(0x7FFFFFFF);
  cases.push_back({"member count", members});
  Bytes array = header;
  array.u8(15).i32(5).i32(0x7FFFFFFF).u8(8).i32(0);
  cases.push_back({"array length", array});
  Bytes longArray = header;
  longArray.u8(15).i32(5).i32(0x40000001).u8(9).i32(0);  // 8-byte elements: beyond 32-bit sizes
  cases.push_back({"array byte size", longArray});
  Bytes name = header;
  name.u8(6).i32(3).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07);
  cases.push_back({"string length", name});
  Bytes badLength = header;
  badLength.u8(6).i32(3).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x7F);
  cases.push_back({"string length over five groups", badLength});
  for (const Case& c : cases) {
    NrbfReadResult r = NrbfReader::read(c.stream.b);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
  }
}

// Every prefix of a real file is refused (the end marker is its last byte),
// and every single-byte change is refused or read as a sane record. Run
// under AddressSanitizer, this shows no read outside the buffer and no
// allocation driven by a lying length.
TEST(NrbfHostile, EveryPrefixIsRefused) {
  for (const FixtureCase& c : fixtureCases()) {
    std::vector<uint8_t> bytes = nrbfFixture(c.file);
    for (size_t n = 0; n < bytes.size(); ++n) {
      NrbfReadResult r = NrbfReader::read(bytes.data(), n);
      ASSERT_FALSE(r.ok) << c.file << " prefix of " << n << " bytes";
      ASSERT_FALSE(r.error.empty());
    }
  }
}

// Offsets of the length and count fields of the two fixtures (see
// tests/fixtures/nrbf/fresh.save.dump.txt): string lengths, member counts,
// list sizes and versions, array lengths. Both files share the layout up to
// the first array.
struct LengthField {
  size_t offset;
  uint8_t value;  // what the fixture holds there, so a changed fixture is noticed
};
std::vector<LengthField> lengthFields(const std::string& file) {
  std::vector<LengthField> f = {
      {0x16, 0x40}, {0x5c, 0x11}, {0x6e, 4}, {0x72, 4}, {0x77, 0x0b}, {0x83, 0x0e}, {0x92, 0x0e},
      {0xa7, 0x7e}, {0x126, 0x7e}, {0x1c0, 0x7e}, {0x23f, 3}, {0x243, 6}, {0x24a, 5}, {0x250, 8},
  };
  const uint8_t n = file == "fresh.save" ? 14 : 10;
  for (size_t o : {0x264, 0x268, 0x27a, 0x27e, 0x287}) f.push_back({o, n});
  f.push_back({file == "fresh.save" ? size_t{0x2c9} : size_t{0x2b9}, n});
  for (size_t o : {size_t{0x6f}, size_t{0x70}, size_t{0x71}}) f.push_back({o, 0});  // the high bytes of a count
  return f;
}

TEST(NrbfHostile, EverySingleByteChangeIsRefusedOrSane) {
  for (const char* file : {"fresh.save", "short10.save"}) {
    const std::vector<uint8_t> original = nrbfFixture(file);
    std::vector<bool> isLength(original.size(), false);
    for (const LengthField& f : lengthFields(file)) {
      ASSERT_EQ(original.at(f.offset), f.value) << file << " offset " << f.offset;
      isLength[f.offset] = true;
    }
    std::vector<uint8_t> bytes = original;
    int accepted = 0;
    auto tryValue = [&](size_t i, int v) {
      if (v == original[i]) return;
      bytes[i] = static_cast<uint8_t>(v);
      NrbfReadResult r = NrbfReader::read(bytes);
      if (r.ok) {
        ++accepted;
        // A value may change; the shape may not grow beyond what the file holds.
        ASSERT_TRUE(r.record.listScoreLevel && r.record.listStartLevel) << file << " byte " << i << " = " << v;
        ASSERT_LE(r.record.listScoreLevel->size() * 4, bytes.size());
        ASSERT_LE(r.record.listStartLevel->size() * 4, bytes.size());
      } else {
        ASSERT_FALSE(r.error.empty());
      }
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (isLength[i]) {
        for (int v = 0; v < 256; ++v) tryValue(i, v);
      } else {
        const int o = original[i];
        for (int v : {0x00, 0xFF, 0x7F, 0x80, o ^ 0x01, o ^ 0x80, (o + 1) & 0xFF, (o + 255) & 0xFF}) tryValue(i, v);
      }
      bytes[i] = original[i];
    }
    // Values (ints, list entries, the names we do not check) may change freely.
    EXPECT_GT(accepted, 0) << file;
  }
}

TEST(NrbfWriterLayout, EmptyListsShareOneArrayAndReadBack) {
  SavedProgress empty{3, 1, Ints{}, Ints{}};
  std::vector<uint8_t> bytes = NrbfWriter::write(empty, GameDataBase::libraryName);
  NrbfReadResult r = NrbfReader::read(bytes);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.record, empty);
  // One array record (0x0F) with its id 5 and no second one.
  int arrays = 0;
  for (size_t i = 0; i + 5 < bytes.size(); ++i)
    if (bytes[i] == 0x0F && bytes[i + 1] == 5 && bytes[i + 5] == 0) ++arrays;
  EXPECT_EQ(arrays, 1);

  SavedProgress oneEmpty{0, 0, Ints{}, Ints{4}};
  r = NrbfReader::read(NrbfWriter::write(oneEmpty, GameDataBase::libraryName));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.record, oneEmpty);
}

}  // namespace
