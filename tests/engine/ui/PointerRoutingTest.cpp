// Pointer routing: the topmost element that takes raycasts gets the
// pointer, events bubble to the first ancestor that handles them, drags
// start after the threshold, and "over UI" is known for the mouse and for
// each touch.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Screen.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystemSettings.hpp"
#include "engine/ui/RectMask.hpp"
#include "tests/engine/ui/Recorder.hpp"
#include "tests/engine/ui/UiTest.hpp"

using engine::Vector2;
using ui_testing::Recorder;
using Events = std::vector<std::string>;

namespace {

// Feeds mouse, touch and key input through the event system and compares the exact order of the
// handler calls that follow. Recorder components note each call as the object's name and the event
// in one shared list; take returns what came since the last take, and the list is reset around
// every test. The click and mouse helpers drive the mouse, while touch tests queue events and then
// run a frame with step. The mouse stays where a test leaves it, so a later click may begin with
// an exit, or with no enter at all.
class PointerRoutingTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Recorder::reset();
    canvas = makeCanvas();
  }
  void TearDown() override {
    Recorder::reset();
    UiTest::TearDown();
  }
  // An image centred at screen point `at` (the canvas centre is 800, 400).
  engine::Image* image(const std::string& name, Vector2 at, Vector2 size, engine::GameObject* parent = nullptr) {
    // The offset is taken from the canvas centre even when a parent is given, so `at` is a true
    // screen point only for a parent that is centred there too.
    return makeImage(name, parent ? *parent : canvas->gameObject(), at - Vector2{800, 400}, size);
  }
  Recorder* recorder(engine::Image* img) { return img->gameObject().addComponent<Recorder>(); }
  // Marks the touchscreen present before fetching it, as the pointer is then used without a check.
  engine::Touchscreen& touches() {
    input().setTouchscreenPresent(true);
    return *input().touchscreen();
  }
  engine::Canvas* canvas = nullptr;
};

TEST_F(PointerRoutingTest, TheTopmostRaycastTargetTakesThePress) {
  recorder(image("Back", {800, 400}, {200, 200}));
  recorder(image("Front", {850, 400}, {200, 200}));  // drawn later: on top
  // Inside both: Back covers x 700 to 900 and Front 750 to 950. Back hears nothing, not even an
  // enter.
  click({820, 400});
  EXPECT_EQ(Recorder::take(), (Events{"Front:enter", "Front:down", "Front:up", "Front:click"}));
  click({720, 400});  // only the back one is there
  EXPECT_EQ(Recorder::take(), (Events{"Front:exit", "Back:enter", "Back:down", "Back:up", "Back:click"}));
}

TEST_F(PointerRoutingTest, ElementsThatTakeNoRaycastsAreClickedThrough) {
  recorder(image("Back", {800, 400}, {200, 200}));
  engine::Image* glass = image("Glass", {800, 400}, {200, 200});
  recorder(glass);
  glass->raycastTarget = false;
  click({800, 400});
  EXPECT_EQ(Recorder::take(), (Events{"Back:enter", "Back:down", "Back:up", "Back:click"}));

  // Both changes are made before the next frame, so Glass is not hit in between. The pointer stays
  // over Back, which is why no second enter comes.
  glass->raycastTarget = true;
  glass->setEnabled(false);  // a disabled graphic is not there at all
  click({800, 400});
  EXPECT_EQ(Recorder::take(), (Events{"Back:down", "Back:up", "Back:click"}));

  glass->setEnabled(true);
  glass->gameObject().setActive(false);
  click({800, 400});
  EXPECT_EQ(Recorder::take(), (Events{"Back:down", "Back:up", "Back:click"}));
}

