// Switches by name: the --debug / GRENDIVAR_DEBUG lists, and their effect
// when the first scene starts.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/vantrel/core/data/GameData.hpp"
#include "tests/game/vantrel/debug/DebugPanelTest.hpp"

namespace {

using debug_test::DebugPanelTest;
using Setting = GameDebug::SwitchSetting;

// Flattens each setting to "name=on" or "name=off" in list order, so one vector comparison checks
// names, values and order at once and a failure prints readable text.
std::vector<std::string> describe(const std::vector<Setting>& settings) {
  std::vector<std::string> out;
  for (const auto& s : settings) out.push_back(s.name + (s.on ? "=on" : "=off"));
  return out;
}

TEST(DebugSwitchListTest, ReadsNamesWithOptionalValues) {
  struct Case {
    const char* text;
    std::vector<std::string> want;
  };
  // Between them the cases fix the grammar: a bare name means on, blanks around an entry are
  // dropped, empty entries are skipped, and values are read without regard to case (FALSE, On),
  // with 1 and yes also meaning on.
  for (const Case& c : {
           Case{"isDebugUIShow,FPS,playerHPLock", {"isDebugUIShow=on", "FPS=on", "playerHPLock=on"}},
           Case{" FPS , isDebug=off ,, ", {"FPS=on", "isDebug=off"}},
           Case{"isGizmosShow=1,AdmobDebug=yes,EEADebug=FALSE,dontInitUMP=On",
                {"isGizmosShow=on", "AdmobDebug=on", "EEADebug=off", "dontInitUMP=on"}},
           Case{"", {}},
           Case{",", {}},
       }) {
    SCOPED_TRACE(c.text);
    // The output starts with an entry to show that a successful parse replaces the list and does
    // not append. For "" and "," the wanted result is empty, so even a list without entries has to
    // clear it.
    std::vector<Setting> out{{"left over", true}};
    std::string error;
    ASSERT_TRUE(GameDebug::parseSwitchList(c.text, out, error)) << error;
    EXPECT_EQ(describe(out), c.want);
  }
}

TEST(DebugSwitchListTest, RefusesUnknownNamesAndValuesSayingWhich) {
  struct Case {
    const char* text;
    const char* said;
  };
  // Names, unlike values, are case-sensitive: FPS passes and fps in the same list is refused.
  // "instance" and "textFPS" are members of GameDebug, yet not switches, so being a member is not
  // enough.
  for (const Case& c : {Case{"FPS,fps", "no debug switch is called 'fps'"},
                        Case{"isDebug=maybe", "debug switch 'isDebug' needs on or off, not 'maybe'"},
                        Case{"=on", "no debug switch is called ''"},
                        Case{"instance", "no debug switch is called 'instance'"},
                        Case{"textFPS", "no debug switch is called 'textFPS'"}}) {
    SCOPED_TRACE(c.text);
    // "FPS,fps" begins with a good entry, so a parser that wrote straight into the output would
    // leave FPS behind. The caller's list must change only when the whole text parses.
    std::vector<Setting> out{{"kept", true}};
    std::string error;
    EXPECT_FALSE(GameDebug::parseSwitchList(c.text, out, error));
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
    EXPECT_EQ(describe(out), std::vector<std::string>{"kept=on"});  // untouched
  }
}

TEST(DebugSwitchListTest, EveryNamedSwitchIsAFieldOfTheComponent) {
  const engine::TypeInfo& type = GameDebug::staticType();
  for (const std::string& name : GameDebug::switchNames()) {
    const engine::FieldInfo* f = type.findField(name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(f->kind, "bool") << name;
  }
}

TEST_F(DebugPanelTest, StartSwitchesAreInPlaceBeforeTheFirstSceneStarts) {
  // isDebug is read when the title loads the progress: the save path is the
  // throw-away one and nothing is written.
  boot({"isDebug", "playerHPLock"}, 3);
  ASSERT_EQ(world().scenes().activeScene().name(), "Main");
  EXPECT_TRUE(debug().isDebug);
  EXPECT_TRUE(debug().playerHPLock);
  EXPECT_FALSE(debug().FPS);
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "Grendivar-v2.save"));
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "Grendivar-v2-temp.save"));
  EXPECT_EQ(countLog("GameDebug: switches set at start-up: isDebug on, playerHPLock on"), 1);
}

TEST_F(DebugPanelTest, ALaterEntryWinsAndOffTurnsAContentSwitchOff) {
  // Settings are applied in order, so the second FPS entry overrides the first.
  GameDebug::setStartSwitches({{"FPS", true}, {"FPS", false}, {"isUnlockAllLevel", true}});
  world().scenes().loadScene("Boot");
  step(2);
  EXPECT_FALSE(debug().FPS);
  EXPECT_TRUE(debug().isUnlockAllLevel);
}

}  // namespace
