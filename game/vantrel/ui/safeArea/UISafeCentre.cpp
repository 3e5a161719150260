/*
 * Moves a UI element by the offset between the centre of the screen and the centre of the safe
 * area. Start stores the designed position and then calls Update, which repositions the element
 * when the screen size or safe area differs from the last one seen.
 */
#include "game/vantrel/ui/safeArea/UISafeCentre.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"

GRENDIVAR_DEFINE_COMPONENT(UISafeCentre, engine::Behaviour)

void UISafeCentre::declare(engine::TypeBuilder<UISafeCentre>& t) { GRENDIVAR_FIELDS(t, designed); }

void UISafeCentre::Start() {
  if (engine::RectTransform* rt = gameObject().rectTransform())
    designed = rt->anchoredPosition();
  else
    engine::Log::warning("UISafeCentre: " + gameObject().name() + " is not a UI element");
  Update();
}

engine::Vector2 UISafeCentre::centredPosition() const {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const engine::Rect safe = engine::Screen::safeArea();
  // Without a usable safe area the element stays as designed; the height test also protects the
  // 800 / h fallback from dividing by zero.
  if (safe.width <= 0 || safe.height <= 0 || h <= 0) return designed;
  // Screen pixels into canvas units, as UISafeAreaFix converts them.
  const engine::Canvas* canvas = gameObject().getComponentInParent<engine::Canvas>();
  const float k = canvas ? 1.0f / canvas->scaleFactor() : 800.0f / h;
  // With w = 2000, safe.x = 100 and safe.width = 1900, the x offset is 100 + 950 - 1000 = 50
  // pixels, then scaled by k. Equal insets on both sides cancel out.
  return {designed.x + (safe.x + safe.width / 2 - w / 2) * k, designed.y + (safe.y + safe.height / 2 - h / 2) * k};
}

void UISafeCentre::Update() {
  const engine::Rect safe = engine::Screen::safeArea();
  const int w = engine::Screen::width(), h = engine::Screen::height();
  if (w == width_ && h == height_ && safe.x == seen_.x && safe.y == seen_.y && safe.width == seen_.width &&
      safe.height == seen_.height)
    return;
  width_ = w;
  height_ = h;
  seen_ = safe;
  if (engine::RectTransform* rt = gameObject().rectTransform()) rt->setAnchoredPosition(centredPosition());
}
