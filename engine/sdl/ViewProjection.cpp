/*
 * Builds the two-row affine matrix that takes world points to target pixels, for an orthographic
 * camera or for a canvas already in pixels. An object's own matrix can then be folded in, so its
 * vertices go from local space to the target in one step.
 */
#include "engine/sdl/ViewProjection.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Transform.hpp"

namespace engine::sdl {

ViewProjection ViewProjection::forCamera(const Camera& camera, int w, int h) {
  ViewProjection v;
  v.width_ = w;
  v.height_ = h;
  const Transform& t = camera.transform();
  float halfHeight = camera.orthographicSize > 1e-6f ? camera.orthographicSize : 1e-6f;
  // A target 640 high with orthographicSize 5 gives 64 pixels per unit.
  float k = static_cast<float>(h) * 0.5f / halfHeight;  // pixels per world unit
  Quaternion inv = t.rotation().inverse();
  Vector3 ax = inv * Vector3{1, 0, 0}, ay = inv * Vector3{0, 1, 0}, az = inv * Vector3{0, 0, 1};
  Vector3 pos = t.position();
  // local = inv * (p - pos); target.x = w/2 + k * local.x; target.y = h/2 - k * local.y
  float lx[3] = {ax.x, ay.x, az.x};  // row 0 of the inverse rotation
  float ly[3] = {ax.y, ay.y, az.y};  // row 1
  for (int i = 0; i < 3; ++i) {
    v.view_.r0[i] = k * lx[i];
    v.view_.r1[i] = -k * ly[i];
  }
  // Folds the camera's position into the offset, so a point at that position lands on the centre,
  // (w/2, h/2).
  v.view_.r0[3] = w * 0.5f - k * (lx[0] * pos.x + lx[1] * pos.y + lx[2] * pos.z);
  v.view_.r1[3] = h * 0.5f + k * (ly[0] * pos.x + ly[1] * pos.y + ly[2] * pos.z);
  return v;
}

ViewProjection ViewProjection::screenPixels(int w, int h) {
  ViewProjection v;
  v.width_ = w;
  v.height_ = h;
  v.view_.r0[0] = 1;
  v.view_.r1[1] = -1;
  // World y = 0 maps to h, the bottom edge, and y = h to 0.
  v.view_.r1[3] = static_cast<float>(h);
  return v;
}

Affine2x4 ViewProjection::withModel(const Matrix4x4& m) const {
  Affine2x4 out;
  // Columns 0 to 2 carry directions; only column 3, the origin, also takes the view's offset,
  // added after the loop. The model's bottom row is not read, so it must be affine.
  for (int c = 0; c < 4; ++c) {
    out.r0[c] = view_.r0[0] * m.at(0, c) + view_.r0[1] * m.at(1, c) + view_.r0[2] * m.at(2, c);
    out.r1[c] = view_.r1[0] * m.at(0, c) + view_.r1[1] * m.at(1, c) + view_.r1[2] * m.at(2, c);
  }
  out.r0[3] += view_.r0[3];
  out.r1[3] += view_.r1[3];
  return out;
}

}  // namespace engine::sdl
