// Draws a mesh that game code builds (the radar chart) on the canvas, in the
// element's local space, with a material and an optional texture. It does not
// catch the pointer unless raycastTarget is turned on; then its rectangle
// does, as for any graphic.
#pragma once

#include "engine/ui/Graphic.hpp"
#include "engine/ui/UIMesh.hpp"

namespace engine {

class UIMeshRenderer : public Graphic {
  GRENDIVAR_COMPONENT(UIMeshRenderer)

 public:
  const Texture2D* texture = nullptr;

  UIMeshRenderer();
  // Copies the mesh; an invalid mesh (an index out of range) is refused with
  // an error line and the previous mesh stays.
  void setMesh(const Mesh& mesh);
  const Mesh& mesh() const { return mesh_; }
  void setMaterial(const Material* m) { material = m; }
  void clear() { mesh_.clear(); }

  const Texture2D* mainTexture() const override { return texture; }
  // Vertex colours: the mesh's own colour (white when it has none) times drawColor().
  void populateMesh(UIMeshData& out) const override;

  static void declare(TypeBuilder<UIMeshRenderer>& t);

 private:
  Mesh mesh_;
};

}  // namespace engine
