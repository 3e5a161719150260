// How the offline network's house ads look on screen. Each view is a
// template under content/ads/ whose root carries one of these components;
// the network copies the template, tells the component what to show, and
// hears from it what the player did.
//
//   "ads/HouseBanner":     a screen-pixel canvas above every other canvas,
//                          with the banner at the top (or bottom) edge, in
//                          the banner's size scaled to the screen.
//   "ads/HouseFullScreen": a full-screen card above the banner, with the
//                          creative, its call to action and a close button.
//
// Texts are keys of the string table "AdNetwork", shown in the selected
// language and changed with it.
#pragma once

#include <functional>
#include <string>

#include "engine/ads/AdTypes.hpp"
#include "engine/ads/OfflineSettings.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine::ads {

// The table of the network's texts.
inline constexpr const char* kAdTable = "AdNetwork";

class HouseBanner : public Component {
  GRENDIVAR_COMPONENT(HouseBanner)

 public:
  Ref<GameObject> frame;  // the banner's rectangle
  Ref<Image> icon;
  Ref<Text> headline;
  Ref<Text> body;
  Ref<Text> badge;  // "Ad", or "Test ad" on a test device

  // Called when the player presses the banner.
  std::function<void()> clicked;

  void present(const HouseCreative& creative, bool testAd, AdSize size, AdPosition position);
  void Click();
  // The banner's rectangle in screen pixels as laid out now.
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }

  void Update() override;
  static void declare(TypeBuilder<HouseBanner>& t);

 private:
  void layout();
  void refreshTexts();

  HouseCreative creative_;
  bool testAd_ = false;
  AdSize size_;
  AdPosition position_ = AdPosition::Top;
  int screenW_ = -1, screenH_ = -1, locale_ = -1;
  int width_ = 0, height_ = 0;
};

class HouseFullScreen : public Component {
  GRENDIVAR_COMPONENT(HouseFullScreen)

 public:
  Ref<Image> picture;
  Ref<Text> headline;
  Ref<Text> body;
  Ref<Text> action;  // the call to action on its button
  Ref<Text> badge;

  std::function<void()> clicked;  // the picture or the call to action
  std::function<void()> closed;   // the close button

  // `actionKey` names the call to action ("playNow" on an interstitial,
  // "openPage" on the page a banner opens).
  void present(const HouseCreative& creative, bool testAd, const std::string& actionKey);
  void Click();
  void Close();

  void Update() override;
  static void declare(TypeBuilder<HouseFullScreen>& t);

 private:
  void refreshTexts();
  HouseCreative creative_;
  bool testAd_ = false;
  std::string actionKey_;
  int locale_ = -1;
};

}  // namespace engine::ads
