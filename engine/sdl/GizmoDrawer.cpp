/*
 * Turns the current debug shapes into flat-coloured quads in the caller's batch. Points are
 * projected to the target first and widened there, so a line keeps its thickness in pixels at any
 * zoom. A line shape becomes one quad, any other kind a ring of 40.
 */
#include "engine/sdl/GizmoDrawer.hpp"

#include <cmath>

#include <SDL.h>

#include "engine/core/Gizmos.hpp"
#include "engine/sdl/DrawBatch.hpp"

namespace engine::sdl {

namespace {
constexpr float kHalfWidth = 1.5f;  // pixels either side of the line
constexpr int kCircleSegments = 40;
constexpr float kPi = 3.14159265358979f;

void segment(DrawBatch& batch, Vector2 a, Vector2 b, SDL_Color color) {
  // The normal is the direction turned a quarter and scaled to 1.5: from (0,0) to (10,0) it is
  // (0,1.5), so the corners lie at y 1.5 and -1.5.
  float dx = b.x - a.x, dy = b.y - a.y;
  float len = std::sqrt(dx * dx + dy * dy);
  // A zero-length line is still a dot.
  float nx = len > 1e-4f ? -dy / len * kHalfWidth : 0, ny = len > 1e-4f ? dx / len * kHalfWidth : kHalfWidth;
  // The normal is fixed at (0,1.5) here, so moving the ends apart makes a 3 by 3 pixel square.
  if (len <= 1e-4f) {
    a.x -= kHalfWidth;
    b.x += kHalfWidth;
  }
  SDL_Vertex v[4];
  const Vector2 corners[4] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
  for (int i = 0; i < 4; ++i) {
    v[i].position = {corners[i].x, corners[i].y};
    v[i].color = color;
    v[i].tex_coord = {0, 0};
  }
  batch.addQuad(nullptr, v);
}
}  // namespace

int drawGizmos(DrawBatch& batch, const ViewProjection& view) {
  const std::vector<GizmoShape> shapes = Gizmos::currentShapes();
  for (const GizmoShape& s : shapes) {
    SDL_Color c{toByte(s.color.r), toByte(s.color.g), toByte(s.color.b), toByte(s.color.a)};
    if (s.kind == GizmoShape::Kind::Line) {
      segment(batch, view.toTarget(s.a), view.toTarget(s.b), c);
      continue;
    }
    Vector2 prev = view.toTarget({s.a.x + s.radius, s.a.y, s.a.z});
    // The last step, i = 40, is a full turn and closes the ring at its starting point.
    for (int i = 1; i <= kCircleSegments; ++i) {
      float t = 2 * kPi * static_cast<float>(i) / kCircleSegments;
      Vector2 next = view.toTarget({s.a.x + s.radius * std::cos(t), s.a.y + s.radius * std::sin(t), s.a.z});
      segment(batch, prev, next, c);
      prev = next;
    }
  }
  return static_cast<int>(shapes.size());
}

}  // namespace engine::sdl
