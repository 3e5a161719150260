/*
 * The layout parts that adapt to the screen are tested here: the band behind the banner, the fix
 * that moves an element out of the safe-area margins, and the one that centres a panel in the safe
 * area. The band publishes its offset in the static BannerBackGround::yFix, which the safe-area
 * fix adds for elements aligned to the top. Tests set the screen size and insets before building
 * objects, then step frames. The band and the safe-area fix answer a later change with delayed
 * re-fixes, while the centring follows on the next step.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/RectTransform.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "game/vantrel/ad/BannerBackGround.hpp"
#include "game/vantrel/ui/safeArea/UISafeAreaFix.hpp"
#include "game/vantrel/ui/safeArea/UISafeCentre.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

using engine::GameObject;
using engine::SafeAreaInsets;
using engine::Screen;
using engine::Vector3;

struct DepthCase {
  int height;
  int depth;
};
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.height << " px"; }

// bandDepth is called as a static function on a height alone, so this suite needs no world and
// skips the KitTest fixture.
class BannerDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(BannerDepth, IsFifteenPercentOfAShortScreenAndAtMost155) {
  EXPECT_EQ(BannerBackGround::bandDepth(GetParam().height), GetParam().depth);
}

// The result is cut down, not rounded: 15 percent of 1033 is 154.95 and gives 154, while 1034
// gives 155.1 and so 155. At 2400 the share would be 360 and the cap of 155 holds. A height of 1
// gives 0.
INSTANTIATE_TEST_SUITE_P(Heights, BannerDepth,
                         ::testing::Values(DepthCase{1000, 150}, DepthCase{2400, 155}, DepthCase{800, 120},
                                           DepthCase{1033, 154}, DepthCase{1034, 155}, DepthCase{1, 0}));

class AdaptTest : public kit_test::KitTest {
 protected:
  // A stand-in for a screen canvas: a root rectangle as large as the screen,
  // centred on it, so world units are screen pixels.
  GameObject* screenCanvas() {
    // The screen size is read once, so Screen::setSize has to come first, and a test that resizes
    // later must resize this rectangle too.
    GameObject* canvas = object("Canvas", nullptr, true);
    auto* rt = canvas->rectTransform();
    rt->setSizeDelta({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    rt->setPosition({Screen::width() / 2.0f, Screen::height() / 2.0f, 0});
    return canvas;
  }
  // With anchors and pivot at the top centre, the anchored y is the distance from the canvas's top
  // edge to the band's top, negative downwards. The call also sets the banner member, which the
  // tests read.
  GameObject* band(GameObject* canvas) {
    GameObject* go = object("Band", &canvas->transform(), true);
    go->rectTransform()->setAnchorMin({0.5f, 1});
    go->rectTransform()->setAnchorMax({0.5f, 1});
    go->rectTransform()->setPivot({0.5f, 1});
    banner = go->addComponent<BannerBackGround>();
    return go;
  }
  BannerBackGround* banner = nullptr;
};

TEST_F(AdaptTest, TheBandSitsUnderTheTopEdgeAndPublishesItsOffset) {
  Screen::setSize(1800, 1000);
  GameObject* go = band(screenCanvas());
  step();
  // 15 percent of 1000 is 150, so the top of the band lies at 1000 - 150 = 850, and 900 is the
  // middle of the width.
  EXPECT_EQ(go->transform().position(), (Vector3{900, 850, 0}));
  // The published offset is 100 minus the depth: -50 here, and -55 once the depth has reached its
  // cap of 155.
  EXPECT_EQ(BannerBackGround::yFix, 100 - 150);
  EXPECT_EQ(banner->_width, 1800);
  EXPECT_EQ(banner->_height, 1000);
}

TEST_F(AdaptTest, ASizeChangeLaysTheBandOutAgainAtHalfASecondAndAtOneSecond) {
  Screen::setSize(1800, 1000);
  GameObject* canvas = screenCanvas();
  GameObject* go = band(canvas);
  step();
  Screen::setSize(4800, 2400);
  canvas->rectTransform()->setSizeDelta({4800, 2400});
  canvas->rectTransform()->setPosition({2400, 1200, 0});
  // This frame only notices the new size and schedules the fixes; position and offset must still
  // be the old ones.
  step(1, 0.1f);
  EXPECT_EQ(banner->jsFix, 1);
  EXPECT_EQ(go->rectTransform()->anchoredPosition().y, -150);  // still the old depth
  EXPECT_EQ(BannerBackGround::yFix, -50);
  step(5, 0.1f);                                  // 0.6 s after the change
  // The new depth is capped at 155, which puts the band at 2400 - 155 = 2245.
  EXPECT_EQ(go->transform().position(), (Vector3{2400, 2245, 0}));
  EXPECT_EQ(BannerBackGround::yFix, -55);
  // Zero does not mean finished: one more fix is still to come, as the next step shows.
  EXPECT_EQ(banner->jsFix, 0);

  go->transform().setPosition({0, 0, 0});  // knocked out of place: the second fix puts it back
  step(5, 0.1f);
  EXPECT_EQ(go->transform().position(), (Vector3{2400, 2245, 0}));
  go->transform().setPosition({0, 0, 0});  // and there is no third
  step(10, 0.1f);
  EXPECT_EQ(go->transform().position(), (Vector3{0, 0, 0}));
}

struct SafeCase {
  const char* label;
  int width, height;
  // In the order left, right, top, bottom, in screen pixels.
  SafeAreaInsets insets;
  AlignX x;
  AlignY y;
  int bannerYFix;
  Vector3 expected;  // anchored position of an element designed at (10, -20, 0)
};
void PrintTo(const SafeCase& c, std::ostream* os) { *os << c.label; }

class SafeAreaCases : public AdaptTest, public ::testing::WithParamInterface<SafeCase> {};

// The expected shift is the margin on the aligned side, converted to canvas units by 800 / height.
// Top alignment adds yFix to that, and a side set to None or Center does not move.
TEST_P(SafeAreaCases, MovesTheElementOutOfTheMarginsItHugs) {
  const SafeCase& c = GetParam();
  Screen::setSize(c.width, c.height);
  Screen::setSimulatedInsets(c.insets);
  // The offset is static, so it can be set directly and the scene needs no band.
  BannerBackGround::yFix = c.bannerYFix;
  GameObject* go = object("Element", nullptr, true);
  // The designed position has to be in place before the first step, because the shift is added to
  // it.
  go->rectTransform()->setAnchoredPosition3D({10, -20, 0});
  auto* fixer = go->addComponent<UISafeAreaFix>();
  fixer->alignX = c.x;
  fixer->alignY = c.y;
  step();
  Vector3 p = go->rectTransform()->anchoredPosition3D();
  EXPECT_NEAR(p.x, c.expected.x, 1e-3);
  EXPECT_NEAR(p.y, c.expected.y, 1e-3);
  EXPECT_NEAR(p.z, c.expected.z, 1e-3);
}

// At 1200 pixels high a pixel is two thirds of a unit: 66 become 44, 60 become 40 and 30 become
// 20. So "bottomRight" ends at 10 - 40 = -30 and -20 + 20 = 0. "bottomBar" has a yFix of -55 that
// must not show in the result, as only top alignment uses it.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaCases,
    ::testing::Values(
        // A 90-pixel notch on an 1800-pixel-high screen is 40 canvas units, plus the band's offset.
        SafeCase{"topNotch", 3600, 1800, {0, 0, 90, 0}, AlignX::None, AlignY::Top, -55, {10, -20 - 40 - 55, 0}},
        SafeCase{"topNoBanner", 3600, 1800, {0, 0, 90, 0}, AlignX::None, AlignY::Top, 0, {10, -60, 0}},
        SafeCase{"leftNoCutOut", 1600, 800, {0, 0, 0, 0}, AlignX::Left, AlignY::None, -55, {10, -20, 0}},
        SafeCase{"leftCorner", 2400, 1200, {66, 0, 0, 0}, AlignX::Left, AlignY::None, 0, {10 + 44, -20, 0}},
        SafeCase{"rightCorner", 2400, 1200, {0, 60, 0, 0}, AlignX::Right, AlignY::None, 0, {10 - 40, -20, 0}},
        SafeCase{"bottomBar", 2400, 1200, {0, 0, 0, 30}, AlignX::None, AlignY::Bottom, -55, {10, -20 + 20, 0}},
        SafeCase{"bottomRight", 2400, 1200, {0, 60, 0, 30}, AlignX::Right, AlignY::Bottom, 0, {-30, 0, 0}},
        // Centred elements and the other edges' margins change nothing.
        SafeCase{"centre", 2400, 1200, {66, 60, 90, 30}, AlignX::Center, AlignY::Center, -55, {10, -20, 0}},
        SafeCase{"leftIgnoresRight", 2400, 1200, {0, 60, 90, 0}, AlignX::Left, AlignY::Bottom, 0, {10, -20, 0}}));

// Follows one top-aligned element through a notch, a band and a turn. The 90-pixel notch at 1800
// high gives -40, the band brings it to -40 - 55 = -95, and without the notch only -55 remains.
TEST_F(AdaptTest, TheSafeAreaFixFollowsTheScreenAndTheBanner) {
  Screen::setSize(3600, 1800);
  Screen::setSimulatedInsets({0, 0, 90, 0});
  GameObject* go = object("Element", nullptr, true);
  auto* fixer = go->addComponent<UISafeAreaFix>();
  fixer->alignY = AlignY::Top;
  step(1, 0.1f);
  EXPECT_NEAR(go->rectTransform()->anchoredPosition().y, -40, 1e-3);
  EXPECT_EQ(fixer->jsFix, 1);  // the first frame always owes two re-fixes

  BannerBackGround::yFix = -55;  // the band appears
  step(1, 0.1f);
  // The new offset is noted at once but applied only when the delay has run out.
  EXPECT_EQ(fixer->_yFix, -55);
  EXPECT_NEAR(go->rectTransform()->anchoredPosition().y, -40, 1e-3);  // not before 0.5 s
  step(5, 0.1f);
  EXPECT_NEAR(go->rectTransform()->anchoredPosition().y, -95, 1e-3);

  Screen::setSimulatedInsets({0, 0, 0, 0});  // turned the phone: the notch went to a side
  Screen::setSize(3600, 1600);
  step(6, 0.1f);
  EXPECT_NEAR(go->rectTransform()->anchoredPosition().y, -55, 1e-3);
  // Two more seconds let the remaining re-fix run out, so none is owed at the end.
  step(20, 0.1f);
  EXPECT_EQ(fixer->jsFix, 0);
}

struct CentreCase {
  const char* label;
  int width, height;
  SafeAreaInsets insets;
  engine::Vector2 expected;  // anchored position of an element designed at (10, -40), in units of 800 / height
};
void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.label; }

class SafeCentreCases : public AdaptTest, public ::testing::WithParamInterface<CentreCase> {};

// The shift is half the difference between opposite margins, scaled by 800 / height: left minus
// right for x, bottom minus top for y.
TEST_P(SafeCentreCases, SitsInTheMiddleOfTheSafeArea) {
  const CentreCase& c = GetParam();
  Screen::setSize(c.width, c.height);
  Screen::setSimulatedInsets(c.insets);
  GameObject* go = object("Panel", nullptr, true);
  go->rectTransform()->setAnchoredPosition({10, -40});
  go->addComponent<UISafeCentre>();
  step();
  EXPECT_NEAR(go->rectTransform()->anchoredPosition().x, c.expected.x, 1e-3);
  EXPECT_NEAR(go->rectTransform()->anchoredPosition().y, c.expected.y, 1e-3);
}

// Equal margins cancel out, so "equalSides" stays where it was designed. In "leftNotchBottomBar" x
// moves by (90 - 40) / 2 = 25 and y by 30 / 2 = 15.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeCentreCases,
    ::testing::Values(
        CentreCase{"noInsets", 1600, 800, {0, 0, 0, 0}, {10, -40}},
        CentreCase{"equalSides", 1600, 800, {50, 50, 30, 30}, {10, -40}},
        // 1600 x 800: one pixel is one unit. A notch at the left moves it right by half its width.
        CentreCase{"leftNotchBottomBar", 1600, 800, {90, 40, 0, 30}, {10 + 25, -40 + 15}},
        CentreCase{"topNotch", 1600, 800, {0, 0, 60, 0}, {10, -40 - 30}},
        // 2400 pixels high: a 60-pixel bar is 20 units, half of it 10.
        CentreCase{"bigScreenBottomBar", 4800, 2400, {0, 0, 0, 60}, {10, -40 + 10}}));

// Each position is worked out from the designed one, not from the last. Were the shifts added up,
// the second step would end at 45 - 45 = 0 and not at -45. Here the insets change while the size
// stays the same, and a single step is enough.
TEST_F(AdaptTest, TheSafeCentreFollowsATurnOfThePhone) {
  Screen::setSize(1600, 800);
  Screen::setSimulatedInsets({90, 0, 0, 0});
  GameObject* go = object("Panel", nullptr, true);
  go->rectTransform()->setAnchoredPosition({0, 0});
  go->addComponent<UISafeCentre>();
  step();
  EXPECT_NEAR(go->rectTransform()->anchoredPosition().x, 45, 1e-3);
  Screen::setSimulatedInsets({0, 90, 0, 0});  // the notch went to the other side
  step();
  EXPECT_NEAR(go->rectTransform()->anchoredPosition().x, -45, 1e-3);
  Screen::setSimulatedInsets({0, 0, 0, 0});
  step();
  EXPECT_NEAR(go->rectTransform()->anchoredPosition().x, 0, 1e-3) << "back where it was designed";
}

}  // namespace
