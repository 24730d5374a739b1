#pragma once
// The OpenGL 3.3 core backend. Needs a current context (the Window makes one) for its whole
// life; create it after the context and destroy it before. Meshes and textures are uploaded the
// first time they are drawn and again when their version changes; their GPU objects die with the
// asset, or are simply forgotten when the context has gone first.
// A shader that fails to build is logged once and the backend then draws nothing (no crash).

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/Rendering/GL/GlProgram.h"
#include "engine/Rendering/RenderBackend.h"

namespace Engine {

class GlRenderBackend final : public RenderBackend {
public:
    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    /// False when a built-in program failed to build (the log says why).
    bool ok() const { return _ok; }

    void BeginFrame(const FrameTarget& target) override;
    void DrawCamera(const CameraPass& pass) override;
    void DrawOverlay(const Draw2DList& overlay) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<Color32>& pixels, int& width, int& height) override;
    const RenderStats& stats() const override { return _stats; }
    bool drawsPixels() const override { return true; }

private:
    struct MeshGpu;
    struct TextureGpu;
    struct BufferGpu;

    MeshGpu* Prepare(const Mesh& mesh);
    GLuint TextureFor(const Texture2D* texture);
    void EnsureShadowMap(int resolution);
    void SetCameraViewport(const CameraPass& pass);
    // GlRenderBackendTarget.cpp: the 3D picture is drawn off screen, multisampled and scaled as
    // the quality settings say, and resolved into the window before the 2D layer.
    void EnsureSceneTarget(int width, int height, int samples);
    void ReleaseSceneTarget();
    /// Binds where 3D drawing goes (after the shadow pass unbinds it).
    void BindSceneTarget();
    /// Copies the 3D picture into the window once per frame (before the 2D layer or at the end).
    void ResolveSceneTarget();
    void UploadInstances(const CameraPass& pass);
    /// Writes one instance (its matrix, colour and emission) at the end of the instance data.
    void AppendInstance(const InstanceData& instance);
    void BindInstances(size_t firstInstance);
    // GlRenderBackendShadows.cpp: the sun's shadow map, still casters kept in a map of their own.
    void ReleaseShadowMaps();
    /// Writes the shadow casters' instances (each batch's still ones first) and sorts them into
    /// still and moving against the last frame; returns the instances written.
    size_t AppendShadowCasters(const CameraPass& pass);
    /// Draws each caster batch's still or moving instances into the bound depth target.
    void DrawShadowCasters(const CameraPass& pass, bool still);
    void DrawShadowMap(const CameraPass& pass);
    void DrawMeshBatches(const CameraPass& pass, const std::vector<MeshBatch>& batches, bool transparent);
    void DrawSky(const CameraPass& pass);
    // GlRenderBackendProcedural.cpp: the procedural instanced draws (grass).
    /// The vertex array of a mesh drawn with a buffer's records as instance data; uploads the
    /// buffer once per version.
    BufferGpu* PrepareInstances(const GraphicsBuffer& records, const Mesh& mesh, MeshGpu& meshGpu);
    /// The vertex array of the same draw with every instance's vertices written out one after
    /// the other (one plain draw: software renderers pay per instance); built once per version,
    /// false when that would take more than FlatVertexLimit vertices.
    bool FlattenInstances(const GraphicsBuffer& records, const Mesh& mesh, BufferGpu& gpu,
                          uint32_t firstIndex, uint32_t indexCount, int baseVertex, uint32_t instances,
                          int submesh);
    void DrawProcedural(const CameraPass& pass);
    void DrawParticles(const CameraPass& pass);
    void DrawRibbons(const CameraPass& pass);
    void SetFog(GlProgram& program, const CameraPass& pass);
    void SetBlend(const Material& material);

    /// Lives as long as the backend; GPU objects of assets check it before deleting.
    std::shared_ptr<int> _life;
    bool _ok = false;
    FrameTarget _target;
    RenderStats _stats;