// A group fades everything under it; the pointer goes through it only when
// it says so, faded or not.
TEST_F(PointerRoutingTest, ACanvasGroupFadesItsSubtreeAndDecidesWhetherItCatchesThePointer) {
  recorder(image("Back", {800, 400}, {300, 300}));
  engine::GameObject* holder = makeElement("Holder", canvas->gameObject(), {0, 0}, {200, 200});
  engine::GameObject* inner = makeElement("Inner", *holder, {0, 0}, {200, 200});
  engine::Image* front = image("Front", {800, 400}, {200, 200}, inner);
  recorder(front);
  front->color.a = 0.5f;
  auto* outer = holder->addComponent<engine::CanvasGroup>();
  auto* nested = inner->addComponent<engine::CanvasGroup>();
  struct Row {
    float outerAlpha, innerAlpha;
    bool outerBlocks, outerEnabled;
    float drawnAlpha;
    const char* clicked;
  };
  // The drawn alpha is Front's own 0.5 times the alpha of both groups, each limited to 0 to 1: the
  // second row gives 0.5 x 0.5 x 0.5 = 0.125 and the last 0.5 x 1 x 0 = 0. The raycast switch is
  // changed on the outer group only, two levels above Front, so the fourth row shows that it
  // reaches down through the inner one.
  const Row rows[] = {
      {1, 1, true, true, 0.5f, "Front"},
      {0.5f, 0.5f, true, true, 0.125f, "Front"},  // groups multiply
      {0, 1, true, true, 0, "Front"},             // invisible, still pressable
      {1, 1, false, true, 0.5f, "Back"},          // seen, but the pointer goes through
      {0, 1, false, false, 0.5f, "Front"},        // a disabled group does nothing
      {2, -1, true, true, 0, "Front"},            // alphas are clamped
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.outerAlpha) + " " + std::to_string(r.innerAlpha));
    outer->alpha = r.outerAlpha;
    nested->alpha = r.innerAlpha;
    outer->blocksRaycasts = r.outerBlocks;
    outer->setEnabled(r.outerEnabled);
    EXPECT_FLOAT_EQ(front->drawColor().a, r.drawnAlpha);
    Recorder::take();
    click({800, 400});
    Events got = Recorder::take();
    ASSERT_FALSE(got.empty());
    // The last event names whoever was clicked, so the enters before it need not be spelled out
    // for each row.
    EXPECT_EQ(got.back(), std::string(r.clicked) + ":click");
    // This point is outside Back and Front, so every row starts with the pointer over nothing; the
    // exits this causes are dropped.
    mouseMove({10, 10});
    Recorder::take();
  }
}

// Screens without a group skip looking for one; the first group made and
// the last one gone must both count at once.
TEST_F(PointerRoutingTest, AGroupCountsFromTheMomentItIsMadeUntilItIsGone) {
  recorder(image("Back", {800, 400}, {300, 300}));
  engine::GameObject* holder = makeElement("Holder", canvas->gameObject(), {0, 0}, {200, 200});
  engine::Image* front = image("Front", {800, 400}, {200, 200}, holder);
  recorder(front);
  // Clicks the centre and returns the last event, or an empty string if there was none. Moving
  // away afterwards and dropping the notes keeps one call from colouring the next.
  auto clicked = [&] {
    Recorder::take();
    click({800, 400});
    Events got = Recorder::take();
    mouseMove({10, 10});
    Recorder::take();
    return got.empty() ? std::string() : got.back();
  };
  EXPECT_EQ(clicked(), "Front:click");
  engine::GameObject* groupHolder = makeElement("GroupHolder", *holder, {0, 0}, {10, 10});
  auto* group = groupHolder->addComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  group->alpha = 0.5f;
  EXPECT_EQ(clicked(), "Front:click");  // a group on a sibling's object is no ancestor of Front
  // With this the only group is gone, so the one added next is again the first.
  engine::World::current().destroyImmediate(groupHolder);
  auto* onHolder = holder->addComponent<engine::CanvasGroup>();
  onHolder->blocksRaycasts = false;
  onHolder->alpha = 0.5f;
  EXPECT_FLOAT_EQ(front->drawColor().a, 0.5f);
  EXPECT_EQ(clicked(), "Back:click");
  // Front goes with its parent, which leaves Back as the only element under the pointer.
  engine::World::current().destroyImmediate(holder);  // the last group goes with its object
  EXPECT_EQ(clicked(), "Back:click");
  engine::Image* again = image("Again", {800, 400}, {200, 200});
  recorder(again);
  // A full alpha shows that nothing of the destroyed group's 0.5 is still applied.
  EXPECT_FLOAT_EQ(again->drawColor().a, 1.0f);
  EXPECT_EQ(clicked(), "Again:click");
}

