#include "engine/core/Gizmos.hpp"

#include <cmath>

#include "engine/core/World.hpp"

namespace engine {

namespace {
// Many shapes a frame is a bug elsewhere (a query in a tight loop); the
// drawing stops growing there rather than eating memory.
constexpr size_t kMostShapes = 20000;

// Shapes asked for inside a physics step last until the next step (a frame
// may have no step at all, and the picture must not flicker); the others
// last for their frame.
struct GizmoState : WorldService {
  explicit GizmoState(World&) {}
  bool enabled = false;
  int frame = -1;          // the frame `frameShapes` belong to
  double step = -1;        // the fixed time `stepShapes` belong to
  std::vector<GizmoShape> frameShapes;
  std::vector<GizmoShape> stepShapes;
};

GizmoState& state() { return World::current().service<GizmoState>(); }

void add(const GizmoShape& s) {
  GizmoState& g = state();
  if (!g.enabled) return;
  const TimeState& t = World::current().time();
  std::vector<GizmoShape>* into = &g.frameShapes;
  if (t.inFixedStep) {
    if (g.step != t.fixedTime) {
      g.stepShapes.clear();
      g.step = t.fixedTime;
    }
    into = &g.stepShapes;
  } else if (g.frame != t.frameCount) {
    g.frameShapes.clear();
    g.frame = t.frameCount;
  }
  if (g.frameShapes.size() + g.stepShapes.size() < kMostShapes) into->push_back(s);
}

bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool Gizmos::enabled() { return state().enabled; }

void Gizmos::setEnabled(bool on) {
  GizmoState& g = state();
  g.enabled = on;
  if (!on) {
    g.frameShapes.clear();
    g.stepShapes.clear();
  }
}

void Gizmos::line(Vector3 from, Vector3 to, Color color) {
  if (!finite(from) || !finite(to)) return;
  GizmoShape s;
  s.kind = GizmoShape::Kind::Line;
  s.a = from;
  s.b = to;
  s.color = color;
  add(s);
}

void Gizmos::circle(Vector3 centre, float radius, Color color) {
  if (!finite(centre) || !std::isfinite(radius) || radius < 0) return;
  GizmoShape s;
  s.kind = GizmoShape::Kind::Circle;
  s.a = centre;
  s.radius = radius;
  s.color = color;
  add(s);
}

void Gizmos::cross(Vector3 at, float halfSize, Color color) {
  line({at.x - halfSize, at.y, at.z}, {at.x + halfSize, at.y, at.z}, color);
  line({at.x, at.y - halfSize, at.z}, {at.x, at.y + halfSize, at.z}, color);
}

std::vector<GizmoShape> Gizmos::currentShapes() {
  GizmoState& g = state();
  if (!g.enabled) return {};
  std::vector<GizmoShape> out = g.stepShapes;
  if (g.frame == World::current().time().frameCount) out.insert(out.end(), g.frameShapes.begin(), g.frameShapes.end());
  return out;
}

}  // namespace engine
