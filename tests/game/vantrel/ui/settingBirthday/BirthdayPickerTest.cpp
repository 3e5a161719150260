// The birthday picker: the lists, the entries' names and their click binding
// (each entry passes itself), the day clamp, validation with the red-frame
// flicker, and the end of the panel (saved, closed, consent reset, the
// pre-prompt, the consent step 0.5 s after its OK).
#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/InputSystem.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/ui/focus/FocusGroup.hpp"
#include "game/vantrel/ui/settingBirthday/DataBirthday.hpp"
#include "game/vantrel/ui/settingBirthday/UIBirthday.hpp"
#include "game/vantrel/ui/settingBirthday/UISetting.hpp"
#include "tests/game/vantrel/ui/settingBirthday/SettingsTest.hpp"

using engine::PlayerPrefs;

namespace {

// Every test begins with the game started and the birthday panel open on its summary page. Input
// goes through the real buttons or keys, and results are read from the UIBirthday fields, the
// shown texts, the log and the stored preferences.
class BirthdayPickerTest : public settings_test::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    start();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without the
    // panel.
    ASSERT_TRUE(shown("SettingsCanvas/BirthdayPanel"));
  }
  // The panel has two pages: the picker with its three lists, reached through select(), and the
  // summary with the finished date, reached through summary().
  std::string select(const std::string& rest) { return std::string(kPanel) + "uiBirthdaySelect/" + rest; }
  std::string summary(const std::string& rest) { return std::string(kPanel) + "uiBirthday/" + rest; }
  // Clicks the entry of a list through its own button, as the player does.
  void pick(const char* field, int n) {
    // The list is opened first, then the entry is pressed by its name: pick("MM", 4) presses
    // FieldMM and then SelectDateMM4.
    press(select(std::string("Field") + field));
    press(select(std::string("ScrollView") + field + "/Content/SelectDate" + field + std::to_string(n)));
  }
  std::string text(const std::string& path) {
    engine::GameObject* go = find(path);
    // A path that leads nowhere gives a text no label shows, so the comparison fails with a
    // readable message. An object that is found must carry a Text.
    return go ? go->getComponent<engine::Text>()->text : "<none>";
  }
  std::string dayText() { return text(select("FieldDD/Value")); }
  bool frameOn(const char* frame) {
    UIBirthday& b = birthday();
    // Any name other than MMDDYY, MM or DD falls through to the year's frame, so a misspelt name
    // would test the wrong box.
    engine::Ref<engine::GameObject> r = std::string(frame) == "MMDDYY" ? b.redBoxMMDDYY
                                        : std::string(frame) == "MM"   ? b.redBoxMM
                                        : std::string(frame) == "DD"   ? b.redBoxDD
                                                                       : b.redBoxYY;
    return r.get() && r->activeSelf();
  }
};

TEST_F(BirthdayPickerTest, TheListsHoldDaysMonthsAndNinetyNineYearsLargestFirst) {
  UIBirthday& b = birthday();
  // 142 entries in one list for all three fields; the years 1927 to 2025 make up the 99.
  EXPECT_EQ(b.listButtonPicker.size(), 31u + 12u + 99u);
  struct Case {
    const char* list;
    size_t count;
    std::string first, last;
  };
  const Case cases[] = {{"DD", 31, "SelectDateDD31", "SelectDateDD1"},
                        {"MM", 12, "SelectDateMM12", "SelectDateMM1"},
                        {"YY", 99, "SelectDateYY2025", "SelectDateYY1927"}};
  for (const Case& c : cases) {
    engine::GameObject* content = find(select(std::string("ScrollView") + c.list + "/Content"));
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->children().size(), c.count) << c.list;
    EXPECT_EQ(content->children().front()->name(), c.first);
    EXPECT_EQ(content->children().back()->name(), c.last);
    // The three prefixes have the same length, so cutting off that of the days also leaves the
    // bare number for months and years.
    EXPECT_EQ(content->children().front()->findChild("Text")->getComponent<engine::Text>()->text,
              c.first.substr(std::string("SelectDateDD").size()));
  }
  EXPECT_FALSE(find(select("MMDDYYPicker"))->activeSelf()) << "the template itself stays hidden";
  // A reopened panel starts over and builds nothing again.
  pick("MM", 3);
  find("SettingsCanvas/BirthdayPanel")->setActive(false);
  find("SettingsCanvas/BirthdayPanel")->setActive(true);
  step();
  EXPECT_EQ(b.listButtonPicker.size(), 142u);
  EXPECT_EQ(b.MM, 0);
  EXPECT_EQ(text(select("FieldMM/Value")), "??");
  EXPECT_EQ(text(summary("FieldMMDDYY/Text")), "MM / DD / YYYY");
  EXPECT_TRUE(shown(summary("")));
}

