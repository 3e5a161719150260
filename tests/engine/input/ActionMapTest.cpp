// Action maps read from a JSON definition: composites, the order of the
// notifications, pads through composites and direct bindings, schemes,
// lookups, and bad definitions.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Asset.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "tests/support/EngineTest.hpp"

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::InputAction;
using engine::Key;
using engine::Vector2;

namespace {

// Gives each test its own copy of the definition, loaded but not enabled, so a test can attach
// handlers or hold keys before anything is read. Input is queued on a device and takes effect at
// the next step(), after which the test checks the actions or the recorded events.
class ActionMapTest : public testing_support::EngineTest {
 protected:
  // The engine is set up before the asset is loaded through it. A failed ASSERT here makes the
  // test framework skip the test body, so the tests can use asset without checking it.
  void SetUp() override {
    EngineTest::SetUp();
    const engine::TextAsset* def = engine::TextAsset::load("input/Controls");
    ASSERT_NE(def, nullptr);
    asset = engine::InputActionAsset::fromJson(def->text(), "Controls.json");
    ASSERT_NE(asset, nullptr);
  }
  // Undoes SetUp in reverse: the asset and its actions go before the engine is taken down.
  void TearDown() override {
    asset.reset();
    EngineTest::TearDown();
  }
  InputAction& action(const std::string& name) {
    InputAction* a = asset->findAction(name);
    EXPECT_NE(a, nullptr) << name;
    return *a;
  }
  // Records every notification of the named actions as "Action:phase value".
  void record(std::initializer_list<const char*> names) {
    // The handlers keep the bare name pointer and the fixture's address. Pass string literals,
    // which last for the whole program, and not the text of a temporary string.
    for (const char* n : names) {
      InputAction& a = action(n);
      // A factory: called with a phase name, it returns the handler for that phase. Within this
      // loop it hides the log() that the tests use to look at messages.
      auto log = [this, n](const char* what) {
        return [this, n, what](engine::CallbackContext& c) {
          // Buttons are read as a vector too, with their value in x and 0 in y. That is why a
          // pressed key is recorded as "Jump:started 1,0" and a trigger at 0.3 as "Throw:started
          // 0.3,0".
          Vector2 v = c.readValue<Vector2>();
          std::ostringstream s;
          s << n << ":" << what << " " << engine::toText(v.x) << "," << engine::toText(v.y);
          events.push_back(s.str());
        };
      };
      a.started.add(log("started"));
      a.performed.add(log("performed"));
      a.canceled.add(log("canceled"));
    }
  }
  engine::Keyboard& kb() { return *engine::Keyboard::current(); }
  // Empties the list as it returns it, so each check sees only what happened since the one before.
  std::vector<std::string> take() { return std::exchange(events, {}); }

