// Buttons played with keys and a pad: the focus moves to the nearest button
// that way, Enter / A presses, Escape / B goes back, the ring shows only to a
// key or pad player, panels over a screen take the keys and give them back,
// and what the pointer cannot reach is passed over.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/vantrel/ui/focus/FocusGroup.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

using engine::GameObject;
using engine::Key;
using engine::Vector2;

// A claw-like thing that is focusable without being a button.
class Pressable : public engine::Behaviour, public FocusSubmitHandler {
  GRENDIVAR_COMPONENT(Pressable)
 public:
  int submits = 0;
  void OnFocusSubmit() override { ++submits; }
  static void declare(engine::TypeBuilder<Pressable>&) {}
};
GRENDIVAR_DEFINE_COMPONENT(Pressable, engine::Behaviour)

class FocusGroupTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    engine::TypeRegistry::global().add<Pressable>();
    engine::Application::setPlatform(engine::RuntimePlatform::Linux);  // a desktop: keys until a click
    engine::Screen::setSize(1280, 640);
    canvas = object("Canvas", nullptr, true)->addComponent<engine::Canvas>();
  }
  // A screen (or panel) root filling the canvas, with its group.
  FocusGroup& screen(const std::string& name) {
    GameObject* go = object(name, &canvas->transform(), true);
    go->rectTransform()->setAnchorMin({0, 0});
    go->rectTransform()->setAnchorMax({1, 1});
    go->rectTransform()->setSizeDelta({0, 0});
    return *go->addComponent<FocusGroup>();
  }
  // A 100 x 60 button centred at screen point `at`, counting its clicks.
  GameObject* button(FocusGroup& on, const std::string& name, Vector2 at) {
    GameObject* go = object(name, &on.transform(), true);
    go->rectTransform()->setSizeDelta({100, 60});
    go->transform().setPosition({at.x, at.y, 0});
    go->addComponent<engine::Image>();
    go->addComponent<engine::Button>()->addListener([this, name] { clicks.push_back(name); });
    return go;
  }
  void tap(Key k) {
    input().keyboard()->queueKey(k, true);
    step();
    input().keyboard()->queueKey(k, false);
    step();
  }
  void click(Vector2 at) {
    input().mouse()->queueMove(at);
    input().mouse()->queueButton(engine::MouseButton::Left, true);
    step();
    input().mouse()->queueButton(engine::MouseButton::Left, false);
    step();
  }
  std::string focusedName(FocusGroup& g) { return g.focused() ? g.focused()->name() : "<none>"; }
  bool ringOn(FocusGroup& g) {
    GameObject* f = g.focused();
    if (!f) return false;
    for (const auto& c : f->children())
      if (c->name() == "FocusRing") return c->activeSelf();
    return false;
  }
  engine::InputSystem& input() { return engine::InputSystem::current(); }
  engine::Canvas* canvas = nullptr;
  std::vector<std::string> clicks;
};

