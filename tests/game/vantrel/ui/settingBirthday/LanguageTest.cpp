// The player's language: derived from the OS language on every start until a
// button is pressed, never stored on its own; a pressed button wins from then
// on; a stored id that names no locale falls back to the OS rule.
#include <gtest/gtest.h>

#include "engine/platform/Localization.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/ui/settingBirthday/DataLanguage.hpp"
#include "game/vantrel/ui/settingBirthday/UISetting.hpp"
#include "tests/game/vantrel/ui/settingBirthday/SettingsTest.hpp"

using engine::SystemLanguage;

namespace {

class LanguageTest : public settings_test::SettingsTest {
 protected:
  // Opens the panel through its own operation before looking up the title line, so it can be
  // called with the panel closed. A title that isn't found gives "", which matches neither
  // language's text and so fails the comparison.
  std::string titleOfSettings() {
    setting().ButtonShowSetting();
    engine::GameObject* t = find("SettingsCanvas/uiSetting/Panel/Title");
    return t ? t->getComponent<engine::Text>()->text : "";
  }
};

TEST_F(LanguageTest, AFirstStartFollowsTheSystemLanguageAndStoresNothing) {
  struct Case {
    SystemLanguage system;
    const char* id;
    const char* settingsTitle;
  };
  const Case cases[] = {
      {SystemLanguage::ChineseSimplified, "1", "设置"},
      {SystemLanguage::ChineseTraditional, "2", "設定"},
      {SystemLanguage::Chinese, "2", "設定"},  // plain Chinese reads as Traditional
      {SystemLanguage::Japanese, "0", "Settings"},
      {SystemLanguage::English, "0", "Settings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::systemLanguageName(c.system));
    engine::PlayerPrefs::deleteAll();
    // Set through the fixture, not the engine, because restart() pins the services again and takes
    // the language from the fixture's copy.
    setSystemLanguage(c.system);
    restart();
    EXPECT_EQ(DataLanguage::LanguageID, c.id);
    // The ids are single digits, so the subtraction turns the id into the locale index: '2' - '0'
    // is 2.
    EXPECT_EQ(engine::Localization::selectedLocaleIndex(), c.id[0] - '0');
    EXPECT_FALSE(engine::PlayerPrefs::hasKey("LanguageID")) << "the derived id is never stored";
    EXPECT_TRUE(log().contains(std::string("DataLanguage 没有设置语言 按系统语言显示 LanguageID:") + c.id));
    EXPECT_TRUE(log().contains(std::string("系统语言systemLanguage:") + engine::systemLanguageName(c.system)));
    EXPECT_EQ(titleOfSettings(), c.settingsTitle) << "the title's texts are built in that language";
  }
}

TEST_F(LanguageTest, AButtonPressWinsOverTheSystemFromThenOn) {
  // Starts with a recent birthday stored and the loading cover gone, because the next steps are
  // real pointer clicks on the title.
  startSettled();
  ASSERT_EQ(DataLanguage::LanguageID, "0");
  click("TitleCanvas/SettingButton");
  ASSERT_TRUE(shown("SettingsCanvas/uiSetting"));
  click("SettingsCanvas/uiSetting/Panel/ButtonCN");
  EXPECT_EQ(engine::PlayerPrefs::getString("LanguageID"), "1");
  EXPECT_EQ(engine::Localization::selectedLocaleIndex(), 1) << "selected at once, before the reload";
  // The title is built again behind the curtain, in the new language.
  stepUntil([&] { return titleOfSettings() == "设置"; });
  EXPECT_EQ(titleOfSettings(), "设置");

  // By the OS rule these two would give "0" and "2". Neither is the stored "1", so a result of "1"
  // can only come from the button press.
  for (SystemLanguage later : {SystemLanguage::English, SystemLanguage::ChineseTraditional}) {
    // The first start of this test logged the OS rule, so old lines are dropped before the check
    // that the rule isn't logged.
    log().lines.clear();
    setSystemLanguage(later);
    restart();
    EXPECT_EQ(DataLanguage::LanguageID, "1");
    EXPECT_EQ(engine::Localization::selectedLocaleIndex(), 1);
    EXPECT_FALSE(log().contains("没有设置语言")) << "the OS rule is not asked again";
    EXPECT_TRUE(log().contains("DataLanguage 已设置语言 按设置的语言显示 LanguageID:1 int.Parse:1 count:3"));
  }
}

TEST_F(LanguageTest, ADeviceLanguageChangeShowsAtTheNextTitleWhileNothingIsStored) {
  start();
  EXPECT_EQ(DataLanguage::LanguageID, "0");
  setSystemLanguage(SystemLanguage::ChineseSimplified);
  GameManager::ButtonMain();
  // stepUntil gives up quietly after 900 frames, so the same condition is checked again below to
  // make a timeout fail.
  stepUntil([&] { return DataLanguage::LanguageID == "1"; });
  EXPECT_EQ(DataLanguage::LanguageID, "1");
  EXPECT_FALSE(engine::PlayerPrefs::hasKey("LanguageID"));
}

TEST_F(LanguageTest, AStoredIdThatNamesNoLocaleFallsBackToTheSystemRuleAndIsKept) {
  setSystemLanguage(SystemLanguage::ChineseTraditional);
  // "3" is one past the last locale. " 1", "01" and "1.0" look like the number 1 but aren't
  // exactly the id "1", so they are refused too. None of the values reads as 2, so the expected
  // "2" must come from the Traditional Chinese system.
  for (const char* stored : {"3", "x", " 1", "01", "-1", "10", "1.0"}) {
    SCOPED_TRACE(stored);
    engine::PlayerPrefs::setString("LanguageID", stored);
    log().lines.clear();
    restart();
    EXPECT_EQ(DataLanguage::LanguageID, "2");
    EXPECT_EQ(engine::Localization::selectedLocaleIndex(), 2);
    EXPECT_EQ(log().count("存储的语言无效"), 2) << "one line per load (the first scene's and the title's)";
    EXPECT_EQ(engine::PlayerPrefs::getString("LanguageID"), stored) << "the key is not rewritten";
  }
}

TEST_F(LanguageTest, OnlyTheThreeIdsInsideTheLocaleListAreValid) {
  struct Case {
    const char* id;
    int count;
    bool valid;
  };
  // An id needs more locales than its own number: "2" holds with 3 locales but not with 2, and "0"
  // fails with none. "3" stays invalid even with 4 locales, and "00" shows that the text must
  // match, not just its value.
  const Case cases[] = {{"0", 3, true}, {"2", 3, true}, {"2", 2, false}, {"1", 1, false}, {"0", 0, false},
                        {"", 3, false}, {"3", 4, false}, {"00", 3, false}};
  for (const Case& c : cases)
    EXPECT_EQ(DataLanguage::isValidId(c.id, c.count), c.valid) << "'" << c.id << "' of " << c.count;
}

}  // namespace