    /// The mesh program's variants, by MeshVariant bits (lit 1, shadows 2, specular 4); the
    /// shadowed and specular ones are lit.
    std::array<GlProgram, 8> _meshPrograms;
    GlProgram _meshVertexLitProgram;
    GlProgram _depthProgram;
    GlProgram _skyProgram;
    GlProgram _particleProgram;
    GlProgram _ribbonProgram;
    GlProgram _overlayProgram;
    /// Grass without and with the sun's shadows.
    std::array<GlProgram, 2> _grassPrograms;
    GlProgram _upscaleProgram;

    GLuint _instanceBuffer = 0;
    std::vector<float> _instanceData;
    /// Offset (in instances) of each batch's data: shadow casters, opaque, transparent.
    std::vector<size_t> _batchOffsets;

    GLuint _emptyVao = 0;
    GLuint _particleVao = 0;
    GLuint _particleCorners = 0;
    GLuint _particleInstances = 0;
    GLuint _ribbonVao = 0;
    GLuint _ribbonBuffer = 0;
    GLuint _overlayVao = 0;
    GLuint _overlayVertices = 0;
    GLuint _overlayIndices = 0;

    GLuint _sceneFbo = 0;
    GLuint _sceneColor = 0;
    GLuint _sceneDepth = 0;
    /// The plain picture's colour (drawn scaled into the window).
    GLuint _sceneTexture = 0;
    GLuint _resolveFbo = 0;
    /// The multisampled picture's resolved colour (drawn scaled into the window).
    GLuint _resolveTexture = 0;
    /// Whether the driver resolves a multisampled picture straight into the window.
    enum class DirectResolve { Unknown, Yes, No };
    DirectResolve _directResolve = DirectResolve::Unknown;
    int _sceneWidth = 0;
    int _sceneHeight = 0;
    int _sceneSamples = 0;
    /// Pixels of the 3D picture per game-screen pixel this frame.
    float _sceneScale = 1.0f;
    bool _sceneResolved = true;
    GLuint _shadowFbo = 0;
    GLuint _shadowTexture = 0;
    /// Texels per side (negative: that size failed, shadows stay off).
    int _shadowResolution = 0;
    /// The still casters' own map, and what it was drawn for.
    GLuint _stillShadowFbo = 0;
    GLuint _stillShadowTexture = 0;
    bool _stillShadowValid = false;
    uint64_t _stillShadowSignature = 0;
    Matrix4x4 _stillShadowMatrix;
    /// The light's matrix of the last shadow pass.
    Matrix4x4 _lastShadowMatrix;
    /// The map the frame's lit programs sample (either of the two).
    GLuint _shadowSampled = 0;
    /// Caster keys (mesh, faces, pose) of this and the last shadow pass (sorted).
    std::vector<uint64_t> _casterKeys;
    std::vector<uint64_t> _previousCasterKeys;
    /// Per caster batch, how many of its instances are still.
    std::vector<size_t> _stillCasters;
    uint64_t _stillCasterSignature = 0;
    size_t _movingCasters = 0;
    /// Texels of a shadow map, [x0, x1) x [y0, y1).
    struct TexelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    /// Light-space x/y extent (-1 to 1 across the map) of this pass's moving casters.
    float _movingExtent[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    /// The map drawn into holds the still map's depths except where the moving casters were
    /// drawn last (_movingTexels), so a frame restores only that patch.
    bool _shadowHoldsStill = false;
    TexelRect _movingTexels;
    /// Whether the light's matrix stayed the same from the shadow pass before the last.
    bool _lightWasSame = false;

    std::shared_ptr<Texture2D> _particleTexture;
    std::vector<BatchVertex2D> _overlayVertexData;
    std::vector<uint32_t> _overlayIndexData;
    std::vector<Batch2D> _overlayBatches;
};

}  // namespace Engine