// A grid like the level pages:   A  B  C
//                                D     E
TEST_F(FocusGroupTest, ArrowsMoveToTheNearestButtonThatWayAndStopAtTheEdge) {
  FocusGroup& g = screen("Pages");
  button(g, "A", {300, 500});
  button(g, "B", {600, 500});
  button(g, "C", {900, 500});
  button(g, "D", {300, 200});
  button(g, "E", {880, 230});
  step();
  EXPECT_EQ(focusedName(g), "A") << "the top-left button first";
  const struct {
    Key key;
    const char* to;
  } moves[] = {{Key::RightArrow, "B"}, {Key::RightArrow, "C"}, {Key::RightArrow, "C"},  // the edge
               {Key::DownArrow, "E"},  {Key::LeftArrow, "D"},  {Key::UpArrow, "A"},
               {Key::S, "D"},          {Key::D, "E"},          {Key::W, "C"}};  // W A S D move too
  for (const auto& m : moves) {
    tap(m.key);
    EXPECT_EQ(focusedName(g), m.to) << engine::keyName(m.key);
  }
  EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(FocusGroupTest, EnterSpaceAndThePadsAPressTheFocusedButtonEscapeAndBPressBack) {
  FocusGroup& g = screen("Title");
  button(g, "Play", {640, 300});
  GameObject* home = button(g, "Home", {100, 600});
  g.firstFocus = g.gameObject().findChild("Play");
  g.backButton = home;
  step();
  EXPECT_EQ(focusedName(g), "Play") << "the first focus the screen names";
  tap(Key::Enter);
  tap(Key::Space);
  tap(Key::Escape);
  engine::Gamepad& pad = input().addGamepad(4, "Pad");
  for (engine::GamepadButton b : {engine::GamepadButton::South, engine::GamepadButton::East}) {
    pad.queueButton(b, true);
    step();
    pad.queueButton(b, false);
    step();
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play", "Home", "Play", "Home"}));
  EXPECT_EQ(focusedName(g), "Play") << "going back does not move the focus";
}

TEST_F(FocusGroupTest, ThePadsDpadAndStickMoveAndAHeldDirectionRepeats) {
  FocusGroup& g = screen("Row");
  for (int i = 0; i < 6; ++i) {
    std::string name = "B";  // not "B" + ...: GCC 12 warns falsely of an overflow there
    name += std::to_string(i);
    button(g, name, {100.0f + 180 * i, 320});
  }
  step();
  engine::Gamepad& pad = input().addGamepad(4, "Pad");
  pad.queueButton(engine::GamepadButton::DpadRight, true);
  step();
  EXPECT_EQ(focusedName(g), "B1");
  step(25);  // held 0.4 s: the first repeat
  EXPECT_EQ(focusedName(g), "B2");
  step(8);  // 0.13 s more
  EXPECT_EQ(focusedName(g), "B3");
  pad.queueButton(engine::GamepadButton::DpadRight, false);
  pad.queueAxis(engine::GamepadAxis::LeftX, -0.9f);
  pad.queueAxis(engine::GamepadAxis::LeftY, 0.3f);  // a little off straight
  step();
  EXPECT_EQ(focusedName(g), "B2");
}

TEST_F(FocusGroupTest, TheRingShowsForKeysAndPadsAndTheFirstKeyAfterAClickOnlyShowsIt) {
  FocusGroup& g = screen("Title");
  button(g, "Left", {300, 300});
  button(g, "Right", {900, 300});
  step();
  EXPECT_TRUE(ringOn(g)) << "a desktop starts with keys";
  click({10, 10});
  EXPECT_FALSE(ringOn(g)) << "a pointer player sees no ring";
  tap(Key::RightArrow);
  EXPECT_EQ(focusedName(g), "Left");
  EXPECT_TRUE(ringOn(g));
  tap(Key::RightArrow);
  EXPECT_EQ(focusedName(g), "Right");
  click({10, 10});
  tap(Key::Enter);
  EXPECT_TRUE(clicks.empty()) << "Enter after a click shows the ring before it presses";
  tap(Key::Enter);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Right"}));
}

TEST_F(FocusGroupTest, APanelOverTheScreenTakesTheKeysAndGivesThemBackWhereTheyWere) {
  FocusGroup& title = screen("Title");
  button(title, "Play", {640, 200});
  button(title, "Settings", {1100, 560});
  step();
  tap(Key::RightArrow);
  ASSERT_EQ(focusedName(title), "Settings");
  FocusGroup& panel = screen("Panel");
  // The panel's dimmed backdrop covers the title: its buttons cannot be reached.
  GameObject* dim = object("Dim", &panel.transform(), true);
  dim->rectTransform()->setAnchorMin({0, 0});
  dim->rectTransform()->setAnchorMax({1, 1});
  dim->rectTransform()->setSizeDelta({0, 0});
  dim->addComponent<engine::Image>();
  GameObject* close = button(panel, "Close", {640, 400});
  button(panel, "Ok", {640, 250});
  panel.backButton = close;
  step();
  EXPECT_EQ(FocusGroup::current(), &panel);
  EXPECT_EQ(focusedName(panel), "Ok") << "the way back is focused last, so Enter never just leaves";
  for (GameObject* c : title.candidates()) ADD_FAILURE() << c->name() << " is behind the panel";
  tap(Key::UpArrow);
  EXPECT_EQ(focusedName(panel), "Close");
  tap(Key::DownArrow);
  tap(Key::Enter);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
  panel.gameObject().setActive(false);
  step();
  EXPECT_EQ(FocusGroup::current(), &title);
  EXPECT_EQ(focusedName(title), "Settings");
  tap(Key::Enter);
  EXPECT_EQ(clicks.back(), "Settings");
}

TEST_F(FocusGroupTest, WhatThePointerCannotReachIsPassedOverAndALostFocusGoesToTheNearest) {
  FocusGroup& g = screen("Strip");
  GameObject* a = button(g, "A", {300, 300});
  button(g, "Off", {1500, 300});  // slid off a 1280-pixel screen
  GameObject* b = button(g, "B", {600, 300});
  button(g, "C", {900, 300});
  b->getComponent<engine::Button>()->interactable = false;  // a locked level still takes the focus
  GameObject* claw = object("Claw", &g.transform(), true);
  claw->rectTransform()->setSizeDelta({80, 80});
  claw->transform().setPosition({1100, 100, 0});
  claw->addComponent<engine::Image>();
  auto* pressable = claw->addComponent<Pressable>();
  step();
  std::vector<std::string> names;
  for (GameObject* c : g.candidates()) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "Claw"}));
  g.focus(b);
  tap(Key::DownArrow);
  EXPECT_EQ(focusedName(g), "Claw");
  tap(Key::Enter);
  EXPECT_EQ(pressable->submits, 1);
  g.focus(b);
  b->setActive(false);  // the arrow of a page that has no next one hides
  step();
  EXPECT_EQ(focusedName(g), "A") << "nearest to where the focus was (A and C are as near; A comes first)";
  (void)a;
}

}  // namespace