  std::unique_ptr<engine::InputActionAsset> asset;
  std::vector<std::string> events;
};

TEST_F(ActionMapTest, TheDefinitionLoadsMapsActionsBindingsAndSchemes) {
  ASSERT_EQ(asset->actionMaps().size(), 2u);
  EXPECT_EQ(asset->name, "TestControls");
  EXPECT_EQ(asset->actions().size(), 8u);
  // The counts here mirror the definition file and change with it. ABindingAddedLaterIsReadToo
  // also depends on this one: with bindings 0 to 32 in the map, the binding it adds gets index 33.
  EXPECT_EQ(asset->actionMaps()[0]->bindings().size(), 33u);
  EXPECT_EQ(action("Move").type(), engine::InputActionType::PassThrough);
  EXPECT_EQ(action("Jump").type(), engine::InputActionType::Button);
  EXPECT_TRUE(action("StickL").initialStateCheck);
  EXPECT_EQ(action("Move").bindingIndices().size(), 20u);
  ASSERT_EQ(asset->controlSchemes().size(), 2u);
  EXPECT_EQ(asset->controlSchemes()[1].bindingGroup, "Pad");
  EXPECT_EQ(asset->findControlSchemeIndex("Pad"), 1);
  EXPECT_EQ(asset->findControlSchemeIndex("Touch"), -1);
  EXPECT_FALSE(log().contains("InputActionAsset")) << "a clean definition loads without complaints";
}

TEST_F(ActionMapTest, OppositeKeysOfACompositeCancelOut) {
  asset->enable();
  InputAction& move = action("Move");
  struct Row {
    std::vector<Key> held;
    Vector2 expected;
  };
  // One over the square root of two: two keys at a right angle give a vector of length 1, not (1,
  // 1), so a diagonal is no stronger than a single direction.
  const float d = 0.70710677f;
  // Opposite keys add up to zero on their own axis and leave the other alone. A, D and S together
  // give x = -1 + 1 = 0 and y = -1.
  const Row rows[] = {{{Key::W}, {0, 1}},          {{Key::W, Key::S}, {0, 0}},   {{Key::A}, {-1, 0}},
                      {{Key::W, Key::D}, {d, d}},  {{Key::A, Key::D, Key::S}, {0, -1}}};
  for (const Row& r : rows) {
    // All keys of the row are queued before one step(), so the value read comes from the full set
    // and not from a key pressed a frame earlier.
    for (Key k : r.held) kb().queueKey(k, true);
    step();
    Vector2 v = move.readValue<Vector2>();
    EXPECT_NEAR(v.x, r.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, r.expected.y, 1e-5f);
    // Keys stay down until released, so without this the next row would start with this row's keys
    // still held.
    for (Key k : r.held) kb().queueKey(k, false);
    step();
  }
}

TEST_F(ActionMapTest, ButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
  // Attack is recorded as well, though its events are not expected anywhere: the exact lists below
  // would fail if Space or K set it off.
  record({"Jump", "Attack"});
  asset->enable();
  kb().queueKey(Key::Space, true);
  step();
  EXPECT_EQ(take(), (std::vector<std::string>{"Jump:started 1,0", "Jump:performed 1,0"}));
  EXPECT_TRUE(action("Jump").wasPressedThisFrame());
  EXPECT_TRUE(action("Jump").isPressed());
  kb().queueKey(Key::K, true);  // a second key of the same action changes nothing
  step();
  EXPECT_TRUE(take().empty());
  // The press counts for a single frame, even though the action is still held.
  EXPECT_FALSE(action("Jump").wasPressedThisFrame());
  // Both keys go up in the same frame, and the action still reports just one cancel.
  kb().queueKey(Key::Space, false);
  kb().queueKey(Key::K, false);
  step();
  EXPECT_EQ(take(), (std::vector<std::string>{"Jump:canceled 0,0"}));
  EXPECT_TRUE(action("Jump").wasReleasedThisFrame());
  EXPECT_EQ(action("Jump").phase(), engine::InputActionPhase::Waiting);
}

TEST_F(ActionMapTest, AnalogButtonStartsWhenTouchedAndPerformsAtThePressPoint) {
  record({"Throw"});
  engine::Gamepad& pad = engine::InputSystem::current().addGamepad(1, "Pad");
  asset->enable();
  // Above zero but short of the press point, so the action starts without performing. At 0.8 it
  // performs, with no second start, and back at 0 it cancels.
  pad.queueAxis(GamepadAxis::LeftTrigger, 0.3f);
  step();
  EXPECT_EQ(take(), (std::vector<std::string>{"Throw:started 0.3,0"}));
  pad.queueAxis(GamepadAxis::LeftTrigger, 0.8f);
  step();
  EXPECT_EQ(take(), (std::vector<std::string>{"Throw:performed 0.8,0"}));
  pad.queueAxis(GamepadAxis::LeftTrigger, 0);
  step();
  EXPECT_EQ(take(), (std::vector<std::string>{"Throw:canceled 0,0"}));
}

TEST_F(ActionMapTest, PassThroughReportsEveryChangeAndNeverStarts) {
  record({"Move"});
  asset->enable();
  kb().queueKey(Key::W, true);
  step();
  kb().queueKey(Key::S, true);
  step();
  step();  // nothing changed
  kb().queueKey(Key::W, false);
  step();
  kb().queueKey(Key::S, false);
  step();
  // Four changes give four events, and the idle step gives none. With W and S both held the value
  // is 0,0, and that is still reported as performed, as is the final release.
  EXPECT_EQ(take(), (std::vector<std::string>{"Move:performed 0,1", "Move:performed 0,0", "Move:performed 0,-1",
                                              "Move:performed 0,0"}));
  kb().queueKey(Key::D, true);
  step();
  // Disabling while D is held is what brings out a cancel from this action. The value it reports
  // is already zero.
  asset->disable();
  EXPECT_EQ(take(), (std::vector<std::string>{"Move:performed 1,0", "Move:canceled 0,0"}));
}

TEST_F(ActionMapTest, ThePadStickReportsThroughTheCompositeAndTheDirectBinding) {
  record({"Move", "StickL"});
  engine::Gamepad& pad = engine::InputSystem::current().addGamepad(1, "Pad");
  asset->enable();
  pad.queueAxis(GamepadAxis::LeftY, 1);
  step();
  // One axis feeds both actions. The list also fixes the order of the notifications: everything
  // for Move comes before StickL.
  EXPECT_EQ(take(), (std::vector<std::string>{"Move:performed 0,1", "StickL:started 0,1", "StickL:performed 0,1"}));
  // Both axes change within one frame, so each action reports once, straight from up to left, with
  // no event for the state between.
  pad.queueAxis(GamepadAxis::LeftX, -1);
  pad.queueAxis(GamepadAxis::LeftY, 0);
  step();
  EXPECT_EQ(take(), (std::vector<std::string>{"Move:performed -1,0", "StickL:performed -1,0"}));
  // Back at rest the two types part ways: the pass-through Move performs with zero, while StickL
  // cancels.
  pad.queueAxis(GamepadAxis::LeftX, 0);
  step();
  EXPECT_EQ(take(), (std::vector<std::string>{"Move:performed 0,0", "StickL:canceled 0,0"}));
}

TEST_F(ActionMapTest, AnalogCompositeKeepsTheStickDeflection) {
  engine::Gamepad& pad = engine::InputSystem::current().addGamepad(1, "Pad");
  asset->enable();
  pad.queueAxis(GamepadAxis::LeftY, 0.525f);  // half way out of the dead zone
  kb().queueKey(Key::D, true);
  step();
  // Here y comes from the stick and x from the D key. The result (1, 0.5) is about 1.12 long and
  // is not scaled down to 1, unlike the diagonals of Move.
  Vector2 v = action("Steer").readValue<Vector2>();
  EXPECT_NEAR(v.y, 0.5f, 1e-4f);
  EXPECT_NEAR(v.x, 1, 1e-4f);
  // The digital composite of Move reads the half-way stick as not pressed.
  EXPECT_NEAR(action("Move").readValue<Vector2>().y, 0, 1e-4f);
}

TEST_F(ActionMapTest, UnpluggingThePadCancelsWhatItHeld) {
  record({"StickL", "Jump"});
  engine::InputSystem& in = engine::InputSystem::current();
  engine::Gamepad& pad = in.addGamepad(4, "Pad");
  asset->enable();
  pad.queueAxis(GamepadAxis::RightY, 0);
  pad.queueAxis(GamepadAxis::LeftX, 0.9f);
  pad.queueButton(GamepadButton::South, true);
  step();
  // Drops the events of the press itself, so the later check sees only what the removal causes.
  take();
  // No axis or button is released first: taking the device away has to be enough to end both
  // actions.
  in.removeGamepad(4);
  step();
  std::vector<std::string> got = take();
  // Jump comes first although StickL was recorded first, so the order does not follow the order in
  // which the handlers were added.
  EXPECT_EQ(got, (std::vector<std::string>{"Jump:canceled 0,0", "StickL:canceled 0,0"}));
}

TEST_F(ActionMapTest, InitialStateCheckDecidesWhetherAHeldControlCountsAtEnable) {
  record({"Jump", "StickL"});
  engine::Gamepad& pad = engine::InputSystem::current().addGamepad(1, "Pad");
  kb().queueKey(Key::Space, true);
  pad.queueAxis(GamepadAxis::LeftX, 1);
  // This step makes the key and the stick held before the actions are enabled. Without it both
  // would change in the first enabled frame, and Jump would see a new press.
  step();
  asset->enable();
  step();
  // StickL checks the state when enabled; Jump waits for the key to change.
  EXPECT_EQ(take(), (std::vector<std::string>{"StickL:started 1,0", "StickL:performed 1,0"}));
  kb().queueKey(Key::Space, false);
  step();
  EXPECT_TRUE(take().empty()) << "letting go of a press never reported reports nothing";
  // A real change from up to down while enabled, so Jump now reports in full.
  kb().queueKey(Key::Space, true);
  step();
  EXPECT_EQ(take(), (std::vector<std::string>{"Jump:started 1,0", "Jump:performed 1,0"}));
}

TEST_F(ActionMapTest, BindingMaskAndDeviceListChooseWhatIsRead) {
  engine::Gamepad& pad = engine::InputSystem::current().addGamepad(1, "Pad");
  asset->enable();
  InputAction& move = action("Move");
  // W is pressed under this mask and not released again in this test, which the last part relies
  // on.
  asset->setBindingMask(engine::InputBinding::maskByGroup("Pad"));
  kb().queueKey(Key::W, true);
  step();
  EXPECT_EQ(move.readValue<Vector2>(), Vector2(0, 0)) << "keyboard bindings are masked out";
  pad.queueButton(GamepadButton::DpadRight, true);
  step();
  EXPECT_EQ(move.readValue<Vector2>(), Vector2(1, 0));
  // The pad button is let go before the filter changes, so it cannot add to the value read later.
  pad.queueButton(GamepadButton::DpadRight, false);
  step();
  // Clearing the mask first leaves the device list as the only filter, so the result below is down
  // to that list alone.
  asset->setBindingMask(std::nullopt);
  asset->setDevices(std::vector<engine::InputDevice*>{engine::Keyboard::current()});
  ASSERT_TRUE(asset->devices().has_value());
  EXPECT_EQ(asset->devices()->size(), 1u);
  pad.queueButton(GamepadButton::South, true);
  step();
  // The value comes from W, held since the start of the test: with the mask gone, its binding
  // counts again. The South button is down as well, but Jump ignores it because the pad is not in
  // the list.
  EXPECT_EQ(move.readValue<Vector2>(), Vector2(0, 1)) << "only the keyboard is read";
  EXPECT_FALSE(action("Jump").isPressed());
}

// Groups are ';'-separated names, matched ignoring case; empty pieces name
// no group. A mask with several groups takes a binding in any of them.
TEST(InputBindingGroups, AMaskTakesBindingsThatShareOneOfItsGroups) {
  struct Case {
    const char* bindingGroups;
    const char* maskGroups;
    bool matches;
  };
  // Names are compared whole, so "Keys" matches neither "Key" nor "KeysPad". The mask
  // "Touch;;KEYS" splits into Touch, an empty piece and KEYS, and the last one matches "Keys" when
  // case is ignored. A mask of just ";" names no group and so does not take the binding.
  const Case cases[] = {
      {"Keys", "Keys", true},         {"Keys;Pad", "pad", true},     {"Keys;Pad", "Touch", false},
      {";;Pad;", "Pad", true},        {"Keys", "Touch;;KEYS", true}, {"Keys", "Key", false},
      {"KeysPad", "Keys", false},     {"", "Keys", false},           {"Keys", ";", false},
      {"Pad;Touch", "Mouse;Touch", true},
  };
  for (const Case& c : cases) {
    engine::InputBinding b;
    b.groups = c.bindingGroups;
    EXPECT_EQ(b.matches(engine::InputBinding::maskByGroups(c.maskGroups)), c.matches)
        << "'" << c.bindingGroups << "' against '" << c.maskGroups << "'";
  }
  engine::InputBinding b;
  b.groups = "Keys;Pad";
  // hasGroup() asks about one name, not a list: "Keys;Pad" is not found although the binding holds
  // exactly that text.
  EXPECT_TRUE(b.hasGroup("pad"));
  EXPECT_FALSE(b.hasGroup(""));
  EXPECT_FALSE(b.hasGroup("Keys;Pad"));
}

// An action keeps its binding indices from frame to frame; a binding added to
// its map afterwards is read all the same.
TEST_F(ActionMapTest, ABindingAddedLaterIsReadToo) {
  asset->enable();
  InputAction& jump = action("Jump");
  EXPECT_EQ(jump.bindingIndices().size(), 3u);
  // Runs a frame with the three old bindings, so the addition below meets an action that has
  // already been in use.
  step();
  engine::InputBinding extra;
  extra.path = "<Keyboard>/h";
  extra.action = "Jump";
  // This binding does not come from a definition, so the test itself turns the path into the
  // control to read.
  extra.control = engine::ControlPath::parse(extra.path);
  jump.actionMap().addBinding(extra);
  ASSERT_EQ(jump.bindingIndices().size(), 4u);
  // The new binding goes to the end of the map's list, after 0 to 32. An action's bindings
  // therefore need not stand next to each other.
  EXPECT_EQ(jump.bindingIndices().back(), 33);
  kb().queueKey(Key::H, true);
  step();
  EXPECT_TRUE(jump.isPressed());
  EXPECT_EQ(jump.activeControl(), "<Keyboard>/h");
}

TEST_F(ActionMapTest, ActionsAndBindingsAreFoundByNameIdOrMaskAndMissOnesLogInsteadOfThrowing) {
  EXPECT_EQ(asset->findAction("Jump"), &action("Jump"));
  EXPECT_EQ(asset->findAction("jump"), &action("Jump"));
  EXPECT_EQ(asset->findAction("Play/Jump"), &action("Jump"));
  EXPECT_EQ(asset->findAction("a-jump"), &action("Jump"));
  // A name with a slash is looked up in the named map only: "Menu/Jump" finds nothing although
  // another map has a Jump.
  EXPECT_EQ(asset->findAction("Menu/Back"), asset->actionMaps()[1]->actions()[0].get());
  EXPECT_EQ(asset->findAction("Menu/Jump"), nullptr);
  EXPECT_EQ(asset->findAction("Fly"), nullptr);
  // Has to come before the next lookup. A plain miss is silent, and only the call with true writes
  // the message that would make this check fail.
  EXPECT_FALSE(log().contains("Fly"));
  EXPECT_EQ(asset->findAction("Fly", true), nullptr);
  EXPECT_TRUE(log().contains("no action 'Fly'"));
  EXPECT_EQ(asset->findActionMap("m-menu"), asset->actionMaps()[1].get());
  EXPECT_TRUE(asset->contains(&action("Attack")));

  InputAction* found = nullptr;
  engine::InputBinding mask;
  mask.path = "<Gamepad>/buttonSouth";
  // Only the path is set, and fields left empty do not rule a binding out. The mask is reset
  // before each further lookup for that reason: a leftover path would narrow the search by id.
  EXPECT_EQ(asset->findBinding(mask, found), 2);
  EXPECT_EQ(found, &action("Jump"));
  mask = {};
  mask.id = "b-jump-space";
  EXPECT_EQ(asset->findBinding(mask, found), 0);
  mask = {};
  mask.path = "<Mouse>/leftButton";
  EXPECT_EQ(asset->findBinding(mask, found), -1);
  // found still pointed at Jump from the lookup before, so a miss must clear it and not merely
  // leave it alone.
  EXPECT_EQ(found, nullptr);
}

TEST_F(ActionMapTest, EnablingAMapEnablesOnlyItsActions) {
  engine::InputActionMap* play = asset->findActionMap("Play");
  engine::InputActionMap* menu = asset->findActionMap("Menu");
  play->enable();
  EXPECT_TRUE(play->enabled());
  EXPECT_FALSE(menu->enabled());
  // One enabled map is enough for the asset to count as enabled. Once that map is disabled, the
  // asset is no longer enabled either.
  EXPECT_TRUE(asset->enabled());
  kb().queueKey(Key::Escape, true);
  step();
  EXPECT_FALSE(menu->findAction("Back")->isPressed());
  play->disable();
  EXPECT_FALSE(asset->enabled());
}

// Counts its calls, so a test can tell whether a handler bound to a component still runs while
// that component is alive.
class Listener : public engine::Behaviour {
  GRENDIVAR_COMPONENT(Listener)
 public:
  int calls = 0;
  void onJump(engine::CallbackContext&) { ++calls; }
};
GRENDIVAR_DEFINE_COMPONENT(Listener, engine::Behaviour)

TEST_F(ActionMapTest, HandlersOfADestroyedComponentAreSkippedAndOwnersRemoveTheirs) {
  engine::GameObject* go = world().createGameObject("L");
  auto* l = go->addComponent<Listener>();
  InputAction& jump = action("Jump");
  // Two ways to subscribe: this handler belongs to the component, the lambda below only has the id
  // returned by add(). They are removed in the matching ways at the end.
  jump.performed.add(l, &Listener::onJump);
  int plain = 0;
  int id = jump.performed.add([&](engine::CallbackContext&) { ++plain; });
  asset->enable();
  kb().queueKey(Key::Space, true);
  step();
  // The counter is read before Destroy() because l must not be followed afterwards.
  EXPECT_EQ(l->calls, 1);
  EXPECT_EQ(plain, 1);
  engine::Destroy(go);
  // Jump performs only on a new press, so the key has to go up and down again. The lambda reaching
  // 2 shows that the second notification really went out.
  kb().queueKey(Key::Space, false);
  step();
  kb().queueKey(Key::Space, true);
  step();  // the listener is gone: not called, no crash
  EXPECT_EQ(plain, 2);
  jump.performed.remove(id);
  jump.performed.removeOwner(l);
  EXPECT_EQ(jump.performed.count(), 0u);
}

TEST_F(ActionMapTest, AHandlerRemovedDuringANotificationIsNotCalledLater) {
  InputAction& jump = action("Jump");
  int second = 0;
  int secondId = 0;
  // The id is captured by reference because it is known only after the next add(). A copy would
  // still hold 0 and would not name the second handler.
  jump.performed.add([&](engine::CallbackContext&) { jump.performed.remove(secondId); });
  secondId = jump.performed.add([&](engine::CallbackContext&) { ++second; });
  asset->enable();
  // One press runs the handlers in the order they were added, so the first removes the second
  // while the same notification is still under way.
  kb().queueKey(Key::Space, true);
  step();
  EXPECT_EQ(second, 0);
}

TEST_F(ActionMapTest, ActionsOutlivingTheirWorldAreSimplyDisabled) {
  asset->enable();
  // The asset belongs to the fixture, not to the world, so it is still there after the reset, but
  // its actions are no longer enabled.
  engine::World::reset();
  EXPECT_FALSE(action("Jump").enabled());
  asset->enable();
  // kb() asks for the current keyboard at each call, so this press reaches the one in use after
  // the reset.
  kb().queueKey(Key::Space, true);
  step();
  EXPECT_TRUE(action("Jump").isPressed()) << "enabled again in the new world";
}

TEST_F(ActionMapTest, BadDefinitionsAreReportedAndNeverCrash) {
  // Text that is not an object, or has no list of maps, gives no asset at all. Smaller mistakes,
  // as in the definition below, are logged while the rest is still loaded.
  EXPECT_EQ(engine::InputActionAsset::fromJson("not json", "broken.json"), nullptr);
  EXPECT_TRUE(log().contains("broken.json: not a JSON object"));
  EXPECT_EQ(engine::InputActionAsset::fromJson("{\"name\": 1}", "nomaps.json"), nullptr);
  EXPECT_TRUE(log().contains("nomaps.json: no \"maps\" list"));

  auto odd = engine::InputActionAsset::fromJson(R"({"maps": [
      {"name": "M", "actions": [{"name": "A", "type": "Sideways"}, {"name": "A"}, {}],
       "bindings": [{"path": "<Keyboard>/nokey", "action": "A"},
                    {"name": "up", "path": "<Keyboard>/w", "action": "A", "isPartOfComposite": true},
                    {"path": "<Keyboard>/q", "action": "Ghost"}, 7]}, "x"]})",
                                                "odd.json");
  ASSERT_NE(odd, nullptr);
  // Each text belongs to one flaw above. Positions count from zero, so the 7 is bindings[3] and
  // the "x" is maps[1].
  for (const char* expected : {"unknown type 'Sideways'", "appears twice", "an action needs a name",
                               "unknown control '<Keyboard>/nokey'", "no composite before it", "no action 'Ghost'",
                               "bindings[3]: not an object", "maps[1]: not an object"})
    EXPECT_TRUE(log().contains(expected)) << expected;
  odd->enable();
  // Q is bound to an action that does not exist. The press must do no harm, and A, which is kept
  // despite its unknown type, reads zero.
  kb().queueKey(Key::Q, true);
  step();  // bindings that lead nowhere read nothing
  EXPECT_EQ(odd->findAction("A")->readValue<float>(), 0);
}

