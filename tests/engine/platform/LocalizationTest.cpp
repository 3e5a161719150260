/*
 * Checks that string lookup goes from the selected locale to English to the key, and that locale
 * selection, deferred initialisation and change listeners behave around it. The fixture points the
 * resource roots at a temporary content folder, so each of its tests writes its own JSON tables
 * there and then looks strings up through the static Localization interface. Selection and
 * once-only logging are state kept between calls, so the order of calls within a test matters. The
 * last suite instead reads the real content folder and tries every English key in each locale.
 */
#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "tests/engine/platform/PlatformTest.hpp"

namespace {

using engine::Localization;

using testing_support::writeFile;

class LocalizationTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    // The base class makes the temporary folder, so it has to run before temp() is used to build
    // the content root.
    PlatformTest::SetUp();
    root_ = temp() + "/content";
    engine::Resources::setRoots({root_});
  }
  // Puts the table where a lookup by the same name finds it: "UIBasics" becomes
  // strings/UIBasics.json under the root. writeFile creates the strings folder on first use.
  void writeStrings(const std::string& name, const std::string& json) {
    writeFile(root_ + "/strings/" + name + ".json", json);
  }
  void writeThreeLocales() {
    writeStrings("locales", R"({"locales": [{"code": "en", "name": "English"},
                                           {"code": "zh-Hans", "name": "简体中文"},
                                           {"code": "zh-Hant", "name": "繁體中文"}]})");
  }

 private:
  std::string root_;
};

// Waits for the localization like the language preference does.
class WaitsForStrings : public engine::Behaviour {
  GRENDIVAR_COMPONENT(WaitsForStrings)
 public:
  // Stays -1 until the routine gets past its wait, so a test can tell "still waiting" from any
  // real frame count.
  int resumedAtFrame = -1;
  void Start() override { StartCoroutine(run()); }
  engine::Routine run() {
    co_await Localization::waitForInitialization();
    resumedAtFrame = engine::Time::frameCount();
  }
  static void declare(engine::TypeBuilder<WaitsForStrings>&) {}
};
GRENDIVAR_DEFINE_COMPONENT(WaitsForStrings, engine::Behaviour)

TEST_F(LocalizationTest, LooksUpTheSelectedLocaleAndFallsBackToEnglishThenTheKey) {
  writeThreeLocales();
  writeStrings("UIBasics", R"({"en": {"level": "Level", "loaded": "Loaded"},
                               "zh-Hans": {"level": "关卡"},
                               "zh-Hant": {"level": "關卡"}})");
  // Nothing has been selected yet, so this also shows that the first listed locale, English, is
  // the starting one.
  EXPECT_EQ(Localization::getString("UIBasics", "level"), "Level");
  ASSERT_TRUE(Localization::selectLocale(1));
  EXPECT_EQ(Localization::getString("UIBasics", "level"), "关卡");
  EXPECT_EQ(Localization::selectedLocale().code, "zh-Hans");

  // zh-Hans has no "loaded", so the English text is used. The second lookup gives the same text
  // but adds no second log line, hence the count of 1.
  EXPECT_EQ(Localization::getString("UIBasics", "loaded"), "Loaded");
  EXPECT_EQ(Localization::getString("UIBasics", "loaded"), "Loaded");
  EXPECT_EQ(log().count("no 'loaded' in table 'UIBasics' for zh-Hans; showing the English text"), 1);

  // This key is missing from English as well, so the key itself comes back, with a different
  // message that is again logged once.
  EXPECT_EQ(Localization::getString("UIBasics", "nowhere"), "nowhere");
  EXPECT_EQ(Localization::getString("UIBasics", "nowhere"), "nowhere");
  EXPECT_EQ(log().count("no 'nowhere' in table 'UIBasics' for zh-Hans; showing the key"), 1);

  ASSERT_TRUE(Localization::selectLocale("zh-Hant"));
  EXPECT_EQ(Localization::getString("UIBasics", "level"), "關卡");
  EXPECT_EQ(Localization::getString("UIBasics", "loaded"), "Loaded");
  EXPECT_EQ(log().count("no 'loaded' in table 'UIBasics' for zh-Hant"), 1);  // once per locale
}

TEST_F(LocalizationTest, LocalesKeepTheOrderOfTheListAndRefuseBadIndices) {
  writeStrings("locales", R"({"locales": [{"code": "zh-Hant"}, {"code": "en", "name": "English"}]})");
  const auto& locales = Localization::availableLocales();
  ASSERT_EQ(locales.size(), 2u);
  EXPECT_EQ(locales[0].code, "zh-Hant");
  // An entry without a name shows its code as the name.
  EXPECT_EQ(locales[0].name, "zh-Hant");
  EXPECT_EQ(locales[1].name, "English");

  // With two locales the valid indices are 0 and 1. Index 1 is chosen first so that the refused
  // calls have a selection other than the default to leave alone.
  ASSERT_TRUE(Localization::selectLocale(1));
  EXPECT_FALSE(Localization::selectLocale(2));
  EXPECT_FALSE(Localization::selectLocale(-1));
  EXPECT_FALSE(Localization::selectLocale("fr"));
  EXPECT_EQ(Localization::selectedLocaleIndex(), 1);  // a refused selection changes nothing
}

TEST_F(LocalizationTest, WithoutAUsableLocaleListTheThreeGameLocalesAreUsed) {
  // The four cases are no file at all (the empty text is not written), an empty list, an entry
  // that is not an object, and text that is not JSON.
  for (const char* text : {"", "{\"locales\": []}", "{\"locales\": [3]}", "not json"}) {
    // Earlier passes have already loaded a locale list, so both the service and the resource cache
    // are emptied to make this pass read its own text.
    Localization::reset();
    engine::Resources::clearCache();
    if (*text) writeStrings("locales", text);
    const auto& locales = Localization::availableLocales();
    ASSERT_EQ(locales.size(), 3u) << text;
    EXPECT_EQ(locales[0].code, "en");
    EXPECT_EQ(locales[1].code, "zh-Hans");
    EXPECT_EQ(locales[2].code, "zh-Hant");
  }
}