TEST_F(PointerRoutingTest, HigherCanvasesAreOnTopWhateverTheirAge) {
  engine::Canvas* top = makeCanvas("Top");
  top->sortingOrder = 10;
  recorder(makeImage("OnTop", top->gameObject(), {0, 0}, {100, 100}));
  recorder(image("Below", {800, 400}, {100, 100}));  // created later, lower canvas
  click({800, 400});
  EXPECT_EQ(Recorder::take(), (Events{"OnTop:enter", "OnTop:down", "OnTop:up", "OnTop:click"}));
  // The raycast itself finds both elements; the press goes to the first alone.
  EXPECT_EQ(events().raycastAll({800, 400}).size(), 2u);
}

TEST_F(PointerRoutingTest, ACanvasWithAUiCameraIsHitWhereItIsDrawn) {
  engine::Screen::setSize(1000, 1600);  // scale 2 on a canvas of reference height 800
  engine::GameObject* camGo = world().createGameObject("UICamera");
  auto* cam = camGo->addComponent<engine::Camera>();
  camGo->transform().setPosition({3, 4, 5});  // wherever the scene put it: the canvas moves it
  engine::Canvas* scaled = makeCanvas("Scaled", 800);
  scaled->renderMode = engine::RenderMode::ScreenSpaceCamera;
  scaled->worldCamera = cam;
  scaled->sortingOrder = 1;
  // At scale 2 the offset (100, -50) is (200, -100) pixels from the centre at (500, 800), which
  // puts the middle of the target at (700, 700), and its 40 units become 80 pixels.
  recorder(makeImage("Target", scaled->gameObject(), {100, -50}, {40, 40}));  // pixels 660..740, 660..740
  step();
  // Five pixels inside the right and lower edges; the second click is five pixels beyond the right
  // edge, so only the exit comes.
  click({735, 665});
  EXPECT_EQ(Recorder::take(), (Events{"Target:enter", "Target:down", "Target:up", "Target:click"}));
  click({745, 700});
  EXPECT_EQ(Recorder::take(), (Events{"Target:exit"}));
}

TEST_F(PointerRoutingTest, TurnedElementsAreHitByTheirTurnedRectangle) {
  engine::Image* bar = image("Bar", {800, 400}, {200, 20});
  recorder(bar);
  bar->transform().setLocalEulerAngles({0, 0, 90});  // now upright: 20 wide, 200 high
  // 80 above the centre is within the upright bar, which reaches from y 300 to 500, but outside
  // the 390 to 410 it covered before the turn. The second point, 80 to the right, is the reverse:
  // it would hit only the unturned bar.
  mouseMove({800, 480});
  EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject());
  mouseMove({880, 400});
  EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject());
}

TEST_F(PointerRoutingTest, EventsBubbleToTheFirstAncestorThatHandlesThem) {
  engine::Image* panel = image("Panel", {800, 400}, {400, 400});
  recorder(panel);
  engine::Image* icon = image("Icon", {800, 400}, {50, 50}, &panel->gameObject());
  // The icon has no Recorder, so its click leaves no note; a click that bubbled on would show as
  // Panel:click.
  icon->gameObject().addComponent<ui_testing::ClickOnly>();
  click({800, 400});
  // Enter goes to every element under the pointer; down and up bubble to the
  // panel; the click stops at the icon, which handles clicks itself.
  EXPECT_EQ(Recorder::take(), (Events{"Panel:enter", "Panel:down", "Panel:up"}));
  // The pointer keeps the element that was really hit, although it was the panel that noted the
  // enter.
  EXPECT_EQ(events().pointer(engine::kMouseLeftPointerId)->pointerEnter.get(), &icon->gameObject());
}

