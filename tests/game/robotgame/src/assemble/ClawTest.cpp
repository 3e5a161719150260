// The claw: its home, its drags, and its fetch and return moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/assemble/Zhuazi.hpp"
#include "tests/game/robotgame/src/assemble/BoardTest.hpp"

namespace {

using engine::Vector3;

// Writes down the claw events with the time they came.
class ClawEvents : public engine::Behaviour {
 public:
  // The sender is kept as a bare pointer, used only to compare identity.
  struct Entry {
    std::string what;
    engine::Object* sender;
    float time;
  };
  std::vector<Entry> seen;
  void Awake() override {
    GameEventRobotGame::OnZhuaziStartDrag.add(this, &ClawEvents::start);
    GameEventRobotGame::OnZhuaziStopDrag.add(this, &ClawEvents::stop);
    GameEventRobotGame::OnZhuaziGetNewPart.add(this, &ClawEvents::fetched);
  }
  void start(engine::Object* s, engine::EventArgs&) { note("start", s); }
  void stop(engine::Object* s, engine::EventArgs&) { note("stop", s); }
  void fetched(engine::Object* s, engine::EventArgs&) { note("fetched", s); }

 private:
  // Engine time moves with the stepped frames, so differences between entries can be checked
  // against move lengths.
  void note(const char* w, engine::Object* s) { seen.push_back({w, s, engine::Time::time()}); }
};

class ClawTest : public board_test::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    root = canvas();
    // The recorder exists before a test makes its first claw, so no claw event is missed.
    events = world().createGameObject("events")->addComponent<ClawEvents>();
  }
  // The alignment is set before the first step, and tests step once before they read the home that
  // depends on it.
  Zhuazi* claw(engine::Vector2 home, AlignX align = AlignX::None) {
    engine::GameObject* go = element("Claw", root, home);
    Zhuazi* z = go->addComponent<Zhuazi>();
    z->alignX = align;
    return z;
  }
  static Vector3 at(Zhuazi* z) { return z->gameObject().rectTransform()->anchoredPosition3D(); }
  engine::GameObject* root = nullptr;
  ClawEvents* events = nullptr;
};

// The target lies 350 units sideways from the home at the same height. A home left of centre
// fetches to the right (-500 + 350 = -150); one at or right of centre fetches to the left (500 -
// 350 = 150, 0 - 350 = -350).
TEST_F(ClawTest, FetchesSidewaysFromItsHome) {
  struct Case {
    float home, target;
  } cases[] = {{-500, -150}, {500, 150}, {0, -350}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home);
    Zhuazi* z = claw({c.home, 40});
    step();
    EXPECT_EQ(z->fetchTarget(), Vector3(c.target, 40, 0));
    // The claw is moved away first to show that the target is measured from its home, not from
    // where it was dropped.
    z->gameObject().rectTransform()->setAnchoredPosition({30, -200});  // dropped somewhere
    z->GoGetNewPart();
    step(21, 1.0f / 60.0f);  // 0.35 s
    EXPECT_EQ(at(z), Vector3(c.target, 40, 0));
  }
}

// The safe area loses 100 pixels on each side. Only claws aligned to an edge move in by that
// amount, 900 to 800 and -900 to -800; None and Center keep their place. The canvas works in
// screen pixels, so the inset applies unscaled.
TEST_F(ClawTest, KeepsClearOfTheSafeAreaOnItsOwnEdge) {
  engine::Screen::setSize(2400, 1200);
  engine::Screen::setSimulatedInsets({100, 100, 0, 0});  // safe area from x = 100, 2200 wide
  Zhuazi* right = claw({900, 0}, AlignX::Right);
  Zhuazi* left = claw({-900, 0}, AlignX::Left);
  Zhuazi* plain = claw({300, 0}, AlignX::None);
  Zhuazi* centre = claw({-300, 0}, AlignX::Center);
  step();
  EXPECT_EQ(right->_posOrgRectTransform, Vector3(800, 0, 0));
  EXPECT_EQ(left->_posOrgRectTransform, Vector3(-800, 0, 0));
  EXPECT_EQ(plain->_posOrgRectTransform, Vector3(300, 0, 0));
  EXPECT_EQ(centre->_posOrgRectTransform, Vector3(-300, 0, 0));
  // The claw itself has to stand at the shifted home, not just remember it.
  EXPECT_EQ(at(right), Vector3(800, 0, 0));
}

