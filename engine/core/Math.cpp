/*
 * Does the longer arithmetic behind rotations, transforms and hex colours. Angles come in as
 * degrees, become half-angle quaternions, and go out again through eulerAngles(), which undoes the
 * turn order of euler(). trs() rotates the scaled axes with a quaternion to fill a matrix, and the
 * products and the inverse read that matrix in the same column-major order. Quaternion products do
 * not renormalize, so a long chain of turns drifts from unit length unless the caller uses
 * normalized().
 */
#include "engine/core/Math.hpp"

#include <cstring>

namespace engine {

// The axis may have any length above 1e-5, as it is normalized here. A quaternion holds half the
// turn: 90 degrees about Z gives sin 45 and cos 45, so about (0, 0, 0.707, 0.707).
Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  float half = degrees * mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::euler(Vector3 d) {
  // Rotation applied Z first, then X, then Y: q = qy * qx * qz.
  Quaternion qx = angleAxis(d.x, {1, 0, 0});
  Quaternion qy = angleAxis(d.y, {0, 1, 0});
  Quaternion qz = angleAxis(d.z, {0, 0, 1});
  // In a product the right-hand turn acts first, so swapping these factors changes the rotation
  // and breaks the match with eulerAngles().
  return qy * qx * qz;
}

Quaternion Quaternion::normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  // Too short to divide by; the result is then no rotation rather than infinities or NaN.
  if (n < 1e-12f) return identity();
  return {x / n, y / n, z / n, w / n};
}

// Hamilton product: (a * b) * v equals a * (b * v), so q is applied before this one. It is not
// commutative.
Quaternion Quaternion::operator*(const Quaternion& q) const {
  return {w * q.x + x * q.w + y * q.z - z * q.y,
          w * q.y - x * q.z + y * q.w + z * q.x,
          w * q.z + x * q.y - y * q.x + z * q.w,
          w * q.w - x * q.x - y * q.y - z * q.z};
}

// Rotates without building a matrix, and needs a unit quaternion. For 90 degrees about Z and v =
// (1, 0, 0), t is (0, 1.414, 0), v + t * w is (1, 1, 0), and the last cross product adds (-1, 0,
// 0), giving (0, 1, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::cross(u, v) * 2.0f;
  return v + t * w + Vector3::cross(u, t);
}

// Brings an angle into [0, 360), so -90 becomes 270. Values within 1e-4 of either end snap to 0,
// so rounding noise around no turn does not show up as 359.99997.
static float wrap360(float deg) {
  float r = mathf::repeat(deg, 360.0f);
  if (r >= 360.0f || std::fabs(r - 360.0f) < 1e-4f) r = 0.0f;
  if (std::fabs(r) < 1e-4f) r = 0.0f;
  return r;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of euler(): R = Ry * Rx * Rz.
  Quaternion q = normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding can push the sine slightly past 1, where asin returns NaN.
  sinX = mathf::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinX) > 0.99999f) {
    // Gimbal lock: fold the Z turn into Y.
    ex = std::copysign(90.0f, sinX);
    // With X at 90 degrees, Y and Z turn about the same line and only their combination can be
    // recovered: Y - Z at +90, Y + Z at -90. Angles of (90, 50, 20) therefore come back as (90,
    // 30, 0), which is the same rotation.
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * mathf::Rad2Deg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * mathf::Rad2Deg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * mathf::Rad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * mathf::Rad2Deg;
  }
  return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

// Each of the first three columns is where a scaled axis lands after rotation, and the fourth is
// the translation. Points are thus scaled, rotated, then moved: with t = (5, 0, 0), 90 degrees
// about Z and a scale of 2 on x, (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
Matrix4x4 Matrix4x4::trs(Vector3 t, Quaternion r, Vector3 s) {
  Matrix4x4 out;
  Vector3 cx = r * Vector3{s.x, 0, 0};
  Vector3 cy = r * Vector3{0, s.y, 0};
  Vector3 cz = r * Vector3{0, 0, s.z};
  out.m[0] = cx.x; out.m[1] = cx.y; out.m[2] = cx.z; out.m[3] = 0;
  out.m[4] = cy.x; out.m[5] = cy.y; out.m[6] = cy.z; out.m[7] = 0;
  out.m[8] = cz.x; out.m[9] = cz.y; out.m[10] = cz.z; out.m[11] = 0;
  out.m[12] = t.x; out.m[13] = t.y; out.m[14] = t.z; out.m[15] = 1;
  return out;
}

// Applies o first, then this matrix, so a parent's matrix goes on the left of its child's.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

// Treats p as having w = 1, so the translation counts. The bottom row is not read and there is no
// divide by w, which suits affine matrices only.
Vector3 Matrix4x4::multiplyPoint(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
          m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation in m[12] to m[14], as fits directions and offsets.
Vector3 Matrix4x4::multiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
          m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Builds the transposed cofactors, then divides them by the determinant.
Matrix4x4 Matrix4x4::inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along a[0] to a[3], reusing the four cofactors already computed for them.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 out;
  // out is still the default identity here. The determinant shrinks with the cube of a uniform
  // scale, so a scale of 1e-7 gives 1e-21 and counts as singular.
  if (std::fabs(det) < 1e-20f) return out;
  float invDet = 1.0f / det;
  for (int i = 0; i < 16; ++i) out.m[i] = inv[i] * invDet;
  return out;
}

static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes out only once every digit has parsed. "#ff8000" gives (1, 128/255, 0, 1): with six digits
// alpha keeps its initial 1. Short forms such as "#f80" are refused.
bool Color::parseHex(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < n / 2; ++i) {
    int hi = hexDigit(text[1 + i * 2]), lo = hexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace engine
