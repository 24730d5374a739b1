/*
 * Turns a draw request from game code into a ProceduralDraw record queued on the render system's
 * pending scene; nothing is drawn here.
 */
#include "engine/Rendering/Graphics.h"

#include "engine/Rendering/RenderSystem.h"

namespace Engine {

void Graphics::DrawMeshInstancedIndirect(const Mesh& mesh, int submesh, const Material& material,
                                         const Bounds& bounds, const GraphicsBuffer& arguments,
                                         int argumentsOffset, bool castShadows, bool receiveShadows,
                                         int layer) {
    RenderScene* scene = RenderSystem::pendingScene();
    if (scene == nullptr) return;
    ProceduralDraw draw;
    // The record keeps bare addresses of the mesh, material and arguments, so a temporary passed
    // in would dangle by the time the scene is drawn.
    draw.mesh = &mesh;
    draw.submesh = submesh;
    draw.material = &material;
    draw.arguments = &arguments;
    draw.argumentsOffset = argumentsOffset;
    draw.worldBounds = bounds;
    draw.layer = layer;
    draw.castShadows = castShadows;
    draw.receiveShadows = receiveShadows;
    scene->procedural.push_back(draw);
}

}  // namespace Engine