TEST_F(PointerRoutingTest, ReleasingAwayFromThePressedElementIsNoClick) {
  recorder(image("A", {700, 400}, {100, 100}));
  recorder(image("B", {900, 400}, {100, 100}));
  // Higher than the 200 pixels moved below, so the press stays a press and the missing click
  // cannot be put down to a drag.
  events().pixelDragThreshold = 1000;
  mouseDown({700, 400});
  mouseMove({900, 400});
  mouseUp({900, 400});
  // The up goes to A, which was pressed, although the pointer is over B by then. B hears neither
  // an up nor a click.
  EXPECT_EQ(Recorder::take(), (Events{"A:enter", "A:down", "A:exit", "B:enter", "A:up"}));
}

TEST_F(PointerRoutingTest, ADragBeginsAfterTheThresholdAndIsNeverAClick) {
  Recorder* r = recorder(image("Claw", {800, 400}, {100, 100}));
  recorder(image("Slot", {1100, 400}, {100, 100}));
  events().pixelDragThreshold = 10;
  mouseDown({800, 400});
  mouseMove({806, 400});  // 6 pixels: still a press
  EXPECT_EQ(Recorder::take(), (Events{"Claw:enter", "Claw:down"}));
  // The distance counts from the press, not from the last move: two moves of 6 pixels make 12,
  // which passes the threshold of 10.
  mouseMove({812, 400});  // 12 pixels from the press
  EXPECT_EQ(Recorder::take(), (Events{"Claw:beginDrag", "Claw:drag"}));
  mouseMove({1100, 400});
  EXPECT_EQ(r->lastPosition, Vector2(1100, 400));
  // The delta is the movement since the previous position, 1100 - 812 = 288, not since the press.
  EXPECT_EQ(r->lastDelta, Vector2(288, 0));
  mouseMove({1100, 400});  // no movement, no drag
  mouseUp({1100, 400});
  // Hover changes come before the drag of the same move. On release the dragged element gets its
  // up, the one under the pointer gets the drop, and endDrag closes the sequence; Claw hears no
  // click.
  EXPECT_EQ(Recorder::take(), (Events{"Claw:exit", "Slot:enter", "Claw:drag", "Claw:up", "Slot:drop", "Claw:endDrag"}));
}

TEST_F(PointerRoutingTest, TheDragThresholdIsASettingOfTheScene) {
  recorder(image("Claw", {800, 400}, {100, 100}));
  engine::GameObject* settings = world().createGameObject("EventSystem");
  settings->setActive(false);  // as a scene builds it: fields first, then activation
  settings->addComponent<engine::EventSystemSettings>()->pixelDragThreshold = 40;
  settings->setActive(true);
  // Activating the object is enough for the setting to reach the event system; no frame has run
  // since.
  EXPECT_EQ(events().pixelDragThreshold, 40);
  mouseDown({800, 400});
  mouseMove({830, 400});
  EXPECT_EQ(Recorder::take(), (Events{"Claw:enter", "Claw:down"}));
  // 30 pixels were below the threshold of 40; 41 pixels from the press are past it.
  mouseMove({841, 400});
  EXPECT_EQ(Recorder::take(), (Events{"Claw:beginDrag", "Claw:drag"}));
  mouseUp({841, 400});
}

TEST_F(PointerRoutingTest, APressAndReleaseInOneFrameIsAClick) {
  recorder(image("B", {800, 400}, {100, 100}));
  // All three are queued before the one step, so both button changes fall into the same frame.
  // Looking only at the button's state at the end of that frame would miss the press.
  mouse().queueMove({800, 400});
  mouse().queueButton(engine::MouseButton::Left, true);
  mouse().queueButton(engine::MouseButton::Left, false);
  step();
  EXPECT_EQ(Recorder::take(), (Events{"B:enter", "B:down", "B:up", "B:click"}));
}

