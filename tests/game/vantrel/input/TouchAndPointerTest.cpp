/*
 * Feeds queued touches and mouse events through simulated frames into a swipe detector and a
 * per-object pointer listener, then checks what they report. Input reaches the components only
 * when a frame is stepped, so the helpers queue first and step afterwards, and the timing tests
 * count frames at 60 per second. The swipe tests place two marker objects that bound a vertical
 * band and must let a second pass before the band counts. The click, hover and cancel tests attach
 * callbacks to an element on a pixel-sized canvas and count or journal the calls.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/vantrel/input/EventTriggerListener.hpp"
#include "game/vantrel/input/TouchEasy.hpp"
#include "game/vantrel/objects/UICamera.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

using engine::GameObject;
using engine::TouchPhase;
using engine::Vector2;

// Lives at namespace scope so that Chime and the listener callbacks can write to one ordered
// record. It outlasts a single test, which is why SetUp empties it.
std::vector<std::string> journal;

// Something content binds a trigger entry to, to see when those run.
class Chime : public engine::Behaviour {
  GRENDIVAR_COMPONENT(Chime)
 public:
  void Ring() { journal.push_back("entry"); }
  // Registers the method under the text "Ring"; the PersistentCall in the last test names
  // component and method by string, so the two spellings must stay equal.
  static void declare(engine::TypeBuilder<Chime>& t) { t.method("Ring", &Chime::Ring); }
};
GRENDIVAR_DEFINE_COMPONENT(Chime, engine::Behaviour)

class PointerTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    journal.clear();
    engine::TypeRegistry::global().add<Chime>();
    canvas = object("Canvas", nullptr, true)->addComponent<engine::Canvas>();
  }
  // The Image gives the pointer something to hit. An element at {400, 300} sized {120, 80} covers
  // x 340 to 460 and y 260 to 340.
  GameObject* element(Vector2 centre, Vector2 size) {
    GameObject* go = object("Element", &canvas->transform(), true);
    go->rectTransform()->setSizeDelta(size);
    go->transform().setPosition({centre.x, centre.y, 0});
    go->addComponent<engine::Image>();
    return go;
  }
  engine::InputSystem& input() { return engine::InputSystem::current(); }
  // Steps one frame per call, so two calls in a row are never seen in the same frame.
  void touch(int id, TouchPhase phase, Vector2 p) {
    input().setTouchscreenPresent(true);
    input().touchscreen()->queueTouch(id, phase, p);
    step();
  }
  // Takes two frames, one for the button going down and one for it coming up. The timing tests
  // count on this.
  void press(Vector2 p) {
    input().mouse()->queueMove(p);
    input().mouse()->queueButton(engine::MouseButton::Left, true);
    step();
    input().mouse()->queueButton(engine::MouseButton::Left, false);
    step();
  }
  engine::Canvas* canvas = nullptr;
};

// --- swipes ----------------------------------------------------------------------

class SwipeTest : public PointerTest {
 protected:
  // The markers sit at y 600 and y 200 and set the upper and lower edge of the band. The fields
  // and the release handler are in place before the first step, so the swiper starts fully wired.
  void SetUp() override {
    PointerTest::SetUp();
    object("UICamera")->addComponent<UICamera>();  // no camera: the canvas is in pixels
    GameObject* top = object("Top", &canvas->transform(), true);
    top->transform().setPosition({0, 600, 0});
    GameObject* bottom = object("Bottom", &canvas->transform(), true);
    bottom->transform().setPosition({1600, 200, 0});
    swiper = object("Swiper")->addComponent<TouchEasy>();
    swiper->topLeft = top;
    swiper->bottonRight = bottom;
    swiper->onRelease.add(this, &SwipeTest::released);
    step();
  }
  // 60 frames of 1/50 s make 1.2 s. Tests that need the real band call this before their first
  // touch.
  void settle() { step(60, 1.0f / 50.0f); }  // past the first second: the band is measured
  // Runs inside the release event: by then the swipe vector is already back to zero while the
  // direction still holds its last value, so a handler must read the direction.
  void released(engine::Object* sender, engine::EventArgs&) {
    EXPECT_EQ(sender, swiper);
    releases.push_back(swiper->swipeDirection);
    EXPECT_EQ(swiper->swipe, (Vector2{0, 0}));
  }
  TouchEasy* swiper = nullptr;
  std::vector<Vector2> releases;
};

TEST_F(SwipeTest, ASwipeInsideTheBandReportsItsVectorAndItsRelease) {
  settle();
  EXPECT_EQ(swiper->topLeftScreen().y, 600);
  EXPECT_EQ(swiper->bottonRightScreen().y, 200);
  touch(4, TouchPhase::Began, {300, 400});
  EXPECT_TRUE(swiper->isPress);
  EXPECT_EQ(swiper->fingerIdStart, 4);
  touch(4, TouchPhase::Moved, {300, 440});
  EXPECT_EQ(swiper->swipe, (Vector2{0, 40}));
  EXPECT_EQ(swiper->swipeDirection, (Vector2{0, 1}));
  EXPECT_EQ(swiper->fingerIdMove, 4);
  // Measured from the start at {300, 400} this is {40, 0}, hence direction {1, 0}. Measured from
  // the previous point it would have been {40, -40}.
  touch(4, TouchPhase::Moved, {340, 400});
  EXPECT_EQ(swiper->swipeDirection, (Vector2{1, 0}));
  touch(4, TouchPhase::Ended, {340, 400});
  EXPECT_FALSE(swiper->isPress);
  EXPECT_EQ(swiper->fingerIdEnded, 4);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_EQ(releases[0], (Vector2{1, 0}));
  EXPECT_EQ(swiper->swipeDirection, (Vector2{1, 0}));  // kept after the release
}

struct BandCase {
  float y;
  bool starts;
};
// GoogleTest finds this overload by argument type and uses it to describe the parameter in its
// output.
void PrintTo(const BandCase& c, std::ostream* os) { *os << "y " << c.y; }

class SwipeBand : public SwipeTest, public ::testing::WithParamInterface<BandCase> {};

// Both edges belong to the band: 600 and 200 start a swipe, 600.5 and 199 do not. A refused touch
// still moves 60 pixels right and lifts, yet leaves the direction at zero and raises no release.
TEST_P(SwipeBand, SwipesBeginningOutsideTheBandAreIgnoredEntirely) {
  settle();
  touch(2, TouchPhase::Began, {500, GetParam().y});
  touch(2, TouchPhase::Moved, {560, GetParam().y});
  touch(2, TouchPhase::Ended, {560, GetParam().y});
  EXPECT_EQ(releases.size(), GetParam().starts ? 1u : 0u);
  EXPECT_EQ(swiper->swipeDirection, GetParam().starts ? (Vector2{1, 0}) : (Vector2{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Heights, SwipeBand,
                         ::testing::Values(BandCase{700, false}, BandCase{600.5f, false}, BandCase{600, true},
                                           BandCase{400, true}, BandCase{200, true}, BandCase{199, false}));

// settle() is left out on purpose. Height 300 would lie inside the measured band but is refused
// here, while height 0 is accepted.
TEST_F(SwipeTest, BeforeTheBandIsMeasuredOnlyTouchesAtTheBottomEdgeStart) {
  touch(1, TouchPhase::Began, {500, 300});
  EXPECT_FALSE(swiper->isPress);
  touch(1, TouchPhase::Ended, {500, 300});
  step();
  touch(2, TouchPhase::Began, {500, 0});
  EXPECT_TRUE(swiper->isPress);
}

TEST_F(SwipeTest, AReleaseWithoutAMoveReportsNoDirection) {
  settle();
  touch(3, TouchPhase::Began, {500, 300});
  touch(3, TouchPhase::Ended, {500, 300});
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_EQ(releases[0], (Vector2{0, 0}));
}

// A cancel raises no end of the swipe, so the next Began replaces the start position but not the
// start id. The move then gives 380 - 350 = 30 upwards; from the old start it would have been
// {300, 80}.
TEST_F(SwipeTest, ACancelledTouchLeavesTheSwipeOpenForTheNextOne) {
  settle();
  touch(5, TouchPhase::Began, {500, 300});
  touch(5, TouchPhase::Canceled, {500, 300});
  EXPECT_TRUE(swiper->isPress);
  step();
  touch(6, TouchPhase::Began, {800, 350});
  EXPECT_EQ(swiper->fingerIdStart, 5);  // the old id stays
  touch(6, TouchPhase::Moved, {800, 380});
  EXPECT_EQ(swiper->swipe, (Vector2{0, 30}));  // from the new start
  EXPECT_EQ(swiper->fingerIdMove, 6);
}

// Height 300 is inside the band, so only the element under the finger explains the refusal.
// Sliding off it to x 650 does not start a swipe late.
TEST_F(SwipeTest, ASwipeBeginningOnAButtonIsIgnored) {
  settle();
  element({500, 300}, {100, 100});
  touch(7, TouchPhase::Began, {500, 300});
  touch(7, TouchPhase::Moved, {650, 300});
  touch(7, TouchPhase::Ended, {650, 300});
  EXPECT_TRUE(releases.empty());
}

// --- clicks -------------------------------------------------------------------------

struct ClickCase {
  int presses;
  int clicks, doubles;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.presses << " presses"; }

class ClickWindow : public PointerTest, public ::testing::WithParamInterface<ClickCase> {};

// Four presses take eight frames, about 0.13 s, so each row fits into one window. The outcome
// follows odd or even: one and three presses give a click, two and four a double click.
TEST_P(ClickWindow, PressesInOneWindowGiveOneClickOrOneDoubleClick) {
  GameObject* go = element({400, 300}, {120, 80});
  EventTriggerListener* listener = EventTriggerListener::Get(go);
  // Asking again returns the same listener, so callbacks set through either pointer end up in one
  // place.
  EXPECT_EQ(EventTriggerListener::Get(go), listener);
  int downs = 0, ups = 0, clicks = 0, doubles = 0;
  listener->OnBtnDown = [&](GameObject* g) {
    EXPECT_EQ(g, go);
    ++downs;
  };
  listener->OnBtnUp = [&](GameObject*) { ++ups; };
  listener->OnClick = [&](GameObject*) { ++clicks; };
  listener->OnDoubleClick = [&](GameObject*) { ++doubles; };
  for (int i = 0; i < GetParam().presses; ++i) press({400, 300});
  EXPECT_EQ(downs, GetParam().presses);
  EXPECT_EQ(ups, GetParam().presses);
  EXPECT_EQ(clicks + doubles, 0);  // not before the window closes
  step(20);
  EXPECT_EQ(clicks, GetParam().clicks);
  EXPECT_EQ(doubles, GetParam().doubles);
}

INSTANTIATE_TEST_SUITE_P(Presses, ClickWindow,
                         ::testing::Values(ClickCase{1, 1, 0}, ClickCase{2, 0, 1}, ClickCase{3, 1, 0}, ClickCase{4, 0, 1}));

TEST_F(PointerTest, TheWindowClosesThreeTenthsAfterTheFirstPressAndALaterPressOpensANewOne) {
  GameObject* go = element({400, 300}, {120, 80});
  EventTriggerListener* listener = EventTriggerListener::Get(go);
  int clicks = 0;
  listener->OnClick = [&](GameObject*) { ++clicks; };
  press({400, 300});  // down in the first of these two frames
  step(14);           // 16 frames: 0.27 s
  EXPECT_EQ(clicks, 0);
  // Now 19 frames, 0.32 s, have passed since the press began, which is beyond the 0.3 s window.
  step(3);
  EXPECT_EQ(clicks, 1);
  step(20);
  // The first window is long closed, so this press counts as a second single click and not as half
  // of a double click.
  press({400, 300});
  step(20);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, StayIsReportedEveryFrameBetweenEnterAndExit) {
  GameObject* go = element({400, 300}, {120, 80});
  EventTriggerListener* listener = EventTriggerListener::Get(go);
  int enters = 0, stays = 0, exits = 0;
  listener->OnEnter = [&](GameObject*) { ++enters; };
  listener->OnStay = [&](GameObject*) { ++stays; };
  listener->OnExit = [&](GameObject*) { ++exits; };
  input().mouse()->queueMove({400, 300});
  step(5);
  EXPECT_EQ(enters, 1);
  // The frame of the enter already counts as a stay, and the frame of the exit below does not:
  // five frames inside give exactly five.
  EXPECT_EQ(stays, 5);
  input().mouse()->queueMove({900, 700});
  step(5);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(stays, 5);
}

TEST_F(PointerTest, TheTriggersOwnEntriesRunOnlyForCancelAndBeforeTheListener) {
  GameObject* go = element({400, 300}, {120, 80});
  go->addComponent<Chime>();
  EventTriggerListener* listener = EventTriggerListener::Get(go);
  // The same call is bound to down, enter and cancel, so the number of "entry" lines tells which
  // of the three lists ran. Only one appears, between "down" and "cancel".
  engine::PersistentCall ring{go, "Chime", "Ring"};
  listener->pointerDown.push_back(ring);
  listener->pointerEnter.push_back(ring);
  listener->cancel.push_back(ring);
  listener->OnBtnDown = [](GameObject*) { journal.push_back("down"); };
  listener->OnBtnCancel = [](GameObject*) { journal.push_back("cancel"); };
  touch(8, TouchPhase::Began, {400, 300});
  touch(8, TouchPhase::Canceled, {400, 300});
  EXPECT_EQ(journal, (std::vector<std::string>{"down", "entry", "cancel"}));
}

}  // namespace
