// The settings panel's pages: the privacy toggle, the delete-data page of the
// running OS, the consent button, the version, and the privacy links built
// from the deployment settings and opened by a click.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/ui/richtext/LinkOpener.hpp"
#include "game/vantrel/ui/settingBirthday/PrivacyLinks.hpp"
#include "game/vantrel/ui/settingBirthday/UISetting.hpp"
#include "tests/game/vantrel/ui/settingBirthday/SettingsTest.hpp"

using engine::RuntimePlatform;

namespace {

class SettingsPanelTest : public settings_test::SettingsTest {
 protected:
  // The assertion needs a function that returns void, and when it fails it leaves this helper, not
  // the calling test.
  void openSettings() {
    startSettled();
    setting().ButtonShowSetting();
    ASSERT_TRUE(shown("SettingsCanvas/uiSetting"));
  }
  // Which of the panel and its pages are up, in a fixed order.
  std::string pagesUp() {
    // Names are joined by single spaces, so panel and privacy page together would read "uiSetting
    // uiPrivacy", and nothing shown gives "". Comparing with one name therefore also proves that
    // the other three are hidden.
    std::string out;
    for (const char* p : {"uiSetting", "uiPrivacy", "uiDeleteDatasAndroid", "uiDeleteDatasiOS"})
      if (shown(std::string("SettingsCanvas/") + p)) out += std::string(out.empty() ? "" : " ") + p;
    return out;
  }
};

TEST_F(SettingsPanelTest, ThePrivacyButtonTogglesBetweenThePanelAndThePrivacyPage) {
  openSettings();
  click("SettingsCanvas/uiSetting/Panel/ButtonUIPrivacy");
  EXPECT_EQ(pagesUp(), "uiPrivacy");
  click("SettingsCanvas/uiPrivacy/Panel/Back");
  EXPECT_EQ(pagesUp(), "uiSetting");
  // From a delete-data page the privacy page replaces it.
  setting().ButtonRemoveDatas();
  // Called while a delete-data page is up, not the panel, so this checks that the operation also
  // hides that page.
  setting().ButtonUIPrivacy();
  EXPECT_EQ(pagesUp(), "uiPrivacy");
}

TEST_F(SettingsPanelTest, TheDeleteDataPageIsTheAndroidOneOnlyOnAndroid) {
  struct Case {
    RuntimePlatform os;
    const char* page;
  };
  // Only Android has a page of its own; the desktop systems share the iOS one.
  const Case cases[] = {{RuntimePlatform::Android, "uiDeleteDatasAndroid"},
                        {RuntimePlatform::IOS, "uiDeleteDatasiOS"},
                        {RuntimePlatform::Linux, "uiDeleteDatasiOS"},
                        {RuntimePlatform::Windows, "uiDeleteDatasiOS"}};
  openSettings();
  for (const Case& c : cases) {
    // The panel is already open when the platform changes, so the page has to be chosen at the
    // click, not when the panel is built or opened.
    engine::Application::setPlatform(c.os);
    click("SettingsCanvas/uiSetting/Panel/ButtonRemoveDatas");
    EXPECT_EQ(pagesUp(), c.page) << engine::runtimePlatformName(c.os);
    // The page's action button leads back to the panel. The next round relies on this, since it
    // clicks a button on that panel.
    click(std::string("SettingsCanvas/") + c.page + "/Panel/Action");
    EXPECT_EQ(pagesUp(), "uiSetting");
  }
}

// What is checked here is that no page is left showing. The second half opens the panel again from
// the title's button and leaves it by its close button, which must end in the same state.
TEST_F(SettingsPanelTest, TheConsentButtonAsksTheAdLayerAndClosesThePanel) {
  openSettings();
  click("SettingsCanvas/uiSetting/Panel/ButtonUserConsentPolicy");
  EXPECT_EQ(pagesUp(), "");
  click("TitleCanvas/SettingButton");
  click("SettingsCanvas/uiSetting/Panel/Close");
  EXPECT_EQ(pagesUp(), "") << "the close button";
}

TEST_F(SettingsPanelTest, ThePanelShowsTheVersion) {
  openSettings();
  EXPECT_EQ(find("SettingsCanvas/uiSetting/Panel/Version")->getComponent<engine::Text>()->text, GameData::version);
}

TEST_F(SettingsPanelTest, TheSevenLinkLinesComeFromTheDeploymentSettingsInOrder) {
  start();
  UISetting& s = setting();
  // The loop below indexes seven entries, so a list of another length has to stop the test here.
  ASSERT_EQ(s.listTextLink.size(), 7u);
  const char* paths[] = {"/privacy/",           "/technologies/partner-sites/", "/support/privacy/",
                         "/terms/crash-reporting/", "/legal/",                   "/legal/privacy-policy/",
                         "/app-privacy-policy.html"};
  for (size_t i = 0; i < 7; ++i) {
    const std::string& url = s.privacyLinks[i];
    // A backward search starting at position 0 can only match at the very start, so a result of 0
    // means the address begins with the scheme. The first six links use https and the last one
    // http.
    EXPECT_EQ(url.rfind(i < 6 ? "https://" : "http://", 0), 0u) << url;
    // Compares as many characters from the end of the address as the path has: for "/legal/" these
    // are the last 7.
    EXPECT_EQ(url.substr(url.size() - std::string(paths[i]).size()), paths[i]);
    EXPECT_NE(url.find(".example.org/"), std::string::npos) << "placeholder hosts only: " << url;
    engine::Text* line = s.listTextLink[i].get();
    ASSERT_NE(line, nullptr);
    // The address is both the link's id and its visible text, so the line must parse into exactly
    // one link whose id is the address, with no markup left in it.
    EXPECT_EQ(line->text, "<link=\"" + url + "\">" + url + "</link>");
    EXPECT_TRUE(line->gameObject().activeSelf());
    ASSERT_EQ(line->links().size(), 1u);
    EXPECT_EQ(line->links()[0].id, url);
  }
  // One second in, the lines sit flat (z = 0) again.
  auto* rect = s.listTextLink[0]->gameObject().getComponent<engine::RectTransform>();
  // Pushes the line out of its plane by hand, so that the later 0 proves the depth was written
  // again and hadn't just stayed at its first value.
  rect->setAnchoredPosition3D({rect->anchoredPosition().x, rect->anchoredPosition().y, 5});
  // 1.1 seconds are 66 frames, a little past the one-second mark.
  step(frames(1.1f));
  EXPECT_EQ(rect->anchoredPosition3D().z, 0);
}

TEST_F(SettingsPanelTest, AClickOnALinkOpensItAndAClickBesideItDoesNothing) {
  std::vector<std::string> opened;
  // Replaces the system's opener with one that only records the address and reports success, so no
  // browser starts. It holds a reference to the list above, which must outlive every click.
  engine::Application::setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  openSettings();
  setting().ButtonUIPrivacy();
  step(2);
  engine::Text* line = setting().listTextLink[2].get();
  ASSERT_NE(line, nullptr);
  auto* rect = line->gameObject().getComponent<engine::RectTransform>();
  const engine::Vector3 centre = line->gameObject().transform().position();
  const float halfWidth = rect->rect().width / 2;
  LinkOpener* opener = line->getComponent<LinkOpener>();
  ASSERT_NE(opener, nullptr);
  // Near the left end: on the text (left aligned); near the right end: past it.
  EXPECT_EQ(opener->linkAt({centre.x - halfWidth + 40, centre.y}), setting().privacyLinks[2]);
  // The line's rectangle is wider than its text, so a point inside the rectangle but past the text
  // must give no link.
  EXPECT_EQ(opener->linkAt({centre.x + halfWidth - 5, centre.y}), "");

  engine::PointerEventData on;
  on.position = {centre.x - halfWidth + 40, centre.y};
  opener->OnPointerClick(on);
  engine::PointerEventData beside;
  beside.position = {centre.x + halfWidth - 5, centre.y};
  opener->OnPointerClick(beside);
  // Exactly one entry shows both that the first click opened its link and that the second added
  // nothing.
  EXPECT_EQ(opened, std::vector<std::string>{setting().privacyLinks[2]});
}

TEST_F(SettingsPanelTest, HostsThatAreMissingOrNotPlainHostNamesDropTheirLink) {
  // Six hosts that stay valid in each case, so only the seventh can change the number of links.
  const std::string good = R"("adNetworkPrivacy": "a.example.org", "adNetworkPartnerSites": "a.example.org",
      "appPlatformPrivacy": "b.example.org", "appPlatformCrashTerms": "b.example.org", "engineLegal": "c.example.org",
      "enginePrivacy": "c.example.org")";
  struct Case {
    const char* ownHost;  // the seventh host as JSON, or null for none
    size_t links;
  };
  // Only a bare host name passes. A path, a user part, a port, a leading hyphen, an empty text or
  // a value that isn't text costs that one link and leaves the other six.
  const Case cases[] = {{"\"games.example.org\"", 7},
                        {nullptr, 6},
                        {"\"\"", 6},
                        {"\"evil.example/redirect?to=\"", 6},
                        {"\"user@games.example.org\"", 6},
                        {"\"games.example.org:8080\"", 6},
                        {"\"-games.example.org\"", 6},
                        {"42", 6}};
  for (const Case& c : cases) {
    log().lines.clear();
    // The host is pasted in as raw JSON, quotes included, which is how 42 arrives as a number. A
    // null pointer leaves the key out altogether.
    std::string json = "{\"hosts\": {" + good + (c.ownHost ? std::string(", \"ownAppPrivacy\": ") + c.ownHost : "") + "}}";
    std::vector<std::string> urls = PrivacyLinks::urlsFrom(json, "test");
    EXPECT_EQ(urls.size(), c.links) << json;
    // A dropped link is logged once under its key, and a full set doesn't mention the key at all.
    EXPECT_EQ(log().count("ownAppPrivacy"), c.links == 7 ? 0 : 1) << json;
  }
  // Here the document itself is unusable, not one host: no links come back, and a single line is
  // logged instead of one per host.
  for (const char* broken : {"", "[]", "{\"hosts\": 3}", "{not json"}) {
    log().lines.clear();
    EXPECT_TRUE(PrivacyLinks::urlsFrom(broken, "test").empty()) << broken;
    EXPECT_EQ(log().count("PrivacyLinks"), 1) << broken;
  }
}

}  // namespace
