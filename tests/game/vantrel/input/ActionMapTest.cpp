/*
 * Checks the game's input actions from the definition up to the code that listens to them. The
 * first test compares the loaded actions and bindings with a written-out table; the others queue
 * keyboard, gamepad or mouse input, advance the world with step() and look at what arrived. Queued
 * input has no effect until that step, so each change is followed by one before it is checked. An
 * action set also has to be enabled before it reports anything. The last tests go through the
 * components DemoVntInput and ButtonVnt, which are observed by their fields and log lines.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/vantrel/input/ButtonVnt.hpp"
#include "game/vantrel/input/DemoVntInput.hpp"
#include "game/vantrel/input/InputType.hpp"
#include "game/vantrel/input/VantrelInputAction.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

using engine::CallbackContext;
using engine::InputActionType;
using engine::Key;
using engine::Vector2;

// Gives the tests short access to the current input system and its keyboard.
class ActionMapTest : public kit_test::KitTest {
 protected:
  engine::InputSystem& input() { return engine::InputSystem::current(); }
  // Only queues the change. Several keys queued before one step() arrive in the same frame.
  void key(Key k, bool down) { input().keyboard()->queueKey(k, down); }
};

TEST_F(ActionMapTest, TheDefinitionHoldsSevenActionsEighteenBindingsAndTwoSchemes) {
  VantrelInputAction actions;
  auto gamePlay = actions.GamePlay();
  ASSERT_NE(gamePlay.Get(), nullptr);
  EXPECT_EQ(gamePlay.Get()->name(), "GamePlay");
  EXPECT_EQ(actions.asset()->name, "VantrelInputAction");

  struct ActionRow {
    const char* name;
    InputActionType type;
    bool initialStateCheck;
  };
  // The rows stand in the order of the definition, since they are compared with the loaded actions
  // by index.
  std::vector<ActionRow> rows{{"Move", InputActionType::PassThrough, false},
                              {"Jump", InputActionType::Button, false},
                              {"Attack", InputActionType::Button, false},
                              {"JoyStickL", InputActionType::Value, true},
                              {"JoyStickR", InputActionType::Value, true},
                              {"Bomb", InputActionType::Button, false},
                              {"Pause", InputActionType::Button, false}};
  auto all = actions.actions();
  ASSERT_EQ(all.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(all[i]->name(), rows[i].name);
    EXPECT_EQ(all[i]->type(), rows[i].type) << rows[i].name;
    EXPECT_EQ(all[i]->initialStateCheck, rows[i].initialStateCheck) << rows[i].name;
  }
  EXPECT_EQ(gamePlay.JoyStickR(), all[4]);

  struct BindingRow {
    const char* action;
    const char* what;  // a composite's name or a control path
    const char* groups;
  };
  // Also in definition order. A composite carries no group of its own, so its third column is
  // empty; the groups sit on its parts, which are checked separately below.
  std::vector<BindingRow> expected{
      {"Move", "WASD", ""},          {"Move", "Arrow", ""},
      {"Move", "2D Vector", ""},     {"Move", "2D Vector", ""},
      // The robot's own keys: J, space, W and up jump, K attacks, L throws a bomb.
      {"Jump", "<Keyboard>/space", "vntKeybord"},   {"Jump", "<Keyboard>/j", "vntKeybord"},
      {"Jump", "<Keyboard>/w", "vntKeybord"},       {"Jump", "<Keyboard>/upArrow", "vntKeybord"},
      {"Jump", "<Gamepad>/buttonSouth", "vntGamePadXbox"},
      {"Attack", "<Keyboard>/k", "vntKeybord"},     {"Attack", "<Gamepad>/buttonWest", "vntGamePadXbox"},
      {"Bomb", "<Keyboard>/l", "vntKeybord"},       {"Bomb", "<Gamepad>/buttonNorth", "vntGamePadXbox"},
      {"Bomb", "<Gamepad>/buttonEast", "vntGamePadXbox"},
      {"Pause", "<Keyboard>/escape", "vntKeybord"}, {"Pause", "<Gamepad>/start", "vntGamePadXbox"},
      {"JoyStickL", "<Gamepad>/leftStick", "vntGamePadXbox"},
      {"JoyStickR", "<Gamepad>/rightStick", "vntGamePadXbox"}};
  struct Seen {
    std::string action, what, groups;
  };
  std::vector<Seen> seen;
  std::set<std::string> ids;
  std::vector<std::string> moveParts;
  const std::vector<engine::InputBinding> bindings = actions.bindings();
  for (const engine::InputBinding& b : bindings) {
    // insert() reports false for an id already in the set, which is how a duplicate is found.
    EXPECT_TRUE(ids.insert(b.id).second) << "duplicate id " << b.id;
    EXPECT_TRUE(b.processors.empty());
    EXPECT_TRUE(b.interactions.empty());
    // The parts are taken out of the sequence so that each composite counts as one entry, which is
    // how the eighteen of the test's name are reached.
    if (b.isPartOfComposite) {
      if (b.action == "Move") moveParts.push_back(b.name + " " + b.path + " " + b.groups);
      continue;
    }
    seen.push_back({b.action, b.isComposite ? b.name : b.path, b.groups});
  }
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seen[i].action, expected[i].action) << i;
    EXPECT_EQ(seen[i].what, expected[i].what) << i;
    EXPECT_EQ(seen[i].groups, expected[i].groups) << i;
  }
  // Four composites with four parts each, in the order up, down, left, right. An index is thus 4 *
  // composite + part: 7 = 4 * 1 + 3 is "right" of the second, 9 = 4 * 2 + 1 "down" of the third
  // and 14 = 4 * 3 + 2 "left" of the fourth.
  ASSERT_EQ(moveParts.size(), 16u);
  EXPECT_EQ(moveParts[0], "up <Keyboard>/w vntKeybord");
  EXPECT_EQ(moveParts[7], "right <Keyboard>/rightArrow vntKeybord");
  EXPECT_EQ(moveParts[9], "down <Gamepad>/leftStick/down vntGamePadXbox");
  EXPECT_EQ(moveParts[14], "left <Gamepad>/dpad/left vntGamePadXbox");

  EXPECT_EQ(actions.vntKeybordScheme().name, "vntKeybord");
  EXPECT_EQ(actions.vntKeybordScheme().bindingGroup, "vntKeybord");
  EXPECT_TRUE(actions.vntKeybordScheme().deviceRequirements.empty());
  EXPECT_EQ(actions.vntGamePadXboxScheme().bindingGroup, "vntGamePadXbox");
  EXPECT_EQ(actions.controlSchemes().size(), 2u);
  EXPECT_FALSE(log().contains("InputActionAsset"));  // the definition loads without a complaint
}

TEST_F(ActionMapTest, HoldingWAndSTogetherCancelsTheVerticalMove) {
  VantrelInputAction actions;
  actions.GamePlay().Enable();
  std::vector<Vector2> moves;
  // Every value is kept, but the checks look at the last one, so the test does not depend on how
  // many notifications a frame brings.
  actions.GamePlay().Move()->performed.add([&](CallbackContext& c) { moves.push_back(c.readValue<Vector2>()); });
  key(Key::W, true);
  step();
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), (Vector2{0, 1}));
  key(Key::S, true);
  step();
  // Opposite keys add up: up 1 and down 1 give 0, and neither key wins by being pressed first or
  // last.
  EXPECT_EQ(moves.back(), (Vector2{0, 0}));
  key(Key::D, true);
  step();
  EXPECT_EQ(moves.back().y, 0);
  EXPECT_FLOAT_EQ(moves.back().x, 1);
  key(Key::S, false);
  step();
  // With S released, W and D remain. The diagonal (1, 1) is scaled to length 1, so each part is 1
  // / sqrt(2), about 0.7071. Before, with S still held, D alone counted and x was the full 1.
  EXPECT_NEAR(moves.back().x, 0.7071f, 1e-3);
  EXPECT_NEAR(moves.back().y, 0.7071f, 1e-3);
}

// Counts calls per action without looking at the phase. Started, performed and cancelled all reach
// the same method, so a button pressed and released once adds three, and one still held has added
// two.
struct Receiver : IGamePlayActions {
  int move = 0, jump = 0, attack = 0, stickL = 0, stickR = 0;
  void OnMove(CallbackContext&) override { ++move; }
  void OnJump(CallbackContext&) override { ++jump; }
  void OnAttack(CallbackContext&) override { ++attack; }
  void OnJoyStickL(CallbackContext&) override { ++stickL; }
  void OnJoyStickR(CallbackContext&) override { ++stickR; }
  void OnBomb(CallbackContext&) override { ++bomb; }
  void OnPause(CallbackContext&) override { ++pause; }
  int bomb = 0, pause = 0;
};

TEST_F(ActionMapTest, AReceiverAddedTwiceHearsEachNotificationOnce) {
  VantrelInputAction actions;
  auto gamePlay = actions.GamePlay();
  gamePlay.Enable();
  Receiver a, b;
  gamePlay.AddCallbacks(&a);
  gamePlay.AddCallbacks(&a);
  gamePlay.AddCallbacks(nullptr);
  // The second registration of the same receiver and the null one leave no entry.
  EXPECT_EQ(actions.gamePlayCallbacks().size(), 1u);
  key(Key::K, true);
  step();
  key(Key::K, false);
  step();
  EXPECT_EQ(a.attack, 3);  // started, performed, cancelled
  EXPECT_EQ(a.jump, 0);
  key(Key::L, true);
  key(Key::Escape, true);
  // Both keys are still down after this step, so the cancelled call is missing; releasing them
  // below brings each count to three.
  step();
  EXPECT_EQ(a.bomb, 2);  // started, performed
  EXPECT_EQ(a.pause, 2);
  key(Key::L, false);
  key(Key::Escape, false);
  step();

  gamePlay.SetCallbacks(&b);  // a is detached, b alone listens
  key(Key::Space, true);
  step();
  EXPECT_EQ(a.jump, 0);
  EXPECT_EQ(b.jump, 2);

  gamePlay.RemoveCallbacks(&a);  // not listed: nothing happens
  EXPECT_EQ(actions.gamePlayCallbacks().size(), 1u);
  gamePlay.RemoveCallbacks(&b);
  EXPECT_TRUE(actions.gamePlayCallbacks().empty());
  // Space was still held when b was removed. Its release would have been b's third call, so the
  // count staying at 2 shows that the handlers really are gone.
  key(Key::Space, false);
  step();
  EXPECT_EQ(b.jump, 2);

  // Unregistering detaches the handlers even of a receiver that is not listed.
  gamePlay.AddCallbacks(&a);
  actions.gamePlayCallbacks();
  // This takes the handlers off but leaves the receiver in the list: neither J nor L is heard
  // below, while the list still has one entry. RemoveCallbacks, used above, clears both.
  gamePlay.UnregisterCallbacks(&a);
  key(Key::J, true);
  key(Key::L, true);
  step();
  EXPECT_EQ(a.jump, 0);
  EXPECT_EQ(a.bomb, 3);  // only the three from before
  EXPECT_EQ(actions.gamePlayCallbacks().size(), 1u);
}

TEST_F(ActionMapTest, TheWholeSetOperationsReachTheActionSet) {
  VantrelInputAction actions;
  EXPECT_FALSE(actions.GamePlay().enabled());
  actions.Enable();
  EXPECT_TRUE(actions.GamePlay().enabled());
  // An action is found by its set and name or by the bare name, and both give the same object as
  // the accessor.
  EXPECT_EQ(actions.FindAction("GamePlay/Jump"), actions.GamePlay().Jump());
  EXPECT_EQ(actions.FindAction("Attack"), actions.GamePlay().Attack());
  EXPECT_TRUE(actions.Contains(actions.GamePlay().Move()));
  // Even with the second argument true an unknown name gives a null result and a log line, not an
  // exception.
  EXPECT_EQ(actions.FindAction("Fly", true), nullptr);
  EXPECT_TRUE(log().contains("Fly"));

  engine::InputAction* found = nullptr;
  // The search stops at the first binding in the group. Move comes first in the definition and has
  // gamepad parts, so it is found before Jump.
  int index = actions.FindBinding(engine::InputBinding::maskByGroup("vntGamePadXbox"), found);
  EXPECT_EQ(found, actions.GamePlay().Move());
  EXPECT_GE(index, 0);

  // Only pad bindings: the keyboard no longer jumps.
  actions.setBindingMask(engine::InputBinding::maskByGroup("vntGamePadXbox"));
  ASSERT_TRUE(actions.bindingMask().has_value());
  int jumps = 0;
  actions.GamePlay().Jump()->started.add([&](CallbackContext&) { ++jumps; });
  key(Key::Space, true);
  step();
  EXPECT_EQ(jumps, 0);
  actions.setBindingMask(std::nullopt);
  // Space was pressed while the mask shut the keyboard out and is still held. It is released and
  // pressed afresh so that the one jump counted comes from a press made after the mask was lifted.
  key(Key::Space, false);
  step();
  key(Key::Space, true);
  step();
  EXPECT_EQ(jumps, 1);

  actions.Disable();
  EXPECT_FALSE(actions.GamePlay().enabled());
  // After disposal the lists are empty and the accessors give null, so an action has to be checked
  // before use from here on.
  actions.Dispose();
  EXPECT_TRUE(actions.actions().empty());
  EXPECT_EQ(actions.GamePlay().Move(), nullptr);
  actions.Enable();  // harmless after disposal
}

// Adds nothing to the fixture; it gives the tests of the demo listener a suite name of their own.
class DemoInputTest : public ActionMapTest {};

TEST_F(DemoInputTest, TheListenerFollowsJumpAndMoveAndLogsItsSteps) {
  auto* demo = object("Demo")->addComponent<DemoVntInput>();
  // No step lies between adding the component and these checks: Awake and OnEnable run inside
  // addComponent.
  EXPECT_TRUE(log().contains("DemoVntInput.Awake()"));
  EXPECT_TRUE(log().contains("DemoVntInput.OnEnable()"));
  key(Key::Space, true);
  key(Key::A, true);
  step();
  EXPECT_TRUE(demo->jump);
  EXPECT_TRUE(log().contains("DemoVntInput.Jump()"));
  EXPECT_EQ(demo->move, (Vector2{-1, 0}));
  key(Key::Space, false);
  step();
  EXPECT_FALSE(demo->jump);

  // The A key is still held, so the zero move below comes from disabling the component and not
  // from a release. It takes effect at once, without a step.
  demo->setEnabled(false);
  EXPECT_TRUE(log().contains("DemoVntInput.OnDisable()"));
  EXPECT_EQ(demo->move, (Vector2{0, 0}));  // disabling cancels the move
  // J is another key bound to Jump, and a fresh press of it no longer reaches the disabled
  // listener.
  key(Key::J, true);
  step();
  EXPECT_FALSE(demo->jump);
}

TEST_F(DemoInputTest, ThePadsLeftStickMovesThroughBothMoveAndTheStick) {
  auto* demo = object("Demo")->addComponent<DemoVntInput>();
  engine::Gamepad& pad = input().addGamepad(1, "pad");
  int moves = 0;
  // The test listens on the component's own action set, next to the component's handlers, to show
  // that Move itself fires for the stick.
  demo->vNtInputAction->GamePlay().Move()->performed.add([&](CallbackContext&) { ++moves; });
  pad.queueAxis(engine::GamepadAxis::LeftX, 0.6f);
  step();
  EXPECT_GE(moves, 1);
  EXPECT_TRUE(log().contains("DemoVntInput.joystickMove() move:"));
  // The stick action passes on how far the stick is pushed, while the Move composite treats the
  // same push as a direction and gives a full (1, 0). That is why the check of move below accepts
  // either.
  EXPECT_GT(demo->moveJoyStick.x, 0.5f);
  EXPECT_LT(demo->moveJoyStick.x, 0.7f);
  // move was written by both: the last word is the stick's own value or the composite's.
  EXPECT_TRUE(demo->move == demo->moveJoyStick || demo->move == (Vector2{1, 0}));
  pad.queueAxis(engine::GamepadAxis::LeftX, 0);
  step();
  EXPECT_EQ(demo->moveJoyStick, (Vector2{0, 0}));
  // Letting go is a cancel, and by the time it is logged the value is already back to zero.
  EXPECT_TRUE(log().contains("DemoVntInput.joystickCancel() move:(0.00, 0.00)"));
}

TEST_F(ActionMapTest, TheOnScreenButtonReportsEveryFrameWhileHeld) {
  auto* canvas = object("Canvas", nullptr, true)->addComponent<engine::Canvas>();
  engine::GameObject* go = object("Fire", &canvas->transform(), true);
  go->rectTransform()->setSizeDelta({100, 100});
  go->transform().setPosition({200, 200, 0});
  go->addComponent<engine::Image>();
  go->addComponent<ButtonVnt>();
  step();
  // The pointer goes to the spot where the button was placed, so the press lands on it.
  input().mouse()->queueMove({200, 200});
  input().mouse()->queueButton(engine::MouseButton::Left, true);
  step(3);
  // Three frames held give three lines, so the button reports the held state each frame and not
  // just the moment of the press.
  EXPECT_EQ(log().count("IsPress"), 3);
  input().mouse()->queueButton(engine::MouseButton::Left, false);
  step(3);
  // Three further frames add nothing once the mouse button is up.
  EXPECT_EQ(log().count("IsPress"), 3);
  EXPECT_EQ(InputType::type, InputTypes::TouchScreen);
}

}  // namespace
