// The two event buses as components use them, the developer switches'
// singleton rule, and the title scene's start-up.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "game/robotgame/scenes/MainSceneManager.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/core/event/GameEventArgs.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "tests/game/vantrel/core/SpineTest.hpp"

namespace {

using Event = engine::Event<engine::EventArgs>;

// Pairs an event with a label, so that a failure inside a loop over the buses says which event it
// was.
struct BusEvent {
  const char* name;
  Event* event;
};

// Every event of both buses.
const std::vector<BusEvent>& allEvents() {
  // Built once and holding pointers to the static events themselves, so adding or raising through
  // the table acts on the real buses. Both buses have an OnEnemyKilled; the prefix on the second
  // label keeps the two apart in failure messages.
  static const std::vector<BusEvent> events = {
      {"OnBirthdaySelectComplete", &GameEvent::OnBirthdaySelectComplete},
      {"OnIOSATTRequestOKPress", &GameEvent::OnIOSATTRequestOKPress},
      {"OnChangeLevelStart", &GameEvent::OnChangeLevelStart},
      {"OnScreenChangeCloseComplete", &GameEvent::OnScreenChangeCloseComplete},
      {"OnScreenChangeOpenComplete", &GameEvent::OnScreenChangeOpenComplete},
      {"OnSceneOrLevelLoaded", &GameEvent::OnSceneOrLevelLoaded},
      {"OnPlayerGotGold", &GameEvent::OnPlayerGotGold},
      {"OnPlayerHited", &GameEvent::OnPlayerHited},
      {"OnEnemyKilled", &GameEvent::OnEnemyKilled},
      {"OnUpdateUI", &GameEvent::OnUpdateUI},
      {"OnZhuaziStartDrag", &GameEventRobotGame::OnZhuaziStartDrag},
      {"OnZhuaziStopDrag", &GameEventRobotGame::OnZhuaziStopDrag},
      {"OnZhuaziGetNewPart", &GameEventRobotGame::OnZhuaziGetNewPart},
      {"OnLevelComplete", &GameEventRobotGame::OnLevelComplete},
      {"OnBulletPlayerCannonCollisionEnemy", &GameEventRobotGame::OnBulletPlayerCannonCollisionEnemy},
      {"OnBulletPlayerCannonCollisionGround", &GameEventRobotGame::OnBulletPlayerCannonCollisionGround},
      {"RobotGame.OnEnemyKilled", &GameEventRobotGame::OnEnemyKilled},
      {"OnBulletEnemyCollisionPlayer", &GameEventRobotGame::OnBulletEnemyCollisionPlayer},
      {"OnArriveEndPoint", &GameEventRobotGame::OnArriveEndPoint},
      {"OnAttackStart", &GameEventRobotGame::OnAttackStart},
      {"OnBoomerangEnd", &GameEventRobotGame::OnBoomerangEnd},
  };
  return events;
}

// Subscribes to every event while enabled, as the level controller and the
// robot do, and counts what reaches it.
class Listener : public engine::Behaviour {
 public:
  // Keyed by the event's address, which stays distinct where two events share a name.
  std::map<const Event*, int> heard;
  engine::Object* lastSender = nullptr;
  // Adds the same handler to each event. OnDisable must mirror this loop exactly, or a handler
  // would pile up with every disable and enable.
  void OnEnable() override {
    for (const BusEvent& e : allEvents()) e.event->add(this, &Listener::on);
  }
  void OnDisable() override {
    for (const BusEvent& e : allEvents()) e.event->remove(this, &Listener::on);
  }
  void on(engine::Object* sender, engine::EventArgs& args) {
    lastSender = sender;
    EXPECT_EQ(dynamic_cast<GameEventArgs*>(&args), nullptr);  // the plain empty argument
    // The handler is shared by all events and is not told which one called it, so the test names
    // the event in current_ before raising it. Calls made while current_ is null are not counted.
    if (current_) ++heard[current_];
  }
  const Event* current_ = nullptr;
};

class EventBusTest : public spine_test::SpineTest {};

TEST_F(EventBusTest, DisablingAndEnablingTwiceLeavesOneHandlerPerEvent) {
  for (const BusEvent& e : allEvents()) {
    EXPECT_TRUE(e.event->empty()) << e.name;
    e.event->raise(nullptr);  // nobody listens: nothing happens
  }
  // Adding the component to an active object already enables it, which makes the first
  // subscription.
  auto* l = world().createGameObject("Listener")->addComponent<Listener>();
  // Switches the component off and on twice, then the whole object once. Both routes must pass
  // through OnDisable and OnEnable; a missed removal would show as a count above 1.
  for (int i = 0; i < 2; ++i) {
    l->setEnabled(false);
    l->setEnabled(true);
  }
  l->gameObject().setActive(false);
  l->gameObject().setActive(true);
  for (const BusEvent& e : allEvents()) {
    EXPECT_EQ(e.event->count(), 1u) << e.name;
    l->current_ = e.event;
    // The listener passes itself as sender, so lastSender can prove that the sender reaches the
    // handler unchanged.
    e.event->raise(l);
    EXPECT_EQ(l->heard[e.event], 1) << e.name;
    EXPECT_EQ(l->lastSender, l) << e.name;
  }
}

TEST_F(EventBusTest, NoHandlerOfADeadSceneIsReached) {
  engine::Resources::setRoots({std::string(GRENDIVAR_SOURCE_DIR) + "/tests/game/vantrel/core/data", GRENDIVAR_CONTENT_DIR});
  world().createGameObject("Listener")->addComponent<Listener>();
  world().scenes().loadScene("Main");
  // The load takes effect during this frame. The old listener has to unsubscribe as it is
  // destroyed, otherwise the raise below would call into a dead object.
  step();  // the old scene and its listener are gone
  for (const BusEvent& e : allEvents()) {
    EXPECT_TRUE(e.event->empty()) << e.name;
    e.event->raise(nullptr);
  }
}

TEST_F(EventBusTest, TheFirstDebugSwitchesWinAndSurviveSceneLoads) {
  engine::Resources::setRoots({std::string(GRENDIVAR_SOURCE_DIR) + "/tests/game/vantrel/core/data", GRENDIVAR_CONTENT_DIR});
  auto* first = world().createGameObject("GameDebug")->addComponent<GameDebug>();
  first->isDebug = true;
  EXPECT_EQ(GameDebug::instance.get(), first);  // set on creation, before any Start
  auto* second = world().createGameObject("GameDebug (2)")->addComponent<GameDebug>();
  // A Ref turns false once its object has been destroyed, so it can be tested after the frame
  // where a raw pointer would dangle.
  engine::Ref<engine::GameObject> secondObject = &second->gameObject();
  step();
  EXPECT_FALSE(secondObject);
  // An ordinary object would go away with its scene. The same pointer and the isDebug value set
  // earlier show that the first component was carried over, not made anew.
  world().scenes().loadScene("SelectLevel");
  step(2);
  ASSERT_TRUE(GameDebug::instance);
  EXPECT_EQ(GameDebug::instance.get(), first);
  EXPECT_TRUE(GameDebug::instance->isDebug);
}

TEST_F(EventBusTest, PauseKeepsItsValueUntilTheTitleSceneStarts) {
  GameData::pause = true;
  // An object with the manager's name but without its component: the frame that follows shows that
  // pause is left alone until the component itself starts.
  auto* manager = world().createGameObject("MainSceneManager");
  step();
  EXPECT_TRUE(GameData::pause);
  manager->addComponent<MainSceneManager>();
  // The component's first frame clears the pause and makes sure that GameData::data is there.
  step();
  EXPECT_FALSE(GameData::pause);
  ASSERT_TRUE(GameData::data);  // and the progress record was loaded or made
  EXPECT_EQ(GameData::data->listStartLevel.size(), 14u);
}

}  // namespace
