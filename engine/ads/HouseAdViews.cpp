/*
 * Shows a house creative as a banner or as a full-screen card. present stores a copy of the
 * creative, whose texts are keys and not words, so Update can word the view again when the
 * language changes; the banner also lays itself out again when the screen size changes. Presses go
 * out through the callbacks, and the views neither hide nor destroy themselves.
 */
#include "engine/ads/HouseAdViews.hpp"

#include <algorithm>

#include "engine/core/Asset.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine::ads {

GRENDIVAR_DEFINE_COMPONENT(HouseBanner, Component)
GRENDIVAR_DEFINE_COMPONENT(HouseFullScreen, Component)

namespace {
// An empty key gives an empty text without a lookup, so a creative may leave a line out.
std::string text(const std::string& key) { return key.empty() ? std::string() : Localization::getString(kAdTable, key); }

void setText(const Ref<Text>& t, const std::string& value) {
  if (Text* tx = t.get()) tx->text = value;
}

void setSprite(const Ref<Image>& image, const std::string& path) {
  // An empty path clears the sprite, so the picture of an earlier creative does not linger.
  if (Image* im = image.get()) im->sprite = path.empty() ? nullptr : Sprite::loadForContent(path);
}
}  // namespace

// --- the banner ----------------------------------------------------------------

void HouseBanner::declare(TypeBuilder<HouseBanner>& t) {
  GRENDIVAR_FIELDS(t, frame, icon, headline, body, badge);
  t.method("Click", &HouseBanner::Click);
}

void HouseBanner::present(const HouseCreative& creative, bool testAd, AdSize size, AdPosition position) {
  creative_ = creative;
  testAd_ = testAd;
  size_ = size;
  position_ = position;
  setSprite(icon, creative.icon);
  screenW_ = screenH_ = locale_ = -1;  // lay out and word it again
  // Run at once and not left to the next frame, so pixelWidth and pixelHeight are up to date when
  // present returns.
  Update();
}

void HouseBanner::Click() {
  if (clicked) clicked();
}

void HouseBanner::Update() {
  if (Screen::width() != screenW_ || Screen::height() != screenH_) layout();
  if (Localization::selectedLocaleIndex() != locale_) refreshTexts();
}

void HouseBanner::layout() {
  screenW_ = Screen::width();
  screenH_ = Screen::height();
  // Comes before the frame check, so the pixel size is known even when the template has no frame.
  bannerPixelSize(size_, screenW_, screenH_, width_, height_);
  GameObject* f = frame.get();
  RectTransform* rt = f ? f->rectTransform() : nullptr;
  if (!rt) return;
  // Vertical anchors run from 0 at the bottom to 1 at the top. With the pivot on the same edge, a
  // zero offset sets the banner flush against it, centred and reaching inwards.
  const float edge = position_ == AdPosition::Top ? 1.0f : 0.0f;
  rt->setAnchorMin({0.5f, edge});
  rt->setAnchorMax({0.5f, edge});
  rt->setPivot({0.5f, edge});
  rt->setAnchoredPosition({0, 0});
  rt->setSizeDelta({static_cast<float>(width_), static_cast<float>(height_)});
  // Type grows with the banner: the canvas is in screen pixels.
  if (Text* t = headline.get()) t->fontSize = std::max(8, height_ * 34 / 100);
  // Whole-number arithmetic rounds down: a banner 150 high gets a body of 25 and a badge of 27.
  // The floors count when a narrow screen has shrunk the banner: at 30 high the body would be 5
  // and is held at 7.
  if (Text* t = body.get()) t->fontSize = std::max(7, height_ * 17 / 100);
  if (Text* t = badge.get()) t->fontSize = std::max(6, height_ * 18 / 100);
}

void HouseBanner::refreshTexts() {
  // Noted here so that Update compares against the language these words were taken from.
  locale_ = Localization::selectedLocaleIndex();
  setText(headline, text(creative_.headline));
  setText(body, text(creative_.body));
  setText(badge, text(testAd_ ? "testAd" : "ad"));
}

// --- the full-screen ad ----------------------------------------------------------

void HouseFullScreen::declare(TypeBuilder<HouseFullScreen>& t) {
  GRENDIVAR_FIELDS(t, picture, headline, body, action, badge);
  t.method("Click", &HouseFullScreen::Click).method("Close", &HouseFullScreen::Close);
}

void HouseFullScreen::present(const HouseCreative& creative, bool testAd, const std::string& actionKey) {
  creative_ = creative;
  testAd_ = testAd;
  actionKey_ = actionKey;
  setSprite(picture, creative.picture);
  // Called directly because a new creative in an unchanged language would not make Update word the
  // card again.
  refreshTexts();
}

void HouseFullScreen::Click() {
  if (clicked) clicked();
}

void HouseFullScreen::Close() {
  // Reports the press and leaves the card as it is; taking it down is up to the callback.
  if (closed) closed();
}

void HouseFullScreen::Update() {
  if (Localization::selectedLocaleIndex() != locale_) refreshTexts();
}

void HouseFullScreen::refreshTexts() {
  locale_ = Localization::selectedLocaleIndex();
  setText(headline, text(creative_.headline));
  setText(body, text(creative_.body));
  setText(action, text(actionKey_));
  setText(badge, text(testAd_ ? "testAd" : "ad"));
}

}  // namespace engine::ads
