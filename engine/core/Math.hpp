// Vectors, rotations, matrices and colours for a 2D game that keeps the
// conventions of a 3D engine: positions are 3D (z orders layers and is mostly
// 0), rotations are Euler angles in degrees applied Z, then X, then Y, and a
// turn of 180 degrees about Y mirrors a sprite.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

namespace mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Keeps the tolerance in approximately() above zero. The comparison there is a strict less-than,
// so without this floor two zeros would not count as equal.
inline constexpr float Epsilon = 1.17549435e-38f;

// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance grows with the larger operand: near 1000 it is 0.001, so 1000 and 1000.0005 match.
// Near zero it almost vanishes, so 0 and 1e-7 do not match; compare against a fixed margin there.
inline bool approximately(float a, float b) {
  float m = std::fmax(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::fmax(1e-6f * m, Epsilon * 8.0f);
}
// Remainder that is never negative for a positive divisor.
inline float repeat(float t, float length) { return t - std::floor(t / length) * length; }
}  // namespace mathf

// A plain value pair, passed by copy. Equality is exact, so results of arithmetic that should
// agree may still differ in the last bit.
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Skips the square root, so compare it with a squared distance: within 3 units means
  // sqrMagnitude() <= 9.
  float sqrMagnitude() const { return x * x + y * y; }
  // A vector of length 1e-5 or less becomes zero instead of being divided by almost nothing, so
  // the result is not always of unit length.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Does not check for a zero divisor; the components then become infinite or NaN.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

  static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

// Converts to and from Vector2 implicitly, so 2D and 3D code mix without casts. The price is that
// z can vanish silently on the way.
struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  // z may be left out, which puts the point at depth 0.
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Sets z to 0, so a position that passes through a Vector2 and back loses its depth: (1, 2, 5)
  // returns as (1, 2, 0).
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine vocabulary

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }

  constexpr Vector2 xy() const { return {x, y}; }
  // Drops z without a cast in the calling code. Where depth matters, keep the value in a Vector3
  // throughout.
  constexpr operator Vector2() const { return {x, y}; }  // NOLINT: implicit like the engine vocabulary

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Same cutoff as for Vector2: a length of 1e-5 or less yields the zero vector, which angleAxis()
  // would receive as its axis.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
  constexpr bool operator!=(const Vector3& o) const { return !(*this == o); }

  // Includes z, so two objects at the same x and y on different depths are not at distance 0.
  // Convert both to Vector2 first for a distance in the plane.
  static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the operands sets the sign: cross(right(), up()) is forward(), and swapping them
  // gives its negative. Parallel vectors give zero.
  static Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Multiplies component by component, unlike dot(), which adds the products into one number.
  static Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // t is not limited, so values outside 0 to 1 run past the end points.
  static Vector3 lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Has no constructors, so braces fill it in the order x, y, z, w.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

// A rotation with its vector part in x, y, z and its scalar part last, which is the order braces
// fill. The default is no rotation. Rotating vectors and inverse() both rely on unit length.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // Euler angles in degrees, applied about Z, then X, then Y.
  static Quaternion euler(Vector3 degrees);
  static Quaternion angleAxis(float degrees, Vector3 axis);
  Vector3 eulerAngles() const;  // each angle in [0, 360)
  // Negating the vector part reverses the turn only at unit length; for other lengths call
  // normalized() first.
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  Quaternion normalized() const;

  Quaternion operator*(const Quaternion& q) const;
  Vector3 operator*(Vector3 v) const;  // rotates v
  // Compares components, not rotations: a quaternion and its negative turn vectors identically yet
  // are unequal here.
  bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

// Column-major 4x4 matrix for affine transforms.
struct Matrix4x4 {
  // Starts as the identity, which inverse() relies on for its singular result. Four consecutive
  // entries make one column, so the translation sits in m[12], m[13] and m[14].
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 trs(Vector3 t, Quaternion r, Vector3 s);
  // Takes row before column although storage runs down the columns: at(0, 3) is m[12], the x
  // translation. Indices are not checked and must be 0 to 3.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 multiplyPoint(Vector3 p) const;
  Vector3 multiplyVector(Vector3 v) const;
  Matrix4x4 inverse() const;  // general inverse; identity when singular
};

// Four float channels, where 1 is full strength. The default is opaque white, and nothing here
// clamps values outside 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  // Transparent black, so its colour channels are 0 as well as its alpha.
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  // "#rrggbb" or "#rrggbbaa"; false when the text is not a colour.
  static bool parseHex(const char* text, Color& out);
  constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(const Color& o) const { return !(*this == o); }
};

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
  // Width and height are expected to be non-negative; with a negative size xMax() falls below
  // xMin() and contains() is false everywhere.
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  // The minimum edges are inside and the maximum edges are not, so a point on the border of two
  // adjoining rectangles belongs to just one. Rect(0, 0, 10, 10) holds (0, 0) but not (10, 5), and
  // a rectangle of zero width or height holds nothing.
  constexpr bool contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// A set of the 32 physics layers (see engine/physics/Layers.hpp for the names).
struct LayerMask {
  // Bit n stands for layer n, so 5 (binary 101) holds layers 0 and 2. The default is the empty
  // set.
  uint32_t value = 0;
  // The range test has to come before the shift, because shifting a 32-bit value by a negative
  // count or by 32 and more is undefined. An unknown layer of -1, as Layers::nameToLayer()
  // returns, is therefore simply not in the set.
  constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  constexpr bool operator==(const LayerMask& o) const { return value == o.value; }
};

}  // namespace engine