TEST_F(PointerRoutingTest, MasksClipWhereElementsTakeThePointer) {
  engine::Image* view = image("View", {800, 400}, {200, 100});
  auto* mask = view->gameObject().addComponent<engine::RectMask>();
  view->raycastTarget = false;
  // The row covers y 250 to 550, but the mask on its parent lets through only 350 to 450.
  recorder(image("Row", {800, 400}, {200, 300}, &view->gameObject()));  // sticks out above and below
  click({800, 440});
  EXPECT_EQ(Recorder::take(), (Events{"Row:enter", "Row:down", "Row:up", "Row:click"}));
  click({800, 500});  // on the row, but outside the mask
  // Nothing is hit at 500, so the press and release reach no one and Row hears only that the
  // pointer left.
  EXPECT_EQ(Recorder::take(), (Events{"Row:exit"}));
  // The visible band is now y 350 to 420: 430 is cut off and 410 is still inside.
  mask->padding = {0, 0, 0, 30};  // the top 30 units hidden
  click({800, 430});
  // Nothing at all, not even an exit, as the pointer had already left the row with the click
  // before.
  EXPECT_TRUE(Recorder::take().empty());
  click({800, 410});
  EXPECT_EQ(Recorder::take(), (Events{"Row:enter", "Row:down", "Row:up", "Row:click"}));
}

TEST_F(PointerRoutingTest, OverUiIsKnownForTheMouse) {
  engine::Image* button = image("Button", {200, 100}, {100, 60});
  image("Decor", {1000, 400}, {100, 100})->raycastTarget = false;
  mouseMove({200, 100});
  EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject());
  mouseMove({1000, 400});
  EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject()) << "decoration that takes no raycasts is not UI";
  mouseMove({600, 600});
  EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject());
  // Deactivated while the pointer is elsewhere, so coming back to the same spot has to find
  // nothing.
  button->gameObject().setActive(false);
  mouseMove({200, 100});
  EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject());
}

TEST_F(PointerRoutingTest, OverUiIsKnownForEachTouchId) {
  recorder(image("Button", {200, 100}, {100, 60}));
  engine::Touchscreen& ts = touches();
  ts.queueTouch(31, engine::TouchPhase::Began, {200, 100});
  // The second finger lands on an empty spot, so the two ids have to give different answers in the
  // same frame.
  ts.queueTouch(32, engine::TouchPhase::Began, {900, 400});
  step();
  EXPECT_TRUE(events().isPointerOverGameObject(31)) << "known in the frame the touch begins";
  EXPECT_FALSE(events().isPointerOverGameObject(32));
  EXPECT_FALSE(events().isPointerOverGameObject(77)) << "an unknown touch is over nothing";
  // The finger slides off the button while still down.
  ts.queueTouch(31, engine::TouchPhase::Moved, {500, 100});
  step();
  EXPECT_FALSE(events().isPointerOverGameObject(31));
  ts.queueTouch(31, engine::TouchPhase::Moved, {200, 100});
  step();
  // The slide of 300 pixels turned the press into a drag, so the end of the touch brings a drop
  // and an endDrag in place of a click. The drop goes to the button itself, since the finger had
  // come back to it.
  ts.queueTouch(31, engine::TouchPhase::Ended, {200, 100});
  step();
  EXPECT_TRUE(events().isPointerOverGameObject(31)) << "still known in the frame it ends";
  // An ended touch is kept for the frame of its end and forgotten in the next.
  step();
  EXPECT_FALSE(events().isPointerOverGameObject(31));
  EXPECT_EQ(Recorder::take(), (Events{"Button:enter", "Button:down", "Button:exit", "Button:beginDrag", "Button:drag",
                                      "Button:enter", "Button:drag", "Button:up", "Button:drop", "Button:endDrag",
                                      "Button:exit"}));
}

TEST_F(PointerRoutingTest, TwoFingersPressTwoElementsAtOnce) {
  recorder(image("Left", {200, 100}, {100, 100}));
  recorder(image("Right", {1400, 100}, {100, 100}));
  engine::Touchscreen& ts = touches();
  ts.queueTouch(1, engine::TouchPhase::Began, {200, 100});
  ts.queueTouch(2, engine::TouchPhase::Began, {1400, 100});
  step();
  // The second finger lifts while the first is still down. Each has its own pressed element, so
  // Right gets its click without disturbing the press on Left.
  ts.queueTouch(2, engine::TouchPhase::Ended, {1400, 100});
  step();
  ts.queueTouch(1, engine::TouchPhase::Ended, {200, 100});
  step();
  // An exit follows each click because a lifted finger points at nothing, whereas a mouse would
  // stay over the element.
  EXPECT_EQ(Recorder::take(), (Events{"Left:enter", "Left:down", "Right:enter", "Right:down", "Right:up", "Right:click",
                                      "Right:exit", "Left:up", "Left:click", "Left:exit"}));
}

