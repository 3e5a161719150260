// Triangles that UI elements hand to the renderer, and the mesh a UI mesh
// renderer draws (the radar chart of the level select and the HUD).
//
// Positions are in the element's own local space: the space of its
// RectTransform, where rect() is measured and the pivot sits at (0, 0). The
// renderer maps them to screen pixels through the element's localToWorldMatrix
// (a canvas's world space is screen pixels, see Canvas.hpp) and flips y for
// SDL. UVs are normalised texture coordinates with (0, 0) at the bottom left
// of the texture and v growing upwards; SDL wants 1 - v.
#pragma once

#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

struct UIVertex {
  Vector3 position;
  Color color;
  Vector2 uv;
};

// An indexed triangle list, three indices per triangle, counter-clockwise
// not required (the UI is drawn without culling).
struct UIMeshData {
  std::vector<UIVertex> vertices;
  std::vector<int> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
  // A quad from the lower-left corner `min` to the upper-right `max`, with
  // the uv rectangle uvMin..uvMax.
  void addQuad(Vector2 min, Vector2 max, Color color, Vector2 uvMin, Vector2 uvMax);
  // A convex polygon as a fan around its first vertex.
  void addFan(const std::vector<UIVertex>& polygon);
};

// A general mesh as game code builds it: vertices, triangles (three indices
// each), per-vertex uvs, normals and tangents. Lists may be shorter than the
// vertex list (a missing uv reads as (0, 0)).
struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Vector3> normals;
  std::vector<Vector4> tangents;
  std::vector<Color> colors;
  std::vector<int> triangles;

  void clear();
  // Per-vertex normals as the normalised sum of the faces that use it.
  void recalculateNormals();
  // True when every triangle index names an existing vertex.
  bool isValid() const;
};

}  // namespace engine
