// The part file and how one record becomes a part on the screen.
#include <gtest/gtest.h>

#include "engine/core/Template.hpp"
#include "engine/ui/Image.hpp"
#include "game/robotgame/src/assemble/AssembleRobotPart.hpp"
#include "game/robotgame/src/assemble/JsonDataAssembleRobotParts.hpp"
#include "tests/game/robotgame/src/assemble/BoardTest.hpp"

namespace {

using engine::Vector3;

class PartDataTest : public board_test::BoardTest {
 protected:
  // A fatal assertion in SetUp keeps the test body from running, so no test uses a null prefab.
  void SetUp() override {
    BoardTest::SetUp();
    container = element("Parts", canvas());
    prefab = engine::Template::load("robot/AssembleRobotPart");
    ASSERT_NE(prefab, nullptr);
  }
  // Every call makes a separate part under the same container, so two parts can be compared side
  // by side.
  AssembleRobotPart* makePart() {
    engine::GameObject* go = prefab->instantiate(&container->transform());
    return go->getComponent<AssembleRobotPart>();
  }
  // A part has two positions: the root takes the file's x and y, and the image inside it takes
  // offx and offy. Tests check them apart.
  static Vector3 rootPos(AssembleRobotPart* p) { return p->gameObject().rectTransform()->anchoredPosition3D(); }
  static Vector3 imagePos(AssembleRobotPart* p) {
    return p->imageAssembleRobotPart->rectTransform()->anchoredPosition3D();
  }
  engine::GameObject* container = nullptr;
  const engine::Template* prefab = nullptr;
};

TEST_F(PartDataTest, ReadsEveryMemberByNameAndLeavesAbsentOnesEmpty) {
  JsonDataAssembleRobotParts file;
  // The members stand in reverse order with unknown ones mixed in, so reading by position would
  // fail. The numbers all differ except for the two 2s, so swapped fields show up in the
  // comparison.
  ASSERT_TRUE(JsonDataAssembleRobotParts::FromJson(R"({
    "name": "set", "extra": {"ignored": true},
    "mclist": [
      {"rotation": 5, "scaley": 2, "scalex": 3, "y": 40.5, "x": 30, "offy": -7, "offx": 6, "height": 9,
       "width": 8, "mclist": ["a", "b"], "layername": 2, "name": "n", "libname": "head", "type": "t",
       "somethingNew": 12},
      {"libname": "leg_left"}
    ]})", file));
  EXPECT_EQ(file.name, "set");
  ASSERT_EQ(file.mclist.size(), 2u);
  // The fourteen-field constructor takes the members in the file's table order.
  EXPECT_EQ(file.mclist[0], ItemData("t", "head", "n", 2, {"a", "b"}, 8, 9, 6, -7, 30, 40.5f, 3, 2, 5));
  ItemData bare;
  bare.libname = "leg_left";
  // A record with one member must equal a default one with just that member set.
  EXPECT_EQ(file.mclist[1], bare);
  EXPECT_EQ(file.mclist[1].layername, 0);
  EXPECT_TRUE(file.mclist[1].mclist.empty());
}

// Only text that is not a JSON object makes the call return false. A wrong mclist gives no parts
// but still succeeds, and entries that are not objects are dropped: of 3, the head and "x", one
// part remains.
TEST_F(PartDataTest, BadFilesGiveAnEmptyRecordAndALogLine) {
  struct Case {
    const char* text;
    bool ok;
    size_t parts;
  } cases[] = {
      {"not json at all", false, 0},
      {"[1, 2, 3]", false, 0},
      {R"({"mclist": 7})", true, 0},
      {R"({"mclist": [3, {"libname": "head"}, "x"]})", true, 1},
      {R"({})", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    JsonDataAssembleRobotParts file;
    // An old name is planted to show that the record is emptied on every call, even a failing one.
    file.name = "left over";
    EXPECT_EQ(JsonDataAssembleRobotParts::FromJson(c.text, file, "test file"), c.ok);
    EXPECT_EQ(file.mclist.size(), c.parts);
    EXPECT_TRUE(file.name.empty());
  }
  EXPECT_TRUE(log().contains("test file is not a JSON object"));
}

// One bad member does not spoil the rest of its part: y is still read as 12. A layername of 1.5 is
// refused and left at 0, not cut down to 1.
TEST_F(PartDataTest, MembersOfTheWrongKindStayZeroAndAreReported) {
  JsonDataAssembleRobotParts file;
  JsonDataAssembleRobotParts::FromJson(
      R"({"mclist": [{"libname": 5, "layername": 1.5, "x": "far", "y": 12, "mclist": "no"}]})", file);
  ASSERT_EQ(file.mclist.size(), 1u);
  const ItemData& d = file.mclist[0];
  EXPECT_EQ(d.libname, "");
  EXPECT_EQ(d.layername, 0);
  EXPECT_EQ(d.x, 0);
  EXPECT_EQ(d.y, 12);
  EXPECT_TRUE(d.mclist.empty());
  EXPECT_TRUE(log().contains("\"layername\" is not a whole number"));
  // A whole number written as a float is still a whole number.
  JsonDataAssembleRobotParts::FromJson(R"({"mclist": [{"layername": 3.0}]})", file);
  EXPECT_EQ(file.mclist[0].layername, 3);
}

// 3.4e38 lies just inside the range of a float and 1e39 outside it, though a double holds both.
// Layers are taken up to 100 and refused from 101. A refused number stays 0, just like an absent
// one, so the log line is what tells them apart. That matters for 4294967296, which is 2 to the
// power 32 and would also come out as 0 if cut to 32 bits.
TEST_F(PartDataTest, NumbersAreReadOnlyWhereTheFieldCanHoldThem) {
  struct Case {
    const char* part;
    float x;
    int layer;
    bool refused;
  } cases[] = {
      {R"({"x": 3.4e38, "layername": 100})", 3.4e38f, 100, false},
      {R"({"x": -3.4e38, "layername": -3})", -3.4e38f, -3, false},  // the board skips layers below 1
      {R"({"x": 1e39})", 0, 0, true},
      {R"({"x": 1e300})", 0, 0, true},
      {R"({"layername": 101})", 0, 0, true},
      {R"({"layername": 2000000000})", 0, 0, true},
      {R"({"layername": 4294967296})", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    JsonDataAssembleRobotParts file;
    // The log is cleared per case, or an earlier refusal would count for a later one.
    log().lines.clear();
    JsonDataAssembleRobotParts::FromJson(std::string(R"({"mclist": [)") + c.part + "]}", file);
    ASSERT_EQ(file.mclist.size(), 1u);
    EXPECT_EQ(file.mclist[0].x, c.x);
    EXPECT_EQ(file.mclist[0].layername, c.layer);
    EXPECT_EQ(log().contains("it stays empty"), c.refused);
  }
}

// The root lands at (x - 375, 220 - y), because the file's y runs down and the container's runs
// up. For x 100 and y 300 that is (-275, -80). The offsets move only the image, with y flipped as
// well: 12 and 30 become (12, -30).
TEST_F(PartDataTest, BoardShiftPutsFilePointsInTheContainersFrame) {
  struct Case {
    float x, y, offx, offy;
    Vector3 root, image;
  } cases[] = {
      {375, 220, 0, 0, {0, 0, 0}, {0, 0, 0}},       // on the container's anchor
      {375, 0, 0, 0, {0, 220, 0}, {0, 0, 0}},       // y = 0 is 220 above it
      {375, 440, 0, 0, {0, -220, 0}, {0, 0, 0}},    // y = 440 is 220 below it
      {100, 300, 12, 30, {-275, -80, 0}, {12, -30, 0}},  // offsets: x right, y down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    AssembleRobotPart* p = makePart();
    ItemData d("", "head", "", 1, {}, 0, 0, c.offx, c.offy, c.x, c.y, 0, 0, 0);
    // The vertical shift is passed before the horizontal one. The pair {2, 5} is kept as the layer
    // and the place within it.
    p->Init(d, &p->gameObject(), false, {2, 5}, AssembleRobotPart::kBoardYFix, AssembleRobotPart::kBoardXFix);
    EXPECT_EQ(rootPos(p), c.root);
    EXPECT_EQ(imagePos(p), c.image);
    EXPECT_EQ(p->layerIndex(), 2);
    EXPECT_EQ(p->indexInLayer(), 5);
  }
}

// With both shifts at 0 the root takes the file point with only y flipped, (281, -237). The scale
// of 3 set beforehand must be back at 1 after Init.
TEST_F(PartDataTest, CarriedPartHangsAtItsOwnOriginWithTheImageStillOffset) {
  AssembleRobotPart* p = makePart();
  p->gameObject().transform().setLocalScale({3, 3, 3});
  p->Init(ItemData("", "arm_left", "", 3, {}, 0, 0, 5, 8, 281, 237, 0, 0, 0), &p->gameObject(), false, {0, 0}, 0, 0);
  EXPECT_EQ(rootPos(p), Vector3(281, -237, 0));
  EXPECT_EQ(p->gameObject().transform().localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(imagePos(p), Vector3(5, -8, 0));
}

// The third argument of Init chooses the picture: false loads the libname itself, true the libname
// with an underscore added.
TEST_F(PartDataTest, SolidAndOutlineTakeTheirOwnSpritesAtTheirOwnSize) {
  AssembleRobotPart* solid = makePart();
  AssembleRobotPart* outline = makePart();
  ItemData d("", "head", "", 3, {}, 1, 1, 0, 0, 375, 78, 9, 9, 45);
  solid->Init(d, &solid->gameObject(), false, {2, 2}, 220, -375);
  outline->Init(d, &outline->gameObject(), true, {2, 2}, 220, -375);
  // Stops here if no sprite was loaded, as the lines below read through the pointer.
  ASSERT_NE(solid->imageAssembleRobotPart->sprite, nullptr);
  EXPECT_EQ(solid->imageAssembleRobotPart->sprite->path(), "robot/head");
  EXPECT_EQ(outline->imageAssembleRobotPart->sprite->path(), "robot/head_");
  EXPECT_FALSE(solid->imageAssembleRobotPart->sprite->isStandIn());
  // Width, height, scale and rotation in the file change nothing.
  EXPECT_EQ(solid->imageAssembleRobotPart->rectTransform()->sizeDelta(), engine::Vector2(198, 170));
  EXPECT_EQ(solid->gameObject().transform().localEulerAngles(), Vector3(0, 0, 0));
}

// The full record carries a size, a scale of 2 and a rotation, while the lean one has only what
// placing needs. Both must give the same place, picture, size and scale.
TEST_F(PartDataTest, UnusedMembersMayBeLeftOut) {
  JsonDataAssembleRobotParts full, lean;
  JsonDataAssembleRobotParts::FromJson(
      R"({"name": "a", "mclist": [{"type": "part", "libname": "body", "name": "body", "layername": 2, "mclist": ["q"],
           "width": 500, "height": 20, "offx": 4, "offy": 6, "x": 375, "y": 220, "scalex": 2, "scaley": 2,
           "rotation": 90}]})",
      full);
  JsonDataAssembleRobotParts::FromJson(
      R"({"mclist": [{"libname": "body", "layername": 2, "offx": 4, "offy": 6, "x": 375, "y": 220}]})", lean);
  AssembleRobotPart* a = makePart();
  AssembleRobotPart* b = makePart();
  a->Init(full.mclist[0], &a->gameObject(), false, {1, 0}, 220, -375);
  b->Init(lean.mclist[0], &b->gameObject(), false, {1, 0}, 220, -375);
  EXPECT_EQ(rootPos(a), rootPos(b));
  EXPECT_EQ(imagePos(a), imagePos(b));
  // This compares the sprites by identity, so both parts must share one loaded sprite for the same
  // libname.
  EXPECT_EQ(a->imageAssembleRobotPart->sprite, b->imageAssembleRobotPart->sprite);
  EXPECT_EQ(a->imageAssembleRobotPart->rectTransform()->sizeDelta(),
            b->imageAssembleRobotPart->rectTransform()->sizeDelta());
  EXPECT_EQ(a->gameObject().transform().localScale(), b->gameObject().transform().localScale());
}

}  // namespace
