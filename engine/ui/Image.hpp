// A sprite on the canvas: drawn whole, nine-sliced, tiled, or filled up to a
// fill amount (horizontal, vertical or radial), for cool-down overlays.
#pragma once

#include "engine/ui/Graphic.hpp"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
GRENDIVAR_ENUM_NAMES(ImageType, "Simple", "Sliced", "Tiled", "Filled")

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
GRENDIVAR_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")

// fillOrigin values by fill method:
//   Horizontal: 0 left, 1 right.   Vertical: 0 bottom, 1 top.
//   Radial90:   the corner it turns about: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
//   Radial180:  the edge it turns about: 0 bottom, 1 left, 2 top, 3 right.
//   Radial360:  where the sweep starts: 0 bottom, 1 right, 2 top, 3 left.

class Image : public Graphic {
  GRENDIVAR_COMPONENT(Image)

 public:
  const Sprite* sprite = nullptr;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;  // 0..1; values outside are clamped when drawn
  bool fillClockwise = true;
  bool fillCenter = true;  // Sliced: draw the middle piece
  // Simple and Filled: fit the sprite's proportions inside the rectangle,
  // keeping the pivot point where it is.
  bool preserveAspect = false;

  // Sizes the rectangle to the sprite's pixel size (scaled by its pixels per
  // unit against the canvas's reference of 100); nothing without a sprite.
  void setNativeSize();
  // The sprite's size in canvas units, (0, 0) without a sprite.
  Vector2 nativeSize() const;
  // Where the sprite is drawn inside the rectangle (after preserveAspect).
  Rect drawingRect() const;

  const Sprite* spriteToDraw() const override { return sprite; }
  const Texture2D* mainTexture() const override;
  void populateMesh(UIMeshData& out) const override;

  static void declare(TypeBuilder<Image>& t);

 private:
  Rect spriteUv() const;
  float pixelsPerUnitScale() const;
  void addSimple(UIMeshData& out, Rect r, Color c) const;
  void addSliced(UIMeshData& out, Rect r, Color c) const;
  void addTiled(UIMeshData& out, Rect r, Color c) const;
  void addFilled(UIMeshData& out, Rect r, Color c) const;
};

}  // namespace engine
