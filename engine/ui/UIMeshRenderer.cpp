/*
 * Keeps its own copy of a mesh and appends it, tinted, to the renderer's buffers. setMesh admits
 * only meshes whose indices all exist, which is why populateMesh can copy triangles without
 * checking them again.
 */
#include "engine/ui/UIMeshRenderer.hpp"

#include "engine/core/FieldCodec.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(UIMeshRenderer, Graphic)

void UIMeshRenderer::declare(TypeBuilder<UIMeshRenderer>& t) { t.field("texture", &UIMeshRenderer::texture); }

UIMeshRenderer::UIMeshRenderer() { raycastTarget = false; }

void UIMeshRenderer::setMesh(const Mesh& mesh) {
  if (!mesh.isValid()) {
    Log::error("UIMeshRenderer: '" + gameObject().name() + "': a triangle names a vertex that does not exist; mesh ignored");
    return;
  }
  mesh_ = mesh;
}

void UIMeshRenderer::populateMesh(UIMeshData& out) const {
  Color base = drawColor();
  // Taken before any vertex is pushed: if out already holds 4 vertices, mesh index 2 becomes 6.
  int offset = static_cast<int>(out.vertices.size());
  for (size_t i = 0; i < mesh_.vertices.size(); ++i) {
    Color c = i < mesh_.colors.size() ? mesh_.colors[i] : Color::white();
    Vector2 uv = i < mesh_.uv.size() ? mesh_.uv[i] : Vector2{};
    out.vertices.push_back({mesh_.vertices[i], {c.r * base.r, c.g * base.g, c.b * base.b, c.a * base.a}, uv});
  }
  for (int index : mesh_.triangles) out.indices.push_back(offset + index);
}

}  // namespace engine