TEST_F(PointerRoutingTest, ACancelledTouchCancelsWithoutAClick) {
  recorder(image("Claw", {800, 400}, {100, 100}));
  engine::Touchscreen& ts = touches();
  ts.queueTouch(5, engine::TouchPhase::Began, {800, 400});
  step();
  // The move of 50 pixels starts a drag, so the cancel has both a press and a drag to end.
  ts.queueTouch(5, engine::TouchPhase::Moved, {850, 400});
  step();
  ts.queueTouch(5, engine::TouchPhase::Canceled, {850, 400});
  step();
  // The element is told cancel first and still gets up and endDrag, so a handler that waits for
  // either is not left hanging. Neither a click nor a drop is sent.
  EXPECT_EQ(Recorder::take(), (Events{"Claw:enter", "Claw:down", "Claw:beginDrag", "Claw:drag", "Claw:cancel", "Claw:up",
                                      "Claw:endDrag", "Claw:exit"}));
}

TEST_F(PointerRoutingTest, WhenTheMousePlaysATouchEachPressIsRoutedOnce) {
  recorder(image("B", {800, 400}, {100, 100}));
  input().setSimulateTouchWithMouse(true);
  click({800, 400});
  // One more frame for the simulated touch to go away, which brings the exit; a press routed as
  // both mouse and touch would show its events twice.
  step();
  EXPECT_EQ(Recorder::take(), (Events{"B:enter", "B:down", "B:up", "B:click", "B:exit"}));
  mouseMove({800, 400});
  EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject()) << "the mouse still knows what it is over";
}

TEST_F(PointerRoutingTest, EscapeSendsCancelToTheLastPressedElement) {
  recorder(image("Field", {800, 400}, {100, 100}));
  click({800, 400});
  // Drops the click's own notes. The click matters only because it makes Field the last pressed
  // element, the one Escape is sent to.
  Recorder::take();
  input().keyboard()->queueKey(engine::Key::Escape, true);
  step();
  EXPECT_EQ(Recorder::take(), (Events{"Field:cancel"}));
}

// Destroys its own object inside the down handler, while the event system is still working on that
// press. It also handles clicks, so a click sent on release would have a handler to reach and
// would fail the test.
class SelfDestroying : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerClickHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override { engine::World::current().destroyImmediate(&gameObject()); }
  void OnPointerClick(engine::PointerEventData&) override { ADD_FAILURE() << "a destroyed element got a click"; }
};

TEST_F(PointerRoutingTest, AnElementDestroyedByItsOwnHandlerIsLeftAlone) {
  engine::Image* img = image("Bomb", {800, 400}, {100, 100});
  img->gameObject().addComponent<SelfDestroying>();
  click({800, 400});
  // A further frame with the element gone, after which the pointer is over nothing, though it has
  // not moved.
  step();
  EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject());
}

TEST_F(PointerRoutingTest, RoutingOffReleasesWhatIsHeld) {
  recorder(image("B", {800, 400}, {100, 100}));
  mouseDown({800, 400});
  // Switched off in the middle of a press. The element hears a cancel and an up, so it does not
  // stay pressed, and the real release of the button afterwards brings no click.
  events().routingEnabled = false;
  step();
  mouseUp({800, 400});
  EXPECT_EQ(Recorder::take(), (Events{"B:enter", "B:down", "B:cancel", "B:up", "B:exit"}));
}

}  // namespace

