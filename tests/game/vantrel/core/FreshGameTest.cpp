// Two games in a row, as the test fixture makes them: nothing of the first
// reaches the second, neither the engine's state nor the game's statics,
// and no list of statics is kept anywhere for it.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "game/robotgame/scenes/select/SelectLevelSceneManager.hpp"
#include "game/robotgame/src/marvokPlatform/platform/PlaneSwitch.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/input/InputType.hpp"
#include "game/vantrel/input/VntJoyStick.hpp"
#include "tests/support/GameTest.hpp"

namespace {

// Stays on the bus after its world is gone: nothing of it removes its handler.
class Deaf : public engine::Behaviour {
  GRENDIVAR_COMPONENT(Deaf)
 public:
  void OnUpdateUI(engine::Object*, engine::EventArgs&) {}
};

class FreshGameTest : public testing_support::GameTest {};

}  // namespace

GRENDIVAR_DEFINE_COMPONENT(Deaf, engine::Behaviour)

namespace {

TEST_F(FreshGameTest, NothingOfOneGameReachesTheNext) {
  // The first game: preferences read and written, a key held, settings and
  // rules changed, the game's statics moved on.
  engine::PlayerPrefs::setString("LanguageID", "2");
  std::ofstream(dataDir() / "prefs.json") << R"({"LanguageID": "1"})";  // another process wrote it since
  EXPECT_EQ(engine::PlayerPrefs::getString("LanguageID"), "2") << "read once per world";
  engine::Keyboard::current()->queueKey(engine::Key::A, true);
  step();
  ASSERT_TRUE(engine::Keyboard::current()->isPressed(engine::Key::A));
  engine::Culture::setCurrent("de_DE");
  ASSERT_EQ(engine::Culture::current().name(), "de-DE");
  engine::PhysicsLayers::setCollision(engine::layers::Player, engine::layers::Enemy, false);
  engine::Screen::setSize(320, 200);
  GameData::levelCurrent = 7;
  GameData::pause = true;
  GameData::gameName = "elsewhere";
  GameData::data = std::make_unique<GameDataRobotGame>();
  VntJoyStick::power = 1;
  VntJoyStick::value = {1, 0};
  PlaneSwitch::switchID = 2;
  SelectLevelSceneManager::_currentPage = 3;
  InputType::type = InputTypes::Mouse;
  GameEvent::OnUpdateUI.add(world().createGameObject("Deaf")->addComponent<Deaf>(), &Deaf::OnUpdateUI);

  freshGame();

  EXPECT_EQ(engine::PlayerPrefs::getString("LanguageID"), "1") << "a fresh world reads the file again";
  EXPECT_FALSE(engine::Keyboard::current()->isPressed(engine::Key::A));
  EXPECT_NE(engine::Culture::current().name(), "de-DE");
  EXPECT_TRUE(engine::PhysicsLayers::collides(engine::layers::Player, engine::layers::Enemy));
  EXPECT_EQ(engine::Screen::width(), 1600);
  EXPECT_EQ(GameData::levelCurrent, 0);
  EXPECT_FALSE(GameData::pause);
  EXPECT_EQ(GameData::gameName, "Grendivar-v2");
  EXPECT_EQ(GameData::levelMax, 12);
  EXPECT_EQ(GameData::data, nullptr);
  EXPECT_EQ(VntJoyStick::power, 0);
  EXPECT_EQ(VntJoyStick::value, engine::Vector2(0, 0));
  EXPECT_EQ(PlaneSwitch::switchID, 1);
  EXPECT_EQ(SelectLevelSceneManager::_currentPage, 1);
  EXPECT_EQ(InputType::type, InputTypes::TouchScreen);
  EXPECT_TRUE(GameEvent::OnUpdateUI.empty());
  EXPECT_EQ(engine::Resources::roots(), testing_support::testWorldSettings().contentRoots);
}

}  // namespace
