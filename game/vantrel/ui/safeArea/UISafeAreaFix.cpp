/*
 * Shifts a UI element inward from the screen edges it is aligned to, by the safe-area insets and
 * the banner offset. Start records the designed position and lays out once; Update watches for
 * changes and schedules fix(), which applies fixedPosition() and may schedule itself again through
 * jsFix.
 */
#include "game/vantrel/ui/safeArea/UISafeAreaFix.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/vantrel/ad/BannerBackGround.hpp"

GRENDIVAR_DEFINE_COMPONENT(UISafeAreaFix, engine::Behaviour)

void UISafeAreaFix::declare(engine::TypeBuilder<UISafeAreaFix>& t) {
  GRENDIVAR_FIELDS(t, alignX, alignY, oldPosition, _width, _height, _yFix, jsFix);
  t.method("fix", &UISafeAreaFix::fix);
}

void UISafeAreaFix::Start() {
  if (engine::RectTransform* rt = gameObject().rectTransform())
    oldPosition = rt->anchoredPosition3D();
  else
    engine::Log::warning("UISafeAreaFix: " + gameObject().name() + " is not a UI element");
  fix();
}

// Works from oldPosition, not the current position, so running it repeatedly does not add the
// insets up.
engine::Vector3 UISafeAreaFix::fixedPosition() const {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const engine::Rect safe = engine::Screen::safeArea();
  float x = 0, y = 0, z = 0;
  if (alignX == AlignX::Left) x += safe.x;
  // The right inset is what remains beyond the safe area: with w = 2000, safe.x = 100 and
  // safe.width = 1800 it is 100 pixels, so x becomes -100.
  if (alignX == AlignX::Right) x -= w - (safe.x + safe.width);
  if (alignY == AlignY::Top) y -= h - (safe.y + safe.height);
  if (alignY == AlignY::Bottom) y += safe.y;
  // Canvas units per screen pixel: 800 / h on a canvas scaled to a height of
  // 800, whatever the canvas's own scale is on one that fits its layout
  // into the safe area (engine/ui/CanvasScaler.hpp).
  const engine::Canvas* canvas = gameObject().getComponentInParent<engine::Canvas>();
  const float k = canvas ? 1.0f / canvas->scaleFactor() : 800.0f / h;
  y *= k;
  if (alignY == AlignY::Top) y += static_cast<float>(BannerBackGround::yFix);  // already canvas units
  return {oldPosition.x + x * k, oldPosition.y + y, oldPosition.z + z * k};
}

void UISafeAreaFix::fix() {
  if (engine::RectTransform* rt = gameObject().rectTransform()) rt->setAnchoredPosition3D(fixedPosition());
  // One change sets jsFix to 1: the first run lays out, lowers it to 0 and schedules a second run,
  // which finds 0 and stops.
  if (jsFix > 0) {
    --jsFix;
    Invoke("fix", 0.5f);
  }
}

void UISafeAreaFix::Update() {
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  if (w == _width && h == _height && BannerBackGround::yFix == _yFix) return;
  _width = w;
  _height = h;
  _yFix = BannerBackGround::yFix;
  ++jsFix;
  Invoke("fix", 0.5f);
}
