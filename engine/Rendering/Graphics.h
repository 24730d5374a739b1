#pragma once
// Graphics: draws issued from game code for the coming frame, outside any renderer. The draw is
// gathered with the frame's renderers and culled against each camera by its bounds; it must be
// issued again every frame. Nothing is kept while no render system is installed.

#include "engine/Math/Bounds.h"

namespace Engine {

class GraphicsBuffer;
class Material;
class Mesh;

class Graphics {
public:
    /// Instances of mesh (sub-mesh) with material, their count and index range from the five
    /// arguments at argumentsOffset (bytes) of arguments, their records from the material's
    /// "positionBuffer". The mesh, material and buffers must outlive the frame.
    static void DrawMeshInstancedIndirect(const Mesh& mesh, int submesh, const Material& material,
                                          const Bounds& bounds, const GraphicsBuffer& arguments,
                                          int argumentsOffset = 0, bool castShadows = false,
                                          bool receiveShadows = true, int layer = 0);
};

}  // namespace Engine
