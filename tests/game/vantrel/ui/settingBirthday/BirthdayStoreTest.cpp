// The birthday store and the start-up decision it feeds: the four keys, the
// year-only age, the entry date that decides whether the birthday is asked
// for again (more than 30 days), and the start-up sequence on both paths and
// on the Web build.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/core/Scene.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/vantrel/ui/settingBirthday/DataBirthday.hpp"
#include "game/vantrel/ui/settingBirthday/UISetting.hpp"
#include "tests/game/vantrel/ui/settingBirthday/SettingsTest.hpp"

using engine::PlayerPrefs;

namespace {

// Some tests call the static DataBirthday directly, others run the start-up and look at what is on
// screen. Both work on the same static fields and stored preferences.
class BirthdayStoreTest : public settings_test::SettingsTest {
 protected:
  bool birthdayShown() { return shown("SettingsCanvas/BirthdayPanel"); }
  bool coverShown() { return shown("SettingsCanvas/uiLoading"); }
};

TEST_F(BirthdayStoreTest, NothingStoredLoadsAsZerosAndMarksTheStoreRead) {
  // The age comes out as 0 and not as 2026 - 0, so a missing year is a case of its own in the
  // calculation.
  DataBirthday::load();
  EXPECT_EQ(DataBirthday::MM, 0);
  EXPECT_EQ(DataBirthday::DD, 0);
  EXPECT_EQ(DataBirthday::YY, 0);
  EXPECT_EQ(DataBirthday::age, 0);
  EXPECT_TRUE(DataBirthday::inited);
  EXPECT_TRUE(log().contains("DataBirthday 读取设置的生日 MM:0 DD:0 YY:0 age:0"));
}

TEST_F(BirthdayStoreTest, TheAgeCountsYearsOnly) {
  struct Case {
    int mm, dd, yy, age;
  };
  // Today is 6/15/2026 here. Someone born on 12/31/2025 counts as 1 after less than six months,
  // and 6/16/1927 gives 99 a day before the birthday.
  const Case cases[] = {{12, 31, 2025, 1}, {1, 1, 2025, 1}, {6, 16, 1927, 99}, {6, 15, 2001, 25}};
  for (const Case& c : cases) {
    DataBirthday::MM = c.mm;
    DataBirthday::DD = c.dd;
    DataBirthday::YY = c.yy;
    DataBirthday::save();
    EXPECT_EQ(DataBirthday::age, c.age) << c.yy;
    // Clears the static fields, so that the values checked next must come from the store and not
    // from the save above.
    DataBirthday::reset();
    DataBirthday::load();
    EXPECT_EQ(DataBirthday::age, c.age) << c.yy;
    EXPECT_EQ(DataBirthday::MM, c.mm);
  }
}

TEST_F(BirthdayStoreTest, AYearAtTheEndsOfIntInAnEditedFileGivesAnAgeWithoutOverflow) {
  // Found by fuzzing the preference file: the age's subtraction overflowed.
  struct Case {
    int yy;
    long long wide;  // current year - yy, were there no limit
  };
  const int year = engine::DateTime::now().year;
  // For INT_MIN and the year 2026 the wide result is 2147485674, which is cut to INT_MAX. INT_MAX
  // gives -2147481621, which still fits, and -1 gives 2027.
  const Case cases[] = {{INT_MIN, static_cast<long long>(year) - INT_MIN},
                        {INT_MAX, static_cast<long long>(year) - INT_MAX},
                        {-1, year + 1LL}};
  for (const Case& c : cases) {
    PlayerPrefs::setInt(DataBirthday::keyYear, c.yy);
    DataBirthday::load();
    EXPECT_EQ(DataBirthday::YY, c.yy);
    EXPECT_EQ(DataBirthday::age, std::clamp<long long>(c.wide, INT_MIN, INT_MAX)) << c.yy;
    // Saving works out the age anew, so the same limits are checked on this second path.
    DataBirthday::save();
    EXPECT_EQ(DataBirthday::age, std::clamp<long long>(c.wide, INT_MIN, INT_MAX)) << c.yy;
  }
}

TEST_F(BirthdayStoreTest, SaveWritesTheFourKeysAndTheNextLoadSeesTheNewEntryDate) {
  // 40 days before 6/15/2026 is 5/6/2026, the value expected below.
  storeEnteredDaysAgo(40);
  DataBirthday::load();
  const std::string before = DataBirthday::SetBirthdayYYMMDD;
  EXPECT_EQ(before, "5/6/2026");
  DataBirthday::MM = 2;
  DataBirthday::DD = 29;
  DataBirthday::YY = 2000;
  DataBirthday::save();
  EXPECT_EQ(PlayerPrefs::getString(DataBirthday::keyEntryDate), "6/15/2026") << "today, as a US short date";
  EXPECT_EQ(PlayerPrefs::getInt(DataBirthday::keyMonth), 2);
  EXPECT_EQ(PlayerPrefs::getInt(DataBirthday::keyDay), 29);
  EXPECT_EQ(PlayerPrefs::getInt(DataBirthday::keyYear), 2000);
  EXPECT_EQ(DataBirthday::SetBirthdayYYMMDD, before) << "the static keeps the last load's value";
  DataBirthday::load();
  EXPECT_EQ(DataBirthday::SetBirthdayYYMMDD, "6/15/2026");
}

TEST_F(BirthdayStoreTest, TheBirthdayIsDueWhenMissingOrEnteredMoreThanThirtyDaysAgo) {
  EXPECT_TRUE(DataBirthday::isDue(kToday)) << "nothing stored";
  struct Case {
    int daysAgo;
    bool due;
  };
  // The limit lies between 30 and 31 days. A negative count is an entry date in the future, as
  // after a clock set back, and is not due.
  const Case cases[] = {{0, false}, {1, false}, {30, false}, {31, true}, {400, true}, {-3, false}};
  for (const Case& c : cases) {
    storeEnteredDaysAgo(c.daysAgo);
    DataBirthday::load();
    EXPECT_EQ(DataBirthday::isDue(kToday), c.due) << c.daysAgo << " days ago";
  }
}

TEST_F(BirthdayStoreTest, AnEntryDateThatDoesNotReadBackIsDueAndKeepsTheBirthday) {
  struct Case {
    const char* writtenUnder;  // culture of the earlier start, "" for a hand-edited value
    const char* value;
  };
  // A null value means that the date is written in the format of the named culture; otherwise the
  // text is stored as it stands.
  const Case cases[] = {{"de_DE", nullptr}, {"", "yesterday"}, {"", "13/45/2026"}, {"", ""}};
  for (const Case& c : cases) {
    // Emptied for each case, so that the count of one warning below covers this case alone.
    log().lines.clear();
    std::string entry = c.value ? c.value : "";
    if (*c.writtenUnder) entry = engine::Culture::fromLocale(c.writtenUnder).formatShortDate(kToday.addDays(-2));
    // Stores a complete birthday entered today, which would not be due. Just the entry date is
    // then replaced, so that alone makes it due.
    storeEnteredDaysAgo(0);
    PlayerPrefs::setString(DataBirthday::keyEntryDate, entry);
    DataBirthday::load();
    EXPECT_TRUE(DataBirthday::isDue(kToday)) << "'" << entry << "'";
    EXPECT_EQ(log().count("does not read as a short date"), 1) << "'" << entry << "'";
    EXPECT_EQ(DataBirthday::MM, 9);
    EXPECT_EQ(PlayerPrefs::getInt(DataBirthday::keyYear), 2001) << "the stored birthday is kept";
    EXPECT_EQ(PlayerPrefs::getString(DataBirthday::keyEntryDate), entry);
  }
}

TEST_F(BirthdayStoreTest, AFirstStartShowsTheBirthdayAndAsksForNoConsentUntilBothAreConfirmed) {
  start();
  EXPECT_TRUE(birthdayShown());
  EXPECT_FALSE(coverShown()) << "the cover goes at once";
  // Four times the 0.75 s after which the consent step would start with a recent birthday.
  step(frames(3));
  EXPECT_EQ(attPresses(), 0);
}

TEST_F(BirthdayStoreTest, ARecentBirthdayStartsTheConsentStepAfterThreeQuartersOfASecond) {
  // Both ends of the range that is not due. The second round relies on restart() bringing the
  // count of presses back to 0.
  for (int daysAgo : {0, 30}) {
    SCOPED_TRACE(daysAgo);
    storeEnteredDaysAgo(daysAgo);
    restart();
    EXPECT_FALSE(birthdayShown());
    // start() stepped a few frames into the title; the call comes 0.75 s after its start.
    ASSERT_TRUE(coverShown());
    EXPECT_EQ(attPresses(), 0);
    stepUntil([&] { return attPresses() > 0; }, frames(1));
    EXPECT_EQ(attPresses(), 1);
    EXPECT_FALSE(coverShown());
  }
  storeEnteredDaysAgo(31);
  restart();
  EXPECT_TRUE(birthdayShown()) << "31 days ago: due again";
  step(frames(2));
  EXPECT_EQ(attPresses(), 0);
}

TEST_F(BirthdayStoreTest, TheConsentStepStartsNoEarlierThanThreeQuartersOfASecondIntoTheTitle) {
  storeEnteredDaysAgo(5);
  // Loads the scene directly, because start() has already stepped some frames into the title.
  // Counting begins when SettingsCanvas appears, which allows a tolerance of one frame.
  world().scenes().loadScene("Boot");
  stepUntil([&] { return find("SettingsCanvas") != nullptr; });
  const int inTitle = stepUntil([&] { return attPresses() > 0; }, frames(2));
  EXPECT_GE(inTitle, frames(0.75f) - 1);
  EXPECT_LE(inTitle, frames(0.75f) + 1);
}

TEST_F(BirthdayStoreTest, TheWebBuildNeverShowsTheBirthdayNorStartsTheConsentStep) {
  // Set before the restarts, so that the start-up decision already sees the Web platform.
  engine::Application::setPlatform(engine::RuntimePlatform::Web);
  for (int daysAgo : {-1, 5, 31}) {  // -1: nothing stored
    SCOPED_TRACE(daysAgo);
    // Clears what the previous round stored; without this, the order of the cases would matter.
    PlayerPrefs::deleteAll();
    if (daysAgo >= 0) storeEnteredDaysAgo(daysAgo);
    restart();
    EXPECT_FALSE(birthdayShown());
    step(frames(2));
    EXPECT_FALSE(coverShown());
    EXPECT_EQ(attPresses(), 0);
  }
  // The same button opens a different panel on the Web, and closing has to hide that one.
  setting().ButtonShowSetting();
  EXPECT_TRUE(shown("SettingsCanvas/uiSettingWeb"));
  EXPECT_FALSE(shown("SettingsCanvas/uiSetting"));
  setting().ButtonCloseSetting();
  EXPECT_FALSE(shown("SettingsCanvas/uiSettingWeb"));
}

}  // namespace
