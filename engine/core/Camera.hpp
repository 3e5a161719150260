// An orthographic camera. It looks along its forward axis (+z by default);
// orthographicSize is half the visible height in world units. Screen points
// are pixels with the origin at the bottom left; a screen point's z is the
// distance in front of the camera.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;
};

class Camera : public Component {
  GRENDIVAR_COMPONENT(Camera)

 public:
  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  bool clearColor = true;  // false: draw over what earlier cameras drew
  float depth = 0;         // cameras draw in increasing depth
  LayerMask cullingMask{0xFFFFFFFFu};
  // The world camera draws sprites; a UI camera only gives canvases their frame.
  bool drawsSprites = true;

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();

  Vector3 worldToScreenPoint(Vector3 world) const;
  Vector3 screenToWorldPoint(Vector3 screen) const;
  Ray screenPointToRay(Vector2 screen) const;
  float pixelWidth() const;
  float pixelHeight() const;
  // World units per screen pixel.
  float unitsPerPixel() const;

  static void declare(TypeBuilder<Camera>& t);
};

}  // namespace engine
