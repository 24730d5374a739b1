#pragma once
// The interface between the renderer (culling, batching, sorting: no graphics API) and a drawing
// backend: OpenGL for a window, the null backend for headless runs. A frame is BeginFrame, one
// DrawCamera per camera in depth order, DrawOverlay, EndFrame.

#include <cstdint>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Matrix4x4.h"
#include "engine/Rendering/CameraView.h"
#include "engine/Rendering/Draw2DList.h"
#include "engine/Rendering/RenderScene.h"
#include "engine/Rendering/Texture2D.h"

namespace Engine {

enum class CameraClearFlags {
    /// The sky gradient.
    Skybox,
    SolidColor,
    /// Keep the colour, clear depth (overlay cameras).
    Depth,
    Nothing,
};

/// One camera of the frame, as the renderer needs it.
struct CameraDraw {
    CameraView view;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f);
    /// Bit n set: layer n is drawn.
    uint32_t cullingMask = 0xFFFFFFFFu;
    /// Lower depth draws first.
    float depth = 0.0f;
    bool renderShadows = true;
};

/// Per-instance data of an instanced draw.
struct InstanceData {
    Matrix4x4 localToWorld;
    Color color;
    Color emission;
};

/// Instances of one mesh with one material, drawn in one call.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    /// Null in shadow-caster batches (depth only).
    const Material* material = nullptr;
    bool receiveShadows = true;
    std::vector<InstanceData> instances;
    /// Shadow casters: drawn from both faces (their material does not cull back faces); the others cast
    /// with the faces they show, which for a closed mesh are those facing the sun.
    bool twoSided = false;
};

/// A run of ribbon triangles sharing a material, inside CameraPass::ribbonVertices.
struct RibbonBatch {
    const Material* material = nullptr;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

/// Environment of the frame, copied from RenderSettings and the scene's sun.
struct FrameLighting {
    AmbientMode ambientMode = AmbientMode::Trilight;
    Color ambientSky;
    Color ambientEquator;
    Color ambientGround;
    bool fog = false;
    Color fogColor;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    Color skyTop;
    Color skyHorizon;
    Color skyBottom;
    float skyExponent = 1.0f;
    bool skySunDisc = true;
    SunLight sun;

    static FrameLighting FromSettings(const SunLight& sun);
};

/// Everything one camera draws, culled, batched and sorted.
struct CameraPass {
    CameraView view;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::black();
    FrameLighting lighting;

    bool shadows = false;
    /// World to the shadow map's clip space.
    Matrix4x4 worldToShadow = Matrix4x4::identity();
    std::vector<MeshBatch> shadowCasters;

    /// Opaque queues, front-ish order by material and mesh; drawn before the sky.
    std::vector<MeshBatch> opaque;
    /// Transparent queues, back to front.
    std::vector<MeshBatch> transparent;
    /// Procedural instanced draws (grass), drawn with the opaque meshes.
    std::vector<const ProceduralDraw*> procedural;
    /// Particle systems, back to front, drawn after the transparent meshes.
    std::vector<const ParticleDraw*> particles;
    std::vector<RibbonVertex> ribbonVertices;
    std::vector<RibbonBatch> ribbons;
};

/// The game screen inside the window: backends draw into the viewport, the rest is letterbox.
struct FrameTarget {
    /// Game-screen size in pixels (what cameras and the 2D layer address).
    int width = 1080;
    int height = 1920;
    /// Where the game screen sits in the drawable, pixels from its bottom-left.
    int viewportX = 0;
    int viewportY = 0;
    int drawableWidth = 1080;
    int drawableHeight = 1920;
};

struct RenderStats {
    /// Calls that drew something (shadow, mesh, sky, particle, ribbon and 2D), last frame.
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    int triangles = 0;
    int batches = 0;
    int instances = 0;
    int visibleMeshes = 0;
    int culledMeshes = 0;
    int particles = 0;
    int overlayBatches = 0;
    /// Meshes and textures sent to the GPU for the first time (or again after a change) this
    /// frame: a prewarmed level flies without any.
    int uploads = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void BeginFrame(const FrameTarget& target) = 0;
    virtual void DrawCamera(const CameraPass& pass) = 0;
    virtual void DrawOverlay(const Draw2DList& overlay) = 0;
    virtual void EndFrame() = 0;
    /// The game screen of the frame just drawn (call after EndFrame, before presenting), rows
    /// bottom to top; false when the backend draws nothing.
    virtual bool ReadPixels(std::vector<Color32>& pixels, int& width, int& height) = 0;
    /// Counters of the last frame.
    virtual const RenderStats& stats() const = 0;
    /// True for a backend that really draws.
    virtual bool drawsPixels() const = 0;
    /// False for a backend that only takes frames (a headless run's): the frame is then begun
    /// and ended without gathering the scene, culling, batching or building the 2D layer.
    virtual bool takesFrameContent() const { return true; }
};

}  // namespace Engine
