// How the physics world sees a transform: its projection on the xy plane.
// A body's pose is a position and an angle; a turn of 180 degrees about y (the
// way the game faces a sprite left) shows as a mirror, which bodies cannot
// hold, so it goes into the shapes instead (their x is negated).
#pragma once

#include <cmath>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace engine::physics_detail {

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 of(const Transform& t) {
    if (!t.parent()) {
      // A root object: straight from its local values, which is most of the
      // bodies in a level and saves building the 4x4 matrix every step.
      Quaternion q = t.localRotation();
      Vector3 s = t.localScale();
      Vector3 p = t.localPosition();
      return {(1 - 2 * (q.y * q.y + q.z * q.z)) * s.x, 2 * (q.x * q.y + q.w * q.z) * s.x,
              2 * (q.x * q.y - q.w * q.z) * s.y, (1 - 2 * (q.x * q.x + q.z * q.z)) * s.y, p.x, p.y};
    }
    const Matrix4x4& m = t.localToWorldMatrix();
    return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]};
  }
  static Affine2 frame(Vector2 position, float angle) {
    float cs = std::cos(angle), sn = std::sin(angle);
    return {cs, sn, -sn, cs, position.x, position.y};
  }
  Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const {  // o first, then this
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    float i = 1.0f / det;
    Affine2 r{d * i, -b * i, -c * i, a * i, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  void store(float key[6]) const {
    key[0] = a; key[1] = b; key[2] = c; key[3] = d; key[4] = tx; key[5] = ty;
  }
  bool matches(const float key[6]) const {
    return key[0] == a && key[1] == b && key[2] == c && key[3] == d && key[4] == tx && key[5] == ty;
  }
};

struct Pose2 {
  Vector2 position;
  float angle = 0;  // radians
  Vector2 scale{1, 1};
  bool mirror = false;
};

// The pose (rotation and translation), the scale along the object's own axes
// and whether its x axis is mirrored. Shear, if any, is dropped.
inline Pose2 decompose(const Affine2& m) {
  Pose2 p;
  p.position = {m.tx, m.ty};
  p.mirror = (m.a * m.d - m.b * m.c) < 0;
  float ax = p.mirror ? -m.a : m.a, bx = p.mirror ? -m.b : m.b;
  p.angle = std::atan2(bx, ax);
  p.scale = {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
  return p;
}

}  // namespace engine::physics_detail
