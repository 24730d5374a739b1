#include "engine/Rendering/Terrain.h"

#include "engine/Rendering/MeshRenderer.h"

namespace Engine {

void Terrain::SetDrawHeightmap(bool draw) {
    _drawHeightmap = draw;
    for (const auto& chunk : chunks)
        if (MeshRenderer* r = chunk.get()) r->SetEnabled(draw);
}

}  // namespace Engine
