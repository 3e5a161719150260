/*
 * Runs the real boot and title scenes for the settings tests and acts on them like a player. Each
 * test starts with the services pinned, and a restart builds a fresh game, pins them again and
 * loads the boot scene. Objects are found by path in the active scene, then clicked with the mouse
 * or pressed directly. The system language lives in the fixture so that it survives a restart,
 * while the listener for the consent event is shared by the whole program and has its count
 * cleared at each pinning.
 */
#include "tests/game/vantrel/ui/settingBirthday/SettingsTest.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/vantrel/ui/settingBirthday/DataBirthday.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/ui/settingBirthday/UIBirthday.hpp"
#include "game/vantrel/ui/settingBirthday/UISetting.hpp"

namespace settings_test {

namespace {
// Counts the raises of the consent step's event, like the consent manager
// that will listen to it.
class AttListener {
 public:
  int count = 0;
  void OnPress(engine::Object*, engine::EventArgs&) { ++count; }
};
// A static object, so the pointer given to the event stays valid beyond a single test.
AttListener* listener() {
  static AttListener l;
  return &l;
}
}  // namespace

// Has to run after the base set-up or a fresh game, and before the first scene loads, so that the
// start sees these values.
void SettingsTest::pinServices() {
  engine::Screen::setSize(1600, 800);
  engine::DateTime::setNow(kToday);
  engine::Culture::setCurrent("en_US");
  engine::Application::setSystemLanguage(system_);
  listener()->count = 0;
  GameEvent::OnIOSATTRequestOKPress.add(listener(), &AttListener::OnPress);
}

void SettingsTest::SetUp() {
  GameTest::SetUp();
  pinServices();
}

void SettingsTest::TearDown() {
  GameTest::TearDown();
}

void SettingsTest::setSystemLanguage(engine::SystemLanguage l) {
  system_ = l;
  engine::Application::setSystemLanguage(l);
}

void SettingsTest::storeEnteredDaysAgo(int daysAgo, int mm, int dd, int yy) {
  // The date is written in the current culture's short format, so the culture must be pinned
  // first. With daysAgo = 1 the stored day is 14 June 2026.
  engine::PlayerPrefs::setString(DataBirthday::keyEntryDate,
                                 engine::Culture::current().formatShortDate(kToday.addDays(-daysAgo)));
  engine::PlayerPrefs::setInt(DataBirthday::keyMonth, mm);
  engine::PlayerPrefs::setInt(DataBirthday::keyDay, dd);
  engine::PlayerPrefs::setInt(DataBirthday::keyYear, yy);
}

void SettingsTest::startSettled() {
  // Stored before the start, so the title already finds a birthday when it loads.
  storeEnteredDaysAgo(1);
  start();
  step(frames(1));
}

int SettingsTest::attPresses() const { return listener()->count; }

void SettingsTest::start() {
  world().scenes().loadScene("Boot");
  // The manager may not exist during the first frames, hence the null test. Waiting also for the
  // scene change to end keeps a test from acting in the middle of it.
  stepUntil([&] {
    GameManager* gm = GameManager::instance.get();
    return world().scenes().activeScene().name() == "Main" && gm && !gm->isChangingScene;
  });
  ASSERT_EQ(world().scenes().activeScene().name(), "Main");
  step(3);  // the language applied, the lists laid out
}

void SettingsTest::restart() {
  // Read before the fresh game and set again after pinning, because pinServices() doesn't restore
  // the platform.
  const auto platform = engine::Application::platform();
  freshGame();
  pinServices();
  engine::Application::setPlatform(platform);
  start();
}

// "SettingsCanvas/uiSetting/Panel" is split into the root "SettingsCanvas" and the child path
// "uiSetting/Panel". Several roots may share a name: if one lacks the child, the search goes on to
// the next.
engine::GameObject* SettingsTest::find(const std::string& path) {
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (const auto& root : world().scenes().activeScene().rootObjects()) {
    if (root->name() != rootName) continue;
    if (slash == std::string::npos) return root.get();
    if (engine::GameObject* go = root->findChild(path.substr(slash + 1))) return go;
  }
  return nullptr;
}

bool SettingsTest::shown(const std::string& path) {
  engine::GameObject* go = find(path);
  return go && go->activeInHierarchy();
}

// Move, button down and button up each get a frame of their own, so a click takes three frames.
void SettingsTest::click(const std::string& path) {
  engine::GameObject* go = find(path);
  ASSERT_NE(go, nullptr) << path;
  engine::Mouse& mouse = *engine::InputSystem::current().mouse();
  mouse.queueMove(go->transform().position().xy());
  step();
  mouse.queueButton(engine::MouseButton::Left, true);
  step();
  mouse.queueButton(engine::MouseButton::Left, false);
  step();
}

// Uses no pointer and steps no frame, so the effect is checked without hit testing, and a test
// must step by itself if it needs one.
void SettingsTest::press(const std::string& path) {
  engine::GameObject* go = find(path);
  ASSERT_NE(go, nullptr) << path;
  engine::Button* b = go->getComponent<engine::Button>();
  ASSERT_NE(b, nullptr) << path;
  b->press();
}

// Looked up anew at each call, because a reload of the title replaces the panel. A missing panel
// throws, as a reference can't be null.
UISetting& SettingsTest::setting() {
  engine::GameObject* go = find("SettingsCanvas");
  UISetting* s = go ? go->getComponent<UISetting>() : nullptr;
  if (!s) throw std::runtime_error("no settings panel in the title scene");
  return *s;
}

UIBirthday& SettingsTest::birthday() {
  engine::GameObject* go = find("SettingsCanvas/BirthdayPanel");
  UIBirthday* b = go ? go->getComponent<UIBirthday>() : nullptr;
  if (!b) throw std::runtime_error("no birthday panel in the title scene");
  return *b;
}

}  // namespace settings_test
