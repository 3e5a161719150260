/*
 * Keeps a fan mesh in step with the values in element. SetVertices, run by Start and by Update
 * when the vertex count no longer fits, builds a regular polygon with its triangles and uv. Update
 * then moves each corner to its own radius and hands the mesh over again every frame.
 */
#include "game/vantrel/ui/radarMap/RadarMapDraw.hpp"

#include <cmath>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"

using engine::Vector3;

GRENDIVAR_DEFINE_COMPONENT(RadarMapDraw, engine::Behaviour)

void RadarMapDraw::declare(engine::TypeBuilder<RadarMapDraw>& t) {
  GRENDIVAR_FIELDS(t, element, sideLength, scale, material);
  t.method("SetVertices", &RadarMapDraw::SetVertices);
}

// Reads allAngle, so SetVertices must set that first. With four values allAngle is 90: corner 1 is
// (-1, 0), to the left, and corner 4 is (0, 1), straight up.
Vector3 RadarMapDraw::corner(int k) const {
  const float theta = allAngle * static_cast<float>(k) * engine::mathf::Deg2Rad;
  return {-std::sin(theta), std::cos(theta), 0};
}

void RadarMapDraw::Start() { SetVertices(); }

void RadarMapDraw::SetVertices() {
  canvas = getComponent<engine::UIMeshRenderer>();
  const int n = static_cast<int>(element.size());
  vertices.clear();
  triangles.clear();
  mesh.clear();
  if (n < 3) {
    // Fewer than three axes make no polygon (and no axis at all divides by zero).
    engine::Log::warning("RadarMapDraw: " + gameObject().name() + " needs at least three values to draw");
    if (engine::UIMeshRenderer* r = canvas.get()) r->clear();
    return;
  }
  allAngle = 360.0f / static_cast<float>(n);

  // The centre takes index 0, so corner k sits at vertices[k] and belongs to element[k - 1].
  vertices.push_back({0, 0, 0});
  mesh.uv.push_back({0, 1});
  for (int k = 1; k <= n; ++k) {
    Vector3 dir = corner(k);
    vertices.push_back(dir * sideLength);
    mesh.uv.push_back({dir.x, dir.y});
  }
  // For n = 5 this gives {0, 2, 1} to {0, 5, 4}; the line after closes the fan with {0, 1, 5},
  // wound the same way.
  for (int k = 1; k <= n - 1; ++k) triangles.insert(triangles.end(), {0, k + 1, k});
  triangles.insert(triangles.end(), {0, 1, n});

  mesh.vertices = vertices;
  mesh.triangles = triangles;
  mesh.tangents.assign(vertices.size(), engine::Vector4{0, 1, 0, -1});
  mesh.recalculateNormals();
  if (engine::UIMeshRenderer* r = canvas.get()) {
    r->setMesh(mesh);
    r->setMaterial(material);
  }
}

void RadarMapDraw::Update() {
  const int n = static_cast<int>(element.size());
  if (n < 3) return;
  // Values added or taken away at run time: the fan is built again.
  if (static_cast<int>(vertices.size()) != n + 1) SetVertices();
  for (int k = 1; k <= n; ++k) {
    float radius = element[static_cast<size_t>(k - 1)] * scale;
    sideLength = radius;
    vertices[static_cast<size_t>(k)] = corner(k) * radius;
  }
  // Only positions are replaced; the triangles, uv and tangents still fit because the vertex count
  // is unchanged.
  mesh.vertices = vertices;
  if (engine::UIMeshRenderer* r = canvas.get()) r->setMesh(mesh);
}
