/*
 * The mesh is looked up from the object's filter on each call and nothing is cached, so bounds and
 * drawing follow a filter whose mesh is swapped, emptied or missing.
 */
#include "engine/Rendering/MeshRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Rendering/Frustum.h"
#include "engine/Rendering/MeshFilter.h"

namespace Engine {

const Mesh* MeshRenderer::DrawnMesh() const {
    MeshFilter* filter = GetComponent<MeshFilter>();
    return filter != nullptr ? filter->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = DrawnMesh();
    if (mesh == nullptr) return Bounds(transform()->position(), Vector3::zero());
    return TransformBounds(mesh->bounds(), transform()->localToWorldMatrix());
}

void MeshRenderer::Submit(RenderScene& scene) {
    const Mesh* mesh = DrawnMesh();
    if (mesh == nullptr || mesh->vertexCount() == 0) return;
    const Matrix4x4& pose = transform()->localToWorldMatrix();
    const auto& mats = sharedMaterials();
    // Sub-meshes and materials pair up by index and the shorter list decides: 3 sub-meshes with 2
    // materials submit only 0 and 1. An empty material slot skips its sub-mesh.
    int count = Mathf::Min(mesh->subMeshCount(), static_cast<int>(mats.size()));
    for (int i = 0; i < count; ++i) {
        if (mats[static_cast<size_t>(i)]) AddMesh(scene, *mesh, i, *mats[static_cast<size_t>(i)], pose);
    }
}

}  // namespace Engine