TEST_F(ActionMapTest, TheGamesOwnDefinitionLoadsCleanly) {
  std::ifstream in(std::string(GRENDIVAR_CONTENT_DIR) + "/input/VantrelInputAction.json");
  // Without the file the test is reported as skipped, not failed, and nothing below this line
  // runs.
  if (!in) GTEST_SKIP() << "the game's definition is not in this checkout";
  std::stringstream text;
  text << in.rdbuf();
  auto game = engine::InputActionAsset::fromJson(text.str(), "VantrelInputAction.json");
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(log().contains("InputActionAsset"));
  engine::InputActionMap* map = game->findActionMap("GamePlay", true);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->actions().size(), 7u);
  size_t top = 0;
  // The parts of a composite are left out, so each composite counts once, through its own entry,
  // next to the plain bindings.
  for (const engine::InputBinding& b : map->bindings()) top += b.isPartOfComposite ? 0 : 1;
  EXPECT_EQ(top, 18u);
  EXPECT_EQ(game->controlSchemes().size(), 2u);
  // Only this asset is enabled, while the fixture's own stays off. Up and down together must
  // cancel out in the game's Move too.
  game->enable();
  kb().queueKey(Key::W, true);
  kb().queueKey(Key::S, true);
  step();
  EXPECT_EQ(game->findAction("Move")->readValue<Vector2>(), Vector2(0, 0));
}

}  // namespace
