// The between-scenes interstitial step of the flow (steps L4-L5 of the
// loading routine), against a stand-in ad layer: which finished scene
// changes show an ad, how the counter moves, and what the curtain says.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/vantrel/core/AdLayer.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "tests/game/vantrel/core/FlowFixture.hpp"

namespace spine_test {
namespace {

class InterstitialStepTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    AdLayerOps ads;
    ads.isFullBannerLoaded = [this] { return loaded; };
    ads.ShowFullBanner = [this] { ++shown; };
    AdLayer::install(ads);
  }
  // One finished scene change, alternating between two stand-in scenes;
  // true when it showed an ad.
  bool change(bool askForAd) {
    if (askForAd) GameData::isShowFullAD = true;
    const int before = shown;
    gm->LoadScene(activeScene() == "SelectLevel" ? "Main" : "SelectLevel");
    finishChange();
    return shown > before;
  }
  bool loaded = true;
  int shown = 0;
};

TEST_F(InterstitialStepTest, AlwaysLoadedAndAskedForAdsShowAtTheFirstSecondThenEveryFourthChange) {
  std::vector<int> showedAt;
  std::vector<int> counter;
  for (int n = 1; n <= 16; ++n) {
    if (change(true)) showedAt.push_back(n);
    counter.push_back(GameManager::jsFullAD);
  }
  EXPECT_EQ(showedAt, (std::vector<int>{1, 2, 4, 8, 12, 16}));
  // From the second change on the counter is the number of the change.
  for (int n = 2; n <= 16; ++n) EXPECT_EQ(counter[n - 1], n) << "change " << n;
  EXPECT_EQ(counter[0], 1);
}

TEST_F(InterstitialStepTest, TheCounterMovesWithoutARequestAndAPendingRequestWaitsForItsTurn) {
  ASSERT_TRUE(change(true));
  ASSERT_TRUE(change(true));
  EXPECT_FALSE(change(false));  // 3: no request, but an ad is loaded
  EXPECT_EQ(GameManager::jsFullAD, 3);
  loaded = false;
  EXPECT_FALSE(change(true));  // no ad: the counter stands and the request stays
  EXPECT_EQ(GameManager::jsFullAD, 3);
  EXPECT_TRUE(GameData::isShowFullAD);
  loaded = true;
  EXPECT_TRUE(change(false));  // 4: the earlier request is honoured
  EXPECT_FALSE(GameData::isShowFullAD);
  EXPECT_EQ(GameManager::jsFullAD, 4);
}

TEST_F(InterstitialStepTest, BeforeTheFirstTwoAdsOnlyAskedChangesCount) {
  EXPECT_FALSE(change(false));
  EXPECT_FALSE(change(false));
  EXPECT_EQ(GameManager::jsFullAD, 0);
  EXPECT_TRUE(change(true));
  EXPECT_EQ(GameManager::jsFullAD, 1);
}

TEST_F(InterstitialStepTest, PlayAgainAsksForNoAdButAnEarlierRequestIsHonouredAtItsEnd) {
  gm->LoadScene("SelectLevel");
  finishChange();
  GameManager::ButtonPlayAgain();
  finishChange();
  EXPECT_EQ(shown, 0);
  GameData::isShowFullAD = true;  // asked for by a screen earlier
  GameManager::ButtonPlayAgain();
  finishChange();
  EXPECT_EQ(shown, 1);
}

TEST_F(InterstitialStepTest, WithNoAdLoadedTheCurtainGoesStraightToPreparing) {
  loaded = false;
  GameData::isShowFullAD = true;
  std::vector<std::string> texts;
  gm->LoadScene("SelectLevel");
  stepUntil([&] {
    if (texts.empty() || texts.back() != curtain->loadinfo) texts.push_back(curtain->loadinfo);
    return idle();
  });
  for (const std::string& t : texts) EXPECT_EQ(t.find("Just a moment"), std::string::npos) << t;
  EXPECT_EQ(texts.back(), "Preparing...");
  EXPECT_EQ(shown, 0);
}

TEST_F(InterstitialStepTest, TheDebugPanelsAdButtonsEachCallTheirAdLayerOperation) {
  std::vector<std::string> calls;
  AdLayerOps ads;
  ads.InitAdmob = [&] { calls.push_back("InitAdmob"); };
  ads.InitFullBanner = [&] { calls.push_back("InitFullBanner"); };
  ads.ShowFullBanner = [&] { calls.push_back("ShowFullBanner"); };
  ads.InitUmpManager = [&] { calls.push_back("InitUmpManager"); };
  ads.RestAndInitUmpManagerShowToast = [&] { calls.push_back("RestAndInitUmpManagerShowToast"); };
  ads.OpenAdInspector = [&] { calls.push_back("OpenAdInspector"); };
  AdLayer::install(ads);  // the fixture puts the kit's back
  const std::vector<std::pair<std::string, std::string>> buttons{
      {"ButtonInitUmp", "InitUmpManager"},         {"ButtonUmpRest", "RestAndInitUmpManagerShowToast"},
      {"ButtonInitAdmob", "InitAdmob"},            {"ButtonInitFullBanner", "InitFullBanner"},
      {"ButtonShowFullBanner", "ShowFullBanner"},  {"ButtonOpenAdInspector", "OpenAdInspector"},
      {"ButtonInitRewardBanner", ""},              {"ButtonShowRewardBanner", ""},
      {"ButtonInitRewardFull", ""},                {"ButtonShowRewardFull", ""}};
  GameDebug* panel = world().createGameObject("GameDebug")->addComponent<GameDebug>();
  for (const auto& [button, op] : buttons) {
    calls.clear();
    const engine::MethodInfo* m = GameDebug::staticType().findMethod(button);
    ASSERT_NE(m, nullptr) << button;
    m->invoke(*panel);
    EXPECT_EQ(calls, op.empty() ? std::vector<std::string>{} : std::vector<std::string>{op}) << button;
  }
}

}  // namespace
}  // namespace spine_test
