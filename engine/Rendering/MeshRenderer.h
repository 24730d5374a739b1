#pragma once
// MeshRenderer: draws the mesh of its object's MeshFilter with one material per sub-mesh, at the
// object's world pose. Renderers of the same mesh and material are drawn together in one
// instanced call.

#include "engine/Rendering/Renderer.h"

namespace Engine {

class MeshFilter;

class MeshRenderer : public Clonable<MeshRenderer, Renderer> {
public:
    /// World box of the filter's mesh (an empty box at the object without one).
    Bounds bounds() const override;

protected:
    void Submit(RenderScene& scene) override;

private:
    const Mesh* DrawnMesh() const;
};

}  // namespace Engine
