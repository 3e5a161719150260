// The first scene with the debug panel, as the game starts it: the switches a
// test wants are set the way --debug sets them, then "Boot" loads and the
// game goes on to the title.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "tests/support/GameTest.hpp"

namespace debug_test {

class DebugPanelTest : public testing_support::GameTest {
 protected:
  void configureWorld() override { engine::Screen::setSize(1280, 640); }

  // Loads "Boot" with these switches on (as --debug gives them) and runs
  // `frames` frames of `dt`.
  void boot(std::vector<std::string> on = {}, int frames = 1, float dt = 1.0f / 60) {
    std::vector<GameDebug::SwitchSetting> s;
    for (auto& n : on) s.push_back({n, true});
    GameDebug::setStartSwitches(s);
    world().scenes().loadScene("Boot");
    step(frames, dt);
  }
  GameDebug& debug() { return *GameDebug::instance; }
  // An object of the panel by its path below the GameDebug object.
  engine::GameObject* panel(const std::string& path) {
    return GameDebug::instance ? GameDebug::instance->gameObject().findChild(path) : nullptr;
  }
  bool shown(const std::string& path) {
    engine::GameObject* go = panel(path);
    return go && go->activeInHierarchy();
  }
  // Clicks a panel button the way a pointer does (nothing when it is hidden).
  void press(const std::string& path) {
    engine::GameObject* go = panel(path);
    ASSERT_NE(go, nullptr) << path;
    go->getComponent<engine::Button>()->press();
  }
  std::string label(const std::string& buttonPath) {
    engine::GameObject* go = panel(buttonPath + "/label");
    return go ? go->getComponent<engine::Text>()->text : "(none)";
  }
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const auto& l : log().lines)
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
  }
  int countLog(const std::string& text) {
    int n = 0;
    for (const auto& l : log().lines) n += l.text == text ? 1 : 0;
    return n;
  }
};

}  // namespace debug_test
