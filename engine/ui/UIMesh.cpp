/*
 * Builds the triangle lists that UI elements hand to the renderer, and maintains general meshes.
 * Shapes append to what is already there, each offsetting its indices by the vertex count found at
 * the start.
 */
#include "engine/ui/UIMesh.hpp"

namespace engine {

void UIMeshData::addQuad(Vector2 min, Vector2 max, Color color, Vector2 uvMin, Vector2 uvMax) {
  int base = static_cast<int>(vertices.size());
  vertices.push_back({{min.x, min.y, 0}, color, {uvMin.x, uvMin.y}});
  vertices.push_back({{min.x, max.y, 0}, color, {uvMin.x, uvMax.y}});
  vertices.push_back({{max.x, max.y, 0}, color, {uvMax.x, uvMax.y}});
  vertices.push_back({{max.x, min.y, 0}, color, {uvMax.x, uvMin.y}});
  for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(base + i);
}

void UIMeshData::addFan(const std::vector<UIVertex>& polygon) {
  if (polygon.size() < 3) return;
  int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), polygon.begin(), polygon.end());
  // Five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4), each plus base.
  for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

void Mesh::clear() {
  vertices.clear();
  uv.clear();
  normals.clear();
  tangents.clear();
  colors.clear();
  triangles.clear();
}

void Mesh::recalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  // Bad indices would read out of range below, so such a mesh is left with zero normals.
  if (!isValid()) return;
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const Vector3& a = vertices[static_cast<size_t>(triangles[t])];
    const Vector3& b = vertices[static_cast<size_t>(triangles[t + 1])];
    const Vector3& c = vertices[static_cast<size_t>(triangles[t + 2])];
    // Left unnormalised: its length is twice the triangle's area, so larger faces weigh more in
    // the shared sum.
    Vector3 n = Vector3::cross(b - a, c - a);
    for (size_t k = 0; k < 3; ++k) normals[static_cast<size_t>(triangles[t + k])] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
}

bool Mesh::isValid() const {
  if (triangles.size() % 3 != 0) return false;
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
  return true;
}

}  // namespace engine