TEST_F(LocalizationTest, BrokenTablesGiveKeysAndALogLineNotACrash) {
  writeThreeLocales();
  writeStrings("Broken", "{\"en\": {\"a\": ");
  // One table mixes a number where a text belongs, a good entry, and a locale that is not an
  // object. The bad parts must not take the good entry "b" with them.
  writeStrings("Odd", R"({"en": {"a": 3, "b": "B"}, "zh-Hans": "not an object"})");
  EXPECT_EQ(Localization::getString("Broken", "a"), "a");
  EXPECT_TRUE(log().contains("must be a JSON object"));
  EXPECT_EQ(Localization::getString("Odd", "a"), "a");
  EXPECT_EQ(Localization::getString("Odd", "b"), "B");
  EXPECT_TRUE(log().contains("en.a is not a text"));
  EXPECT_EQ(Localization::getString("Missing", "x"), "x");
  EXPECT_EQ(Localization::getString("../strings/UIBasics", "x"), "x");
  EXPECT_EQ(log().count("no string table 'Missing'"), 1);
}

TEST_F(LocalizationTest, InitialisationCompletesOnALaterFrame) {
  writeThreeLocales();
  // The first call starts the initialisation and the second, in the same frame, must still say no.
  // Only after step() has moved to the next frame may the answer change.
  EXPECT_FALSE(Localization::isInitialized());
  EXPECT_FALSE(Localization::isInitialized());  // not within the frame it started in
  step();
  EXPECT_TRUE(Localization::isInitialized());
}

TEST_F(LocalizationTest, ARoutineWaitingForInitialisationResumesOnALaterFrame) {
  writeThreeLocales();
  auto* go = world().createGameObject("Language");
  auto* waiter = go->addComponent<WaitsForStrings>();
  step();  // Start runs; the routine begins to wait in frame 1
  EXPECT_EQ(waiter->resumedAtFrame, -1);
  // The routine had begun waiting in frame 1, so a resume frame greater than 1 proves both that it
  // resumed and that it did not do so in the frame where the wait began.
  step(2);
  EXPECT_GT(waiter->resumedAtFrame, 1);
  EXPECT_TRUE(Localization::isInitialized());
}

TEST_F(LocalizationTest, ListenersHearLocaleChangesOnly) {
  writeThreeLocales();
  int heard = 0;
  int id = Localization::addLocaleChangedListener([&] { ++heard; });
  Localization::selectLocale(0);  // already selected
  // Of the three selections only this one changes the locale: 0 is already current and 9 is out of
  // range. So the listener has run once.
  Localization::selectLocale(2);
  Localization::selectLocale(9);
  EXPECT_EQ(heard, 1);
  Localization::removeLocaleChangedListener(id);
  // This is a real change, from 2 to 1, so the count staying at 1 shows that the listener is gone.
  Localization::selectLocale(1);
  EXPECT_EQ(heard, 1);
}

// Every table of the game's content has every key in every locale, so no
// player ever sees a fallback.
TEST(GameStringTables, EveryTableHasEveryKeyInEveryLocale) {
  testing_support::freshTestWorld();
  engine::Resources::setRoots({GRENDIVAR_CONTENT_DIR});
  // The capture must exist before the first lookup, because a fallback message is logged only the
  // first time and would be missed later.
  engine::LogCapture log;
  const auto& locales = Localization::availableLocales();
  ASSERT_EQ(locales.size(), 3u);
  EXPECT_EQ(locales[0].code, "en");  // the stored language ids depend on this order
  EXPECT_EQ(locales[1].code, "zh-Hans");
  EXPECT_EQ(locales[2].code, "zh-Hant");

  int tables = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(GRENDIVAR_CONTENT_DIR) + "/strings")) {
    // locales.json lives in the same folder but is the list of locales, not a string table.
    if (entry.path().extension() != ".json" || entry.path().stem() == "locales") continue;
    ++tables;
    std::string table = entry.path().stem().string();
    // With exceptions turned off, a parse failure yields a discarded value, which is no object, so
    // the next line fails with the table's name.
    nlohmann::json j = nlohmann::json::parse(testing_support::readFile(entry.path().string()), nullptr, false);
    ASSERT_TRUE(j.is_object() && j.contains("en")) << table;
    // The English keys are the yardstick: a key that exists only in another locale is not looked
    // at here.
    for (const auto& [key, text] : j["en"].items()) {
      (void)text;
      for (int i = 0; i < 3; ++i) {
        Localization::selectLocale(i);
        // A key missing everywhere comes back as itself and fails here, as would a text identical
        // to its key. A key missing only in Chinese returns the English text and passes this line;
        // the log check at the end catches that one.
        EXPECT_NE(Localization::getString(table, key), key) << table << "." << key << " in " << locales[i].code;
      }
    }
  }
  // Without this an empty folder would pass, since the loop would have checked nothing.
  EXPECT_GE(tables, 1);
  Localization::selectLocale(0);
  for (const char* key : {"preparing", "scene", "level", "loaded", "waitAMoment"})
    EXPECT_NE(Localization::getString("UIBasics", key), key);
  // The streamed message is evaluated only when the check fails, and then the log holds at least
  // one line, so front() is valid.
  EXPECT_FALSE(log.contains("Localization:")) << log.lines.front().text;
  testing_support::freshTestWorld();
}

}  // namespace
