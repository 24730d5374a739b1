#pragma once
// What is to be drawn this frame, gathered from the scene's renderers before the cameras draw:
// meshes with their materials and poses, particle billboards, ribbons (trails and lines), the sun
// and the 2D overlay. Pointers are borrowed for the frame; the renderers own the assets.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Math/Bounds.h"
#include "engine/Math/Matrix4x4.h"
#include "engine/Rendering/Draw2DList.h"
#include "engine/Rendering/GraphicsBuffer.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/Mesh.h"
#include "engine/Rendering/ParticleSimulation.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/Ribbon.h"

namespace Engine {

/// One mesh (sub-mesh) to draw with one material.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    Matrix4x4 localToWorld = Matrix4x4::identity();
    Bounds worldBounds;
    /// The colour and emission this instance draws with (the material's or a property block's).
    Color color = Color::white();
    Color emission = Color::black();
    /// Layer 0..31, tested against each camera's culling mask.
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
};

enum class ParticleRenderMode {
    /// Square facing the camera.
    Billboard,
    /// Stretched along the particle's motion (streaks).
    Stretch,
};

struct ParticleDraw {
    /// Unlit; its texture's alpha shapes the particle (null: a soft round spot).
    const Material* material = nullptr;
    std::vector<ParticleInstance> instances;
    Bounds worldBounds;
    int layer = 0;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    /// Stretch: length = size * lengthScale + speed * velocityScale.
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
};

struct RibbonDraw {
    /// Unlit; drawn from both sides.
    const Material* material = nullptr;
    std::vector<RibbonPoint> points;
    Bounds worldBounds;
    int layer = 0;
};

/// Instances of one mesh whose records live in a GPU buffer (the material's "positionBuffer"),
/// drawn in one call with the arguments of an argument buffer: index count, instance count,
/// index start, base vertex, start instance (five 32-bit unsigned integers).
struct ProceduralDraw {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    const GraphicsBuffer* arguments = nullptr;
    /// Byte offset of the five arguments in the argument buffer.
    int argumentsOffset = 0;
    Bounds worldBounds;
    int layer = 0;
    bool castShadows = false;
    bool receiveShadows = true;

    /// The five arguments, zeros when the buffer holds none at the offset.
    std::array<uint32_t, 5> Arguments() const;
};

class RenderScene {
public:
    std::vector<DrawItem> meshes;
    std::vector<ProceduralDraw> procedural;
    std::vector<ParticleDraw> particles;
    std::vector<RibbonDraw> ribbons;
    /// The sun this frame (the scene's directional light, or RenderSettings::sun).
    SunLight sun = RenderSettings::sun;
    Draw2DList overlay;

    void Clear();
    /// Adds a mesh with the material's own colour and emission; worldBounds from the mesh.
    DrawItem& AddMesh(const Mesh& mesh, const Material& material, const Matrix4x4& localToWorld,
                      int layer = 0);
    /// Bounds are computed from the points.
    void AddRibbon(const Material& material, std::vector<RibbonPoint> points, int layer = 0);
};

}  // namespace Engine
