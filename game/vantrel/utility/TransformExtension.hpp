// Small questions about transforms and vectors.
#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

class TransformExtension {
 public:
  // cos 60°: a target within 60 degrees of the forward axis is faced.
  static constexpr float dotThreshold = 0.5f;

  // Whether `target` lies within 60 degrees of `transform`'s forward axis; a
  // target at the same position is not faced.
  static bool IsFacingTarget(const engine::Transform& transform, const engine::Transform& target);
};

class Vector3Extension {
 public:
  // `orgVector` turned by `angle` degrees about the axis `axle`.
  static engine::Vector3 Rotate(engine::Vector3 orgVector, float angle, engine::Vector3 axle);
};

// A plain storable 3D vector, convertible to and from the engine's. Its text
// form is "[x, y, z]" with each float in its shortest form: "[1, 2, -3]".
struct Vector3Ser {
  float x = 0, y = 0, z = 0;

  Vector3Ser() = default;
  Vector3Ser(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  Vector3Ser(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: converts like the vector it stores
  operator engine::Vector3() const { return {x, y, z}; }     // NOLINT

  std::string ToString() const;
  bool operator==(const Vector3Ser&) const = default;
};
