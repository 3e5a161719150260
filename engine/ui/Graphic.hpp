// The base of every drawn UI element: a colour, a material, and whether the
// element catches the pointer.
//
// For the renderer: draw the graphics of each canvas in the order
// Canvas::collectGraphics gives. For each one, populateMesh() gives
// triangles in the element's local space (see UIMesh.hpp) with their vertex
// colours already final (drawColor() times any per-vertex shading);
// mainTexture() (null: untextured, draw the vertex colours) and
// spriteToDraw()->isStandIn() (draw the visible stand-in); material() grey
// means desaturate the texture; clipRect() limits drawing to a rectangle of
// canvas world space (screen pixels); colorEffect() says how much of the
// effect colour replaces the element's own colour (see UIColorEffect.hpp).
// Text is drawn from Text::layout() instead of populateMesh().
#pragma once

#include "engine/core/Asset.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/ui/UIMesh.hpp"

namespace engine {

class Canvas;

// The colour effect that applies to a graphic: factor 0 leaves its colours
// as they are, 1 replaces their red, green and blue by `color` (alpha kept).
struct ColorEffectState {
  float factor = 0;
  Color color = Color::white();
};

class Graphic : public Component {
  GRENDIVAR_COMPONENT(Graphic)

 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // Null draws with the default material.
  const Material* material = nullptr;

  RectTransform* rectTransform() const;
  // The nearest canvas above this element (its own object included), or null.
  Canvas* canvas() const;

  // The tint a button's colour transition puts over the colour. A duration
  // above zero fades from the current tint in real time.
  void crossFadeColor(Color target, float duration);
  Color tint() const;

  // The colour the element is drawn with: color times tint.
  Color drawColor() const;
  ColorEffectState colorEffect() const;
  bool isGrey() const { return material && material->isGrey(); }

  virtual const Sprite* spriteToDraw() const { return nullptr; }
  virtual const Texture2D* mainTexture() const;
  // Default: the element's rectangle in drawColor().
  virtual void populateMesh(UIMeshData& out) const;

  // Does the element take the pointer at this screen point? It must take
  // raycasts, be active and enabled, have the point inside its rectangle and
  // inside every mask above it. eventCamera null means world = screen pixels.
  virtual bool raycast(Vector2 screenPoint, const Camera* eventCamera) const;
  // The screen point in this element's local space (false when the screen
  // ray misses the element's plane).
  bool screenToLocal(Vector2 screenPoint, const Camera* eventCamera, Vector2& local) const;
  // The intersection of the rectangles of every RectMask on this object and
  // its ancestors, in canvas world space; false when no mask clips it. An
  // empty intersection gives true with a zero-size rectangle.
  bool clipRect(Rect& out) const;

  static void declare(TypeBuilder<Graphic>& t);

 protected:
  Graphic() = default;

 private:
  Color tintFrom_ = Color::white();
  Color tintTo_ = Color::white();
  double fadeStart_ = 0;
  float fadeDuration_ = 0;
};

}  // namespace engine
