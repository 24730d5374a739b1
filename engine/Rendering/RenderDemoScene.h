#pragma once
// A self-contained scene for looking at the renderer and measuring it: a heightfield valley with a
// detail colour layer, water, a few hundred props (trees, rocks, rings), a small plane of
// primitives with wing trails, smoke and cloud particles, a line and a 2D bar on top. It needs no
// object model; the render benchmark, the GL smoke test and --render-demo draw it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/RenderPipeline.h"

namespace Engine {

struct RenderDemoSettings {
    /// Heightfield samples per side (a power of two plus one).
    int terrainResolution = 257;
    /// Props scattered over the land.
    int props = 200;
    bool particles = true;
    uint32_t seed = 7;
};

class RenderDemoScene {
public:
    explicit RenderDemoScene(RenderDemoSettings settings = {});

    /// Advances the plane, its trails and the particles by dt seconds.
    void Update(float dt);
    /// Submits this frame's content.
    void Fill(RenderScene& scene) const;
    /// The chase camera for a screen of the given pixel size.
    CameraDraw Camera(int screenWidth, int screenHeight) const;

    const HeightGrid& terrain() const { return _grid; }
    int propCount() const { return static_cast<int>(_props.size()); }

private:
    struct Prop {
        const Mesh* mesh;
        const Material* material;
        Matrix4x4 pose;
    };
    struct Emitter {
        ParticleSimulation simulation;
        Matrix4x4 pose;
        std::shared_ptr<Material> material;
        ParticleRenderMode mode = ParticleRenderMode::Billboard;
    };

    void BuildTerrain();
    void BuildProps();
    void BuildPlane();
    void BuildEffects();
    Matrix4x4 PlanePose() const;

    RenderDemoSettings _settings;
    HeightGrid _grid;
    Vector3 _terrainOrigin;
    std::vector<std::shared_ptr<Mesh>> _meshes;
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<Prop> _props;
    std::vector<Prop> _planeParts;  // poses relative to the plane
    std::vector<Emitter> _emitters;
    TrailPath _leftTrail;
    TrailPath _rightTrail;
    std::shared_ptr<Material> _trailMaterial;
    std::shared_ptr<Material> _lineMaterial;
    std::vector<Vector3> _linePositions;
    std::shared_ptr<Texture2D> _detailTexture;
    float _time = 0.0f;
};

}  // namespace Engine
