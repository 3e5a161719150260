/*
 * Pins the band to the top of the screen and turns its resulting canvas position into the shared
 * offset yFix. Start lays it out at once; after that Update compares the screen size on each frame
 * and leaves the work to timed calls of fix.
 */
#include "game/vantrel/ad/BannerBackGround.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticReset.hpp"

GRENDIVAR_DEFINE_COMPONENT(BannerBackGround, engine::Behaviour)

int BannerBackGround::yFix;

namespace {
const engine::StaticReset resetBannerBackGround(&BannerBackGround::reset);
}  // namespace

void BannerBackGround::declare(engine::TypeBuilder<BannerBackGround>& t) {
  GRENDIVAR_FIELDS(t, _width, _height, jsFix);
  t.method("fix", &BannerBackGround::fix);
}

int BannerBackGround::bandDepth(int screenHeight) {
  // Rounded down to whole pixels: a height of 1000 gives 150, and from 1034 up the result is 155.
  int fifteenPercent = static_cast<int>(static_cast<float>(screenHeight) * 0.15f);
  return fifteenPercent < 155 ? fifteenPercent : 155;
}

void BannerBackGround::Start() {
  fix();
  _width = engine::Screen::width();
  _height = engine::Screen::height();
}

void BannerBackGround::fix() {
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  const int depth = bandDepth(h);
  transform().setPosition({static_cast<float>(w / 2), static_cast<float>(h - depth), 0});
  float anchoredY = transform().localPosition().y;
  if (engine::RectTransform* rt = gameObject().rectTransform()) anchoredY = rt->anchoredPosition().y;
  // Must be read after the move above. An anchored y of -150 gives -50.
  yFix = static_cast<int>(anchoredY + 100.0f);
  if (jsFix > 0) {
    --jsFix;
    Invoke("fix", 0.5f);
  }
}

void BannerBackGround::Update() {
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  if (w == _width && h == _height) return;
  _width = w;
  _height = h;
  // One change owes one repeat: the first timed fix takes jsFix from 1 to 0 and books another,
  // which finds 0 and stops.
  ++jsFix;
  Invoke("fix", 0.5f);
}