TEST_F(ClawTest, FetchCycleTakesThreeMovesAndEndsAtHome) {
  Zhuazi* z = claw({-500, 100});
  step();
  const float start = engine::Time::time();
  z->GoGetNewPart();
  // 0.35 s out, 0.5 s waiting, 0.3 s back: home 1.15 s later (to a frame),
  // and only then.
  float homeAt = -1;
  // homeAt is cleared whenever the claw is away, so it ends up as the start of the last unbroken
  // stay at home. Merely passing through home would not count. The 120 frames cover 2 s, well past
  // the expected 1.15 s, so leaving again would show up too.
  for (int i = 0; i < 120; ++i) {
    step();
    bool home = at(z) == Vector3(-500, 100, 0);
    if (home && homeAt < 0) homeAt = engine::Time::time() - start;
    if (!home) homeAt = -1;
  }
  EXPECT_NEAR(homeAt, 1.15f, 1.5f / 60.0f);
  ASSERT_EQ(events->seen.size(), 1u);
  EXPECT_EQ(events->seen[0].what, "fetched");
  EXPECT_EQ(events->seen[0].sender, z);
  // The event comes at the end of the outward move, while the claw is still away, which is when a
  // new part can be hung on it unseen by the home position.
  EXPECT_NEAR(events->seen[0].time - start, 0.35f, 1.5f / 60.0f);
}

// The claw travels from 0 to 200. Its furthest point must pass 200.5, so the move swings beyond
// home, yet the last of the 18 frames must land on exactly 200.
TEST_F(ClawTest, GoBackOvershootsItsHomeAndSettles) {
  Zhuazi* z = claw({200, 0});
  step();
  z->gameObject().rectTransform()->setAnchoredPosition({0, 0});
  z->GoBack();
  float furthest = 0;
  for (int i = 0; i < 18; ++i) {  // 0.3 s
    step();
    furthest = std::max(furthest, at(z).x);
  }
  EXPECT_GT(furthest, 200.5f);
  EXPECT_EQ(at(z), Vector3(200, 0, 0));
}

TEST_F(ClawTest, DragsReportTheirPartNameAndPutThePivotUnderThePointer) {
  Zhuazi* carrying = claw({-400, 0});
  Zhuazi* empty = claw({400, 0});
  engine::GameObject* partObj = element("Part", &carrying->gameObject());
  AssembleRobotPart* part = partObj->addComponent<AssembleRobotPart>();
  part->itemData.libname = "head";
  carrying->assembleRobotPart = part;
  step();

  engine::PointerEventData e;
  e.position = {1234, 456};
  carrying->OnPointerDown(e);
  // The pressed claw was made first, so it starts as child 0 of two; the press must move it to the
  // last place, index 1.
  EXPECT_EQ(carrying->transform().getSiblingIndex(), root->transform().childCount() - 1);
  carrying->OnBeginDrag(e);
  EXPECT_EQ(Zhuazi::currentPartName, "head");
  carrying->OnDrag(e);
  EXPECT_EQ(carrying->transform().position(), Vector3(1234, 456, 0));
  carrying->OnEndDrag(e);

  // A claw with nothing (or with a part already gone) starts an empty name.
  empty->OnBeginDrag(e);
  EXPECT_EQ(Zhuazi::currentPartName, "");
  // A stale name is put back so that the empty one expected below can only come from the new drag.
  Zhuazi::currentPartName = "head";
  engine::Destroy(partObj);
  // After this step the destroyed part must count as gone, although the claw's field was never
  // reset by the test.
  step();
  carrying->OnBeginDrag(e);
  EXPECT_EQ(Zhuazi::currentPartName, "");
  empty->OnEndDrag(e);

  std::vector<std::string> kinds;
  for (const auto& s : events->seen) kinds.push_back(s.what);
  // Only beginning and ending a drag raise events; the press and the move raise none. The order is
  // the carrying claw's start and stop, the empty claw's start, the first claw's start without its
  // part, and the empty claw's stop.
  EXPECT_EQ(kinds, (std::vector<std::string>{"start", "stop", "start", "start", "stop"}));
  EXPECT_EQ(events->seen[1].sender, carrying);
  EXPECT_EQ(events->seen[2].sender, empty);
}

TEST_F(ClawTest, ShowsTheClosedPictureOnlyWhileItHoldsAPart) {
  Zhuazi* z = claw({0, 0});
  engine::GameObject* pic = element("Picture", &z->gameObject());
  z->imageClaw = pic->addComponent<engine::Image>();
  z->spriteOpen = engine::Sprite::load("board/claw_open");
  z->spriteClosed = engine::Sprite::load("board/claw_closed");
  step();
  EXPECT_EQ(z->imageClaw->sprite, z->spriteOpen);
  engine::GameObject* partObj = element("Part", &z->gameObject());
  z->assembleRobotPart = partObj->addComponent<AssembleRobotPart>();
  step();
  EXPECT_EQ(z->imageClaw->sprite, z->spriteClosed);
  engine::Destroy(partObj);
  // One step removes the part, and the second gives the claw an update in which it is surely gone.
  step(2);
  EXPECT_EQ(z->imageClaw->sprite, z->spriteOpen);
}

}  // namespace
