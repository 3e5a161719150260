// From world space to the pixels of a render target (SDL's convention: origin
// at the top left, y down). A world camera is orthographic: orthographicSize
// is half the target's height in world units, the camera's position is the
// centre of the target, and its rotation turns the view. A canvas's world
// space is already screen pixels with y up; only y flips.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {
class Camera;
}

namespace engine::sdl {

struct Affine2x4 {
  // target = (row0 . (x, y, z, 1), row1 . (x, y, z, 1))
  float r0[4] = {1, 0, 0, 0};
  float r1[4] = {0, 1, 0, 0};
  Vector2 apply(Vector3 p) const {
    return {r0[0] * p.x + r0[1] * p.y + r0[2] * p.z + r0[3], r1[0] * p.x + r1[1] * p.y + r1[2] * p.z + r1[3]};
  }
};

class ViewProjection {
 public:
  static ViewProjection forCamera(const Camera& camera, int targetWidth, int targetHeight);
  static ViewProjection screenPixels(int targetWidth, int targetHeight);

  Vector2 toTarget(Vector3 world) const { return view_.apply(world); }
  // The projection after an object's local-to-world matrix: local -> target.
  Affine2x4 withModel(const Matrix4x4& localToWorld) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  Affine2x4 view_;
  int width_ = 0, height_ = 0;
};

}  // namespace engine::sdl