// Uses the count of raycasts to tell whether a frame looked again for the element under a mouse
// that does not move. The cases are a chain: each starts from the state the one before left, so
// their order matters. The changes that alter the hit come in pairs that undo each other, up to
// the resize at the end.
TEST_F(PointerRoutingTest, AParkedPointerLooksAgainOnlyWhenTheUiUnderItMayHaveChanged) {
  engine::Image* button = image("Button", {800, 400}, {100, 100});
  recorder(button);
  engine::Image* view = image("View", {800, 400}, {400, 400});
  view->raycastTarget = false;
  auto* mask = view->gameObject().addComponent<engine::RectMask>();
  // Under the view, the button moves with it and is clipped by its mask; the view takes no
  // raycasts, so it does not catch the pointer itself.
  button->transform().setParent(&view->transform());
  engine::Canvas* top = makeCanvas("Top");
  engine::Image* cover = makeImage("Cover", top->gameObject(), {0, 0}, {100, 100});
  recorder(cover);
  // Cover lies at the same place as the button but on a lower canvas, so it takes the pointer
  // whenever the button is out of the way, and both sides of a change show in the events.
  top->sortingOrder = -1;  // below for now
  mouseMove({800, 400});
  EXPECT_EQ(Recorder::take(), (Events{"Button:enter"}));

  // Each change happens with the pointer parked; then one frame runs.
  struct Case {
    const char* what;
    std::function<void()> change;
    bool looks;
    Events events;
  };
  // The pointer stays at (800, 400). Moving the button or its parent by 300 takes the 100 x 100
  // button clear of it, and a top padding of 250 brings the mask's upper edge from 600 down to
  // 350, below the pointer. After the resize neither element is under the old position, so an exit
  // comes without an enter.
  const Case cases[] = {
      {"nothing", [] {}, false, {}},
      {"a sprite's colour", [&] { button->color = engine::Color::red(); }, false, {}},
      // The cover's canvas is below: where the button is not, the cover is hit.
      {"the button moved away", [&] { button->rectTransform()->setAnchoredPosition({300, 0}); }, true, {"Button:exit", "Cover:enter"}},
      {"and back", [&] { button->rectTransform()->setAnchoredPosition({0, 0}); }, true, {"Cover:exit", "Button:enter"}},
      {"its parent moved", [&] { view->rectTransform()->setAnchoredPosition({0, 300}); }, true, {"Button:exit", "Cover:enter"}},
      {"its parent back", [&] { view->rectTransform()->setAnchoredPosition({0, 0}); }, true, {"Cover:exit", "Button:enter"}},
      {"raycasts off", [&] { button->raycastTarget = false; }, true, {"Button:exit", "Cover:enter"}},
      {"raycasts on", [&] { button->raycastTarget = true; }, true, {"Cover:exit", "Button:enter"}},
      {"the mask closes over it", [&] { mask->padding = {0, 0, 0, 250}; }, true, {"Button:exit", "Cover:enter"}},
      {"the mask opens", [&] { mask->padding = {}; }, true, {"Cover:exit", "Button:enter"}},
      {"a canvas raised over it", [&] { top->sortingOrder = 5; }, true, {"Button:exit", "Cover:enter"}},
      {"that canvas lowered", [&] { top->sortingOrder = -1; }, true, {"Cover:exit", "Button:enter"}},
      // An inactive element hears no exit.
      {"the button deactivated", [&] { button->gameObject().setActive(false); }, true, {"Cover:enter"}},
      {"and activated", [&] { button->gameObject().setActive(true); }, true, {"Cover:exit", "Button:enter"}},
      {"the screen resized", [&] { engine::Screen::setSize(1000, 500); }, true, {"Button:exit"}},
  };
  for (const Case& c : cases) {
    // Read before the change, so a look made during the change or in the frame after it counts.
    // The comparison asks only whether there was one, not how many.
    const uint64_t before = events().raycastCount();
    c.change();
    step();
    EXPECT_EQ(events().raycastCount() != before, c.looks) << c.what;
    // The events are compared for the cases without a look as well: there the list has to be
    // empty.
    EXPECT_EQ(Recorder::take(), c.events) << c.what;
  }
  mouseMove({500, 250});  // the centre of the smaller screen
  EXPECT_EQ(Recorder::take(), (Events{"Button:enter"}));
}
