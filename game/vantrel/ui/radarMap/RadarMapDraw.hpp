// A radar (spider) chart: a filled polygon whose n corners lie on n axes,
// the first turned 360/n degrees anticlockwise from straight up and the last
// straight up, at radii element[k] · scale. The mesh is a fan around the
// centre, drawn by the UI mesh renderer on the same object; the radii are
// read again every frame, so changing `element` animates the chart at once.
#pragma once

#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/UIMesh.hpp"
#include "engine/ui/UIMeshRenderer.hpp"

class RadarMapDraw : public engine::Behaviour {
  GRENDIVAR_COMPONENT(RadarMapDraw)

 public:
  std::vector<float> element{10, 10, 10, 10, 10};  // one value per axis
  float sideLength = 10;                            // the radius used last
  float scale = 0;                                  // must be set: 0 collapses the chart
  const engine::Material* material = nullptr;

  // State, built by SetVertices.
  std::vector<engine::Vector3> vertices;
  std::vector<int> triangles;
  float allAngle = 0;
  engine::Mesh mesh;
  engine::Ref<engine::UIMeshRenderer> canvas;

  // Builds the mesh at radius `sideLength` and hands it to the renderer.
  void SetVertices();
  // The direction of corner k (1..n): (-sin θ, cos θ) for θ = allAngle · k.
  engine::Vector3 corner(int k) const;

  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<RadarMapDraw>& t);
};