TEST_F(BirthdayPickerTest, EntryNamesParseBackToTheirNumbers) {
  struct Case {
    const char* name;
    char field;
    int value;
  };
  // A name is accepted when a known prefix is followed by digits alone that give a positive
  // number. No digits, a sign, a trailing letter, zero, a foreign prefix or a number too large for
  // int all give field 0 and value 0.
  const Case cases[] = {{"SelectDateMM12", 'M', 12}, {"SelectDateDD1", 'D', 1},  {"SelectDateYY2001", 'Y', 2001},
                        {"SelectDateMM", 0, 0},      {"SelectDateMMx", 0, 0},    {"SelectDateMM-1", 0, 0},
                        {"SelectDateMM1a", 0, 0},    {"SelectDateMM0", 0, 0},    {"SelectDateMM+3", 0, 0},
                        {"Other5", 0, 0},            {"SelectDateYY99999999999", 0, 0}};
  for (const Case& c : cases) {
    UIBirthday::Pick p = UIBirthday::parseEntryName(c.name);
    EXPECT_EQ(p.field, c.field) << c.name;
    EXPECT_EQ(p.value, c.value) << c.name;
  }
}

TEST_F(BirthdayPickerTest, TheDayIsClampedToTheMonth) {
  struct Case {
    int day, month, year, clamped;
  };
  // Year 0 stands for a year not chosen yet and lets February keep 29 days: 30/2/0 becomes 29.
  // Month 0 does not limit the day, and day 0 stays 0. 1900 is no leap year but 2000 is.
  const Case cases[] = {{31, 4, 0, 30},    {31, 6, 2001, 30}, {31, 9, 0, 30},   {31, 11, 0, 30}, {30, 4, 0, 30},
                        {31, 2, 2001, 28}, {29, 2, 2001, 28}, {28, 2, 2001, 28}, {31, 2, 2000, 29}, {30, 2, 0, 29},
                        {29, 2, 0, 29},    {29, 2, 1900, 28}, {29, 2, 2024, 29}, {31, 1, 2001, 31}, {31, 0, 0, 31},
                        {0, 2, 2001, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(UIBirthday::clampDay(c.day, c.month, c.year), c.clamped) << c.day << "/" << c.month << "/" << c.year;
}

TEST_F(BirthdayPickerTest, EveryPickClampsTheDayAndShowsIt) {
  press(summary("FieldMMDDYY"));
  struct Step {
    const char* field;
    int n;
    int day;  // the day afterwards
  };
  // Each road is one order of picks with the day expected after every pick. In the last, 29
  // February stands while the year is open and drops to 28 once 2001 is picked, so a pick of the
  // year must clamp too.
  const std::vector<std::vector<Step>> roads = {
      {{"DD", 31, 31}, {"MM", 4, 30}},
      {{"DD", 31, 31}, {"YY", 2001, 31}, {"MM", 2, 28}},
      {{"DD", 31, 31}, {"YY", 2000, 31}, {"MM", 2, 29}},
      {{"DD", 31, 31}, {"MM", 2, 29}},
      {{"DD", 29, 29}, {"MM", 2, 29}, {"YY", 2001, 28}},
  };
  for (const auto& road : roads) {
    // The date is emptied between roads, and the summary's field is pressed again to get back to
    // the picker page.
    birthday().reset();
    press(summary("FieldMMDDYY"));
    for (const Step& s : road) {
      pick(s.field, s.n);
      EXPECT_EQ(birthday().DD, s.day) << s.field << s.n;
      EXPECT_EQ(dayText(), std::to_string(s.day));
    }
    // Picking an entry also closes the list it came from.
    EXPECT_FALSE(shown(select("ScrollViewMM")));
    EXPECT_FALSE(shown(select("ScrollViewDD")));
    EXPECT_FALSE(shown(select("ScrollViewYY")));
  }
  EXPECT_TRUE(log().contains("MMDDYYPicker.name:SelectDateYY2001"));
}

TEST_F(BirthdayPickerTest, OpeningAListClosesTheOthers) {
  press(summary("FieldMMDDYY"));
  press(select("FieldMM"));
  // No month has been picked in between, so it is the opening of the year list that must close the
  // month list.
  press(select("FieldYY"));
  EXPECT_FALSE(shown(select("ScrollViewMM")));
  EXPECT_TRUE(shown(select("ScrollViewYY")));
}

TEST_F(BirthdayPickerTest, AnIncompleteOkFlickersTheFrameOfWhatIsMissingForSixTenths) {
  press(summary("ButtonBirthdayOK"));
  EXPECT_TRUE(log().contains("selected() false == 0"));
  // On, off, on, off, on, off at 0.1 s steps; then the flicker is over.
  const bool expected[] = {true, false, true, false, true, false};
  for (bool on : expected) {
    // A phase lasts six frames. Reading after three keeps the check away from the switch, where
    // one frame of rounding would decide the result; the six phases add up to 36 frames or 0.6 s.
    step(3);  // mid-step
    EXPECT_EQ(frameOn("MMDDYY"), on);
    EXPECT_TRUE(birthday().flickering);
    step(3);
  }
  step();
  EXPECT_FALSE(birthday().flickering);
  EXPECT_FALSE(frameOn("MMDDYY"));

  struct Case {
    std::vector<std::pair<const char*, int>> picks;
    const char* frame;
  };
  // One frame lights at a time, for the first gap in the order month, day, year: with just a day
  // or just a year the month is asked for, with month and day the year.
  const Case cases[] = {{{{"DD", 5}}, "MM"}, {{{"MM", 5}}, "DD"}, {{{"MM", 5}, {"DD", 5}}, "YY"}, {{{"YY", 2001}}, "MM"}};
  for (const Case& c : cases) {
    birthday().reset();
    press(summary("FieldMMDDYY"));
    for (const auto& [field, n] : c.picks) pick(field, n);
    press(select("ButtonDatePickerOK"));
    step(3);
    EXPECT_TRUE(frameOn(c.frame)) << c.frame;
    // Outlasts the 0.6 s flicker; an OK pressed while it runs is ignored, which would spoil the
    // next case.
    step(frames(0.7f));
    EXPECT_FALSE(frameOn(c.frame));
  }
  EXPECT_FALSE(PlayerPrefs::hasKey(DataBirthday::keyYear)) << "nothing incomplete reaches the store";
}

TEST_F(BirthdayPickerTest, AnOkDuringTheFlickerIsIgnoredEvenWhenTheDateIsComplete) {
  press(summary("FieldMMDDYY"));
  pick("DD", 26);
  press(select("ButtonDatePickerOK"));
  // Still inside the 0.6 s. The remaining picks and the second OK have to fit into what is left,
  // so a longer wait here could let the flicker end too early.
  step(frames(0.3f));
  pick("MM", 9);
  pick("YY", 2001);
  press(select("ButtonDatePickerOK"));
  EXPECT_TRUE(log().contains("selected() false flicker"));
  EXPECT_TRUE(shown(select(""))) << "still on the picker page";
  EXPECT_FALSE(PlayerPrefs::hasKey(DataBirthday::keyYear));
  // Now the flicker is over, and the same date with the same button goes through.
  step(frames(0.35f));
  press(select("ButtonDatePickerOK"));
  EXPECT_TRUE(shown(summary("")));
  EXPECT_EQ(text(summary("FieldMMDDYY/Text")), "9 / 26 / 2001");
  EXPECT_EQ(PlayerPrefs::getInt(DataBirthday::keyYear), 2001) << "saved by the picker page's OK already";
  EXPECT_EQ(PlayerPrefs::getInt(DataBirthday::keyMonth), 9);
  EXPECT_EQ(PlayerPrefs::getInt(DataBirthday::keyDay), 26);
}

TEST_F(BirthdayPickerTest, APanelClosedDuringAFlickerTakesItsOkAgainWhenReopened) {
  press(summary("ButtonBirthdayOK"));
  step(2);
  find("SettingsCanvas/BirthdayPanel")->setActive(false);
  // Longer than a whole flicker, spent with the panel inactive. If the flag stayed set after the
  // interruption, each later OK would be taken for one during a flicker and ignored.
  step(frames(1));
  find("SettingsCanvas/BirthdayPanel")->setActive(true);
  step();
  EXPECT_FALSE(birthday().flickering);
  press(summary("FieldMMDDYY"));
  pick("MM", 1);
  pick("DD", 2);
  pick("YY", 2003);
  press(select("ButtonDatePickerOK"));
  EXPECT_EQ(text(summary("FieldMMDDYY/Text")), "1 / 2 / 2003");
}

TEST_F(BirthdayPickerTest, FinishingThePanelLeadsThroughThePrePromptToTheConsentStep) {
  press(summary("FieldMMDDYY"));
  pick("MM", 9);
  pick("DD", 26);
  pick("YY", 2001);
  press(select("ButtonDatePickerOK"));
  // Two confirmations are needed: the picker's OK returns to the summary, and the summary's OK
  // closes the panel.
  press(summary("ButtonBirthdayOK"));
  EXPECT_FALSE(find("SettingsCanvas/BirthdayPanel")->activeSelf());
  EXPECT_TRUE(shown("SettingsCanvas/uiIOSATTRequest")) << "the birthday's end shows the pre-prompt";
  // 2026 - 2001 by the tests' calendar, although the September birthday is still to come in June.
  EXPECT_EQ(DataBirthday::age, 25);
  step(frames(2));
  EXPECT_EQ(attPresses(), 0) << "nothing before the pre-prompt's OK";
  click("SettingsCanvas/uiIOSATTRequest/Panel/Action");
  EXPECT_FALSE(shown("SettingsCanvas/uiIOSATTRequest"));
  // Returns the number of frames stepped. The click has already used up part of the delay, so the
  // lower bound below is a few frames short of the full 0.5 s.
  const int waited = stepUntil([&] { return attPresses() > 0; }, frames(1));
  EXPECT_EQ(attPresses(), 1);
  EXPECT_GE(waited, frames(0.5f) - 4) << "0.5 s after the OK (the click took three frames)";
  EXPECT_LE(waited, frames(0.5f));
  // The next start finds a recent birthday and asks nothing.
  restart();
  EXPECT_FALSE(shown("SettingsCanvas/BirthdayPanel"));
}

// A player with only a keyboard gives the birthday: the arrows reach every
// field and entry (the lists scroll to the ones out of sight), Enter picks.
TEST_F(BirthdayPickerTest, TheKeysAloneEnterTheBirthday) {
  FocusGroup* group = FocusGroup::current();
  ASSERT_NE(group, nullptr);
  engine::Keyboard& kb = *engine::InputSystem::current().keyboard();
  // Down for one frame and up for two, so that repeated taps of one arrow count as separate
  // presses.
  auto tap = [&](engine::Key k) {
    kb.queueKey(k, true);
    step();
    kb.queueKey(k, false);
    step(2);
  };
  // The arrows towards a thing, as the player would steer, then Enter.
  auto choose = [&](const std::string& path) {
    engine::GameObject* target = find(path);
    // A failed ASSERT leaves just this lambda, not the test; later choices still run and may fail
    // as a consequence.
    ASSERT_NE(target, nullptr) << path;
    // The limit ends the search if the arrows run in circles; it leaves room for the 24 entries
    // between 2025 and 2001.
    for (int i = 0; i < 60 && group->focused() != target; ++i) {
      ASSERT_NE(group->focused(), nullptr);
      const engine::Vector3 d = target->transform().position() - group->focused()->transform().position();
      // Steers along the axis with the larger distance: a target 30 to the right and 200 below
      // gets the down arrow. Equal distances count as vertical.
      tap(std::fabs(d.x) > std::fabs(d.y) ? (d.x > 0 ? engine::Key::RightArrow : engine::Key::LeftArrow)
                                          : (d.y > 0 ? engine::Key::UpArrow : engine::Key::DownArrow));
      // The current group is read again after every tap, because opening or closing a page or list
      // can make another one current.
      group = FocusGroup::current();
    }
    ASSERT_EQ(group->focused(), target) << "the arrows do not reach " << path;
    tap(engine::Key::Enter);
    step(10);
    group = FocusGroup::current();
  };
  choose(summary("FieldMMDDYY"));
  choose(select("FieldMM"));
  choose(select("ScrollViewMM/Content/SelectDateMM9"));
  choose(select("FieldDD"));
  choose(select("ScrollViewDD/Content/SelectDateDD26"));
  choose(select("FieldYY"));
  choose(select("ScrollViewYY/Content/SelectDateYY2001"));  // 25 entries down the list
  choose(select("ButtonDatePickerOK"));
  EXPECT_EQ(text(summary("FieldMMDDYY/Text")), "9 / 26 / 2001");
  choose(summary("ButtonBirthdayOK"));
  EXPECT_EQ(PlayerPrefs::getInt(DataBirthday::keyYear), 2001);
  EXPECT_EQ(PlayerPrefs::getInt(DataBirthday::keyMonth), 9);
  EXPECT_EQ(PlayerPrefs::getInt(DataBirthday::keyDay), 26);
}

}  // namespace
