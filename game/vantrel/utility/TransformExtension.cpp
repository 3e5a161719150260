#include "game/vantrel/utility/TransformExtension.hpp"

#include "engine/core/Text.hpp"

using engine::Vector3;

bool TransformExtension::IsFacingTarget(const engine::Transform& transform, const engine::Transform& target) {
  // normalized() gives zero below a length of 0.00001, so a target on the
  // same spot is never faced.
  const Vector3 d = (target.position() - transform.position()).normalized();
  return Vector3::dot(d, transform.forward()) >= dotThreshold;
}

Vector3 Vector3Extension::Rotate(Vector3 orgVector, float angle, Vector3 axle) {
  return engine::Quaternion::angleAxis(angle, axle) * orgVector;
}

std::string Vector3Ser::ToString() const {
  return engine::format("[{0}, {1}, {2}]", {engine::toText(x), engine::toText(y), engine::toText(z)});
}
