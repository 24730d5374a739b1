#pragma once
// MeshFilter: which mesh its object's MeshRenderer draws.

#include <memory>

#include "engine/Core/Component.h"
#include "engine/Rendering/Mesh.h"

namespace Engine {

class MeshFilter : public Clonable<MeshFilter, Component> {
public:
    MeshFilter() = default;
    /// A clone shares the mesh; its own copy, if it wants one, is made anew.
    MeshFilter(const MeshFilter& other)
        : Clonable<MeshFilter, Component>(other), sharedMesh(other.sharedMesh) {}

    /// The mesh asset, possibly shared with other filters.
    std::shared_ptr<Mesh> sharedMesh;
    /// This filter's own copy of the mesh, made on first use (null without a mesh).
    Mesh* mesh();

private:
    bool _ownMesh = false;
};

inline Mesh* MeshFilter::mesh() {
    if (sharedMesh && !_ownMesh) {
        sharedMesh = sharedMesh->Clone();
        _ownMesh = true;
    }
    return sharedMesh.get();
}

}  // namespace Engine
