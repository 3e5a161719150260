// The title scene with its settings, through the real scenes: a fresh game
// on a 1600 x 800 screen (canvas units are pixels), a pinned clock, US date
// formats, an English system and a data folder of its own. `start()` runs the
// first scene until the title is up; `restart()` is a later start of the game
// on the same data folder.
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/ui/Button.hpp"
#include "tests/support/GameTest.hpp"

class UIBirthday;
class UISetting;

namespace settings_test {

class SettingsTest : public testing_support::GameTest {
 protected:
  static constexpr engine::DateTime kToday{2026, 6, 15, 10, 30, 0};

  void SetUp() override;
  void TearDown() override;

  // The first scene, then the title, settled (the curtain open, the language applied).
  void start();
  // The game closed and started again on the same data folder and system.
  void restart();
  void setSystemLanguage(engine::SystemLanguage l);
  // A birthday entered `daysAgo` days before today, as the store writes it.
  void storeEnteredDaysAgo(int daysAgo, int mm = 9, int dd = 26, int yy = 2001);
  // A start that asks nothing: a recent birthday, and past the loading cover.
  void startSettled();

  // "Root/child/..." in the active scene, or null.
  engine::GameObject* find(const std::string& path);
  bool shown(const std::string& path);
  // A pointer click at the centre of the object.
  void click(const std::string& path);
  // The button's bound operations, as a click would run them.
  void press(const std::string& path);
  UISetting& setting();
  UIBirthday& birthday();
  // Steps until `done` holds, at most `limit` frames; the frames taken.
  template <typename F>
  int stepUntil(F done, int limit = 900) {
    int n = 0;
    while (!done() && n < limit) {
      step();
      ++n;
    }
    return n;
  }
  // Frames for `seconds` of game time at 60 frames a second.
  static int frames(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }
  // Counts the raises of GameEvent::OnIOSATTRequestOKPress.
  int attPresses() const;

  static constexpr const char* kPanel = "SettingsCanvas/BirthdayPanel/Panel/";

 private:
  engine::SystemLanguage system_ = engine::SystemLanguage::English;
  void pinServices();
};

}  // namespace settings_test
