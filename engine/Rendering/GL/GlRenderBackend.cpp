/*
 * Draws the engine's frames with OpenGL, uploading meshes and textures when a draw first needs
 * them and keeping the GPU objects on the assets themselves. A frame runs from BeginFrame through
 * DrawCamera for each camera to EndFrame. DrawCamera first packs the instances of its batches into
 * one buffer; _batchOffsets records where each batch starts, and DrawMeshBatches reads it in the
 * same batch order. GPU objects hold a weak reference to _life, which ties them to this backend
 * and its context. The constructor, destructor and drawing methods need that context current.
 */
#include "engine/Rendering/GL/GlRenderBackend.h"

#include <array>
#include <cstring>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Rendering/GL/GlGpuResources.h"
#include "engine/Rendering/GL/GlShaderSources.h"

namespace Engine {

namespace {

// 16 + 4 + 4 floats, 96 bytes per instance; AppendInstance must write the same count in the same
// order.
constexpr GLuint InstanceFloats = 24;  // mat4, colour, emission
constexpr GLsizei InstanceStride = InstanceFloats * sizeof(float);
constexpr GLsizei MeshStride = 12 * sizeof(float);  // position, normal, uv, colour

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Mesh program variants, as bits of an index into the variant table.
constexpr int MeshLit = 1;
// Powers of two, so that the bits combine freely: lit with specular is 1 | 4 = 5.
constexpr int MeshShadows = 2;
constexpr int MeshSpecular = 4;

// Each define ends its own line because WithDefines inserts the text directly before the shader's
// second line. Variant 5 yields LIT and SPECULAR, variant 0 an empty string.
std::string MeshDefines(int variant) {
    std::string defines;
    if ((variant & MeshLit) != 0) defines += "#define LIT\n";
    if ((variant & MeshShadows) != 0) defines += "#define SHADOWS\n";
    if ((variant & MeshSpecular) != 0) defines += "#define SPECULAR\n";
    return defines;
}

}  // namespace

// Builds the programs, then the vertex arrays whose layouts do not depend on a mesh. A failed
// program clears _ok, which makes DrawCamera return at once, but the buffers and vertex arrays are
// still created.
GlRenderBackend::GlRenderBackend() : _life(std::make_shared<int>(0)) {
    _ok = true;
    // Shadows and specular are used with lighting alone, so indices 2, 4 and 6 are left unbuilt;
    // DrawMeshBatches adds those bits to MeshLit and cannot pick them.
    for (int variant :
         {0, MeshLit, MeshLit | MeshShadows, MeshLit | MeshSpecular, MeshLit | MeshShadows | MeshSpecular}) {
        std::string fragment = GlProgram::WithDefines(GlShaderSources::MeshFragment, MeshDefines(variant));
        _ok = _ok && _meshPrograms[static_cast<size_t>(variant)].Build(
                         GlShaderSources::MeshVertex, fragment.c_str(), "mesh " + std::to_string(variant));
    }
    for (size_t shadows = 0; shadows < _grassPrograms.size(); ++shadows) {
        std::string fragment =
            GlProgram::WithDefines(GlShaderSources::GrassFragment, shadows == 1 ? "#define SHADOWS\n" : "");
        _ok = _ok && _grassPrograms[shadows].Build(GlShaderSources::GrassVertex, fragment.c_str(),
                                                   shadows == 1 ? "grass (shadows)" : "grass");
    }
    _ok =
        _ok &&
        _meshVertexLitProgram.Build(GlShaderSources::MeshVertexLitVertex,
                                    GlShaderSources::MeshVertexLitFragment, "mesh (lit per vertex)") &&
        _depthProgram.Build(GlShaderSources::DepthVertex, GlShaderSources::DepthFragment, "depth") &&
        _skyProgram.Build(GlShaderSources::SkyVertex, GlShaderSources::SkyFragment, "sky") &&
        _particleProgram.Build(GlShaderSources::ParticleVertex, GlShaderSources::ParticleFragment,
                               "particle") &&
        _ribbonProgram.Build(GlShaderSources::RibbonVertex, GlShaderSources::RibbonFragment, "ribbon") &&
        _overlayProgram.Build(GlShaderSources::OverlayVertex, GlShaderSources::OverlayFragment, "overlay") &&
        _upscaleProgram.Build(GlShaderSources::SkyVertex, GlShaderSources::UpscaleFragment, "upscale");
    if (!_ok) Debug::LogError("Renderer: built-in shaders failed; nothing will be drawn");

    glGenBuffers(1, &_instanceBuffer);
    glGenVertexArrays(1, &_emptyVao);

    // Particles: one unit quad, instanced.
    glGenVertexArrays(1, &_particleVao);
    glGenBuffers(1, &_particleCorners);
    glGenBuffers(1, &_particleInstances);
    glBindVertexArray(_particleVao);
    const float corners[] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, _particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
    glBindBuffer(GL_ARRAY_BUFFER, _particleInstances);
    // Three vec4 attributes at byte offsets 0, 16 and 32 of a 48-byte record; divisor 1 advances
    // them per instance while the corner at location 0 advances per vertex.
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(1 + i);
        glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                              Offset(i * 4 * sizeof(float)));
        glVertexAttribDivisor(1 + i, 1);
    }

    // Ribbons: position, colour, uv.
    glGenVertexArrays(1, &_ribbonVao);
    glGenBuffers(1, &_ribbonBuffer);
    glBindVertexArray(_ribbonVao);
    glBindBuffer(GL_ARRAY_BUFFER, _ribbonBuffer);
    static_assert(sizeof(RibbonVertex) == 9 * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          Offset(offsetof(RibbonVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          Offset(offsetof(RibbonVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), Offset(offsetof(RibbonVertex, uv)));

    // Overlay: position, uv, colour, clip.
    glGenVertexArrays(1, &_overlayVao);
    glGenBuffers(1, &_overlayVertices);
    glGenBuffers(1, &_overlayIndices);
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVertices);
    // The index buffer binding is stored in the bound vertex array, so it must come after
    // glBindVertexArray; the later bind of 0 keeps other index buffers from replacing it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _overlayIndices);
    GLsizei s = sizeof(BatchVertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, s, Offset(offsetof(BatchVertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s, Offset(offsetof(BatchVertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, s, Offset(offsetof(BatchVertex2D, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, s, Offset(offsetof(BatchVertex2D, clip)));
    glBindVertexArray(0);

    // The default particle: a soft round spot.
    constexpr int size = 64;
    _particleTexture = std::make_shared<Texture2D>(size, size, Color::clear());
    _particleTexture->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            // d falls from 1 at the centre to 0 at the rim, and the clamp holds the corners, which
            // lie beyond radius 1, at 0. The smoothstep in the alpha flattens both ends: d = 0.25
            // gives 0.0625 * 2.5, about 0.16.
            float d = Mathf::Clamp01(1.0f - Mathf::Sqrt(dx * dx + dy * dy));
            _particleTexture->SetPixel(x, y, Color(1, 1, 1, d * d * (3.0f - 2.0f * d)));
        }
    }
    _particleTexture->Apply();
}

// Needs the context still current. _life has to outlast the particle texture, whose TextureGpu
// would otherwise see an expired reference and skip glDeleteTextures.
GlRenderBackend::~GlRenderBackend() {
    GLuint buffers[] = {_instanceBuffer, _particleCorners, _particleInstances,
                        _ribbonBuffer,   _overlayVertices, _overlayIndices};
    glDeleteBuffers(static_cast<GLsizei>(std::size(buffers)), buffers);
    GLuint arrays[] = {_emptyVao, _particleVao, _ribbonVao, _overlayVao};
    glDeleteVertexArrays(static_cast<GLsizei>(std::size(arrays)), arrays);
    ReleaseShadowMaps();
    ReleaseSceneTarget();
    // The particle texture's GPU object goes with it while the context still exists.
    _particleTexture.reset();
    // Meshes and textures that outlive the backend now find their reference expired and make no GL
    // calls when destroyed.
    _life.reset();
}

// Returns the mesh's GPU copy, uploading it when there is none, when another backend made it or
// when the mesh's version has moved on; null if the mesh fails validation. An upload ends with no
// vertex array bound, so callers bind theirs afterwards.
GlRenderBackend::MeshGpu* GlRenderBackend::Prepare(const Mesh& mesh) {
    auto* gpu = dynamic_cast<MeshGpu*>(mesh.gpuResource());
    if (gpu != nullptr && gpu->life.lock() == _life && gpu->version == mesh.version())
        return gpu->valid ? gpu : nullptr;

    ++_stats.uploads;
    auto fresh = std::make_unique<MeshGpu>();
    fresh->life = _life;
    fresh->version = mesh.version();
    std::string reason;
    if (!mesh.Validate(&reason)) {
        Debug::LogError("Renderer: mesh '" + mesh.name + "' not drawn: " + reason);
        // The invalid record is stored too, so a bad mesh is validated and logged once per version
        // rather than at every draw.
        mesh.SetGpuResource(std::move(fresh));
        return nullptr;
    }
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uv();
    const auto& colors = mesh.colors();
    std::vector<float> data;
    data.reserve(positions.size() * 12);
    for (size_t i = 0; i < positions.size(); ++i) {
        Vector3 n = normals.empty() ? Vector3::up() : normals[i];
        Vector2 uv = uvs.empty() ? Vector2::zero() : uvs[i];
        Color c = colors.empty() ? Color::white() : colors[i];
        data.insert(data.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, uv.x, uv.y,
                                 c.r, c.g, c.b, c.a});
    }
    std::vector<uint32_t> indices;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        fresh->submeshOffset.push_back(indices.size() * sizeof(uint32_t));
        fresh->submeshCount.push_back(static_cast<GLsizei>(tris.size()));
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    glGenVertexArrays(1, &fresh->vao);
    glGenBuffers(1, &fresh->vbo);
    glGenBuffers(1, &fresh->ibo);
    glBindVertexArray(fresh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, MeshStride, Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, MeshStride, Offset(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, MeshStride, Offset(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, MeshStride, Offset(8 * sizeof(float)));
    // Locations 4 to 9 hold the instance data. They are enabled here, but their pointers come from
    // BindInstances before the draw, since the starting instance differs by batch.
    for (GLuint loc = 4; loc <= 9; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    fresh->valid = true;
    MeshGpu* raw = fresh.get();
    mesh.SetGpuResource(std::move(fresh));
    // Its coarser stand-ins go up with it: a prewarmed mesh changing detail in flight uploads nothing.
    if (mesh.lod() != nullptr) Prepare(*mesh.lod());
    return raw;
}

// Returns the GL name of an up-to-date copy, with the shared white texture standing in for null.
// An upload binds the texture to the active unit but a cached hit binds nothing, so callers bind
// the result themselves.
GLuint GlRenderBackend::TextureFor(const Texture2D* texture) {
    if (texture == nullptr) texture = Texture2D::whiteTexture().get();
    auto* gpu = dynamic_cast<TextureGpu*>(texture->gpuResource());
    if (gpu != nullptr && gpu->life.lock() == _life && gpu->version == texture->version()) return gpu->id;
    ++_stats.uploads;
    // A changed version alone keeps the GL name and refills it; a new name is made only when this
    // backend has none for the texture.
    if (gpu == nullptr || gpu->life.lock() != _life) {
        auto fresh = std::make_unique<TextureGpu>();
        fresh->life = _life;
        glGenTextures(1, &fresh->id);
        gpu = fresh.get();
        texture->SetGpuResource(std::move(fresh));
    }
    gpu->version = texture->version();
    glBindTexture(GL_TEXTURE_2D, gpu->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->pixels().data());
    // Trilinear filtering needs mip levels, so it forces them even when the mipmaps flag is off.
    bool mips = texture->mipmaps || texture->filterMode == FilterMode::Trilinear;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    GLint mag = texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Without mip levels the minifying filter must be a plain one, or GL treats the texture as
    // incomplete.
    GLint min = mag;
    if (mips) {
        min = texture->filterMode == FilterMode::Point      ? GL_NEAREST_MIPMAP_NEAREST
              : texture->filterMode == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                            : GL_LINEAR_MIPMAP_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    GLint wrap = texture->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return gpu->id;
}

// Resets the statistics and GL state and picks where the 3D goes: an off-screen target at the
// render scale, or the window when _sceneFbo is 0. The scissor and write masks are reset before
// clearing because glClear obeys them.
void GlRenderBackend::BeginFrame(const FrameTarget& target) {
    _target = target;
    _stats = RenderStats();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, target.drawableWidth, target.drawableHeight);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // A setting of 0.1 is raised to 0.25, so a 1280 by 720 screen asks for 320 by 180; the lower
    // limit of 1 below keeps a tiny screen from asking for an empty target.
    float scale = Mathf::Clamp(QualitySettings::renderScale, 0.25f, 1.0f);
    EnsureSceneTarget(Mathf::Max(Mathf::RoundToInt(static_cast<float>(target.width) * scale), 1),
                      Mathf::Max(Mathf::RoundToInt(static_cast<float>(target.height) * scale), 1),
                      QualitySettings::antiAliasing > 1 ? Mathf::Min(QualitySettings::antiAliasing, 8) : 0);
    // The off-screen picture is copied over the whole game screen, so the window itself needs
    // clearing only for letterbox bars, or when the 3D draws straight into it (a software
    // renderer pays for every pixel cleared).
    bool letterboxed = target.viewportX != 0 || target.viewportY != 0 ||
                       target.width != target.drawableWidth || target.height != target.drawableHeight;
    if (_sceneFbo == 0 || letterboxed) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(_sceneFbo == 0 ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
    }
    _sceneResolved = _sceneFbo == 0;
    _sceneScale = _sceneFbo != 0
                      ? static_cast<float>(_sceneWidth) / static_cast<float>(Mathf::Max(target.width, 1))
                      : 1.0f;
    BindSceneTarget();
    if (_sceneFbo != 0) {
        glViewport(0, 0, _sceneWidth, _sceneHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

// Maps the camera's game-screen rectangle to pixels of the bound target. Letterbox offsets apply
// in the window alone, since the off-screen target holds just the game screen. At scale 0.5 a
// rectangle at x = 100, 400 wide, becomes x = 50, 200 wide.
void GlRenderBackend::SetCameraViewport(const CameraPass& pass) {
    const Rect& r = pass.view.pixelRect;
    bool offscreen = _sceneFbo != 0;
    float k = _sceneScale;
    GLint x = (offscreen ? 0 : _target.viewportX) + Mathf::RoundToInt(r.x * k);
    GLint y = (offscreen ? 0 : _target.viewportY) + Mathf::RoundToInt(r.y * k);
    GLsizei w = Mathf::Max(Mathf::RoundToInt(r.width * k), 1);
    GLsizei h = Mathf::Max(Mathf::RoundToInt(r.height * k), 1);
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, which keeps a camera's clear inside its
    // own rectangle.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
}

void GlRenderBackend::AppendInstance(const InstanceData& i) {
    _instanceData.insert(_instanceData.end(), i.localToWorld.m.begin(), i.localToWorld.m.end());
    _instanceData.insert(_instanceData.end(), {i.color.r, i.color.g, i.color.b, i.color.a, i.emission.r,
                                               i.emission.g, i.emission.b, i.emission.a});
}

// Packs the pass's instances in the order shadow casters, opaque, transparent, and records the
// first instance of each batch. Without shadows, opaque batches of 3 and 5 instances and a
// transparent one of 2 get offsets 0, 3 and 8.
void GlRenderBackend::UploadInstances(const CameraPass& pass) {
    _instanceData.clear();
    _batchOffsets.clear();
    size_t count = 0;
    auto append = [&](const std::vector<MeshBatch>& batches) {
        for (const MeshBatch& b : batches) {
            // Empty batches get an offset too, so that the index stays in step with the batch
            // number when DrawMeshBatches skips some.
            _batchOffsets.push_back(count);
            for (const InstanceData& i : b.instances) AppendInstance(i);
            count += b.instances.size();
        }
    };
    if (pass.shadows) count = AppendShadowCasters(pass);
    append(pass.opaque);
    append(pass.transparent);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceData.size() * sizeof(float)),
                 _instanceData.empty() ? nullptr : _instanceData.data(), GL_STREAM_DRAW);
}

// Points locations 4 to 9 at a batch's first instance. The pointers are stored in the bound vertex
// array, so the mesh's must be bound first. For instance 10 the base is 960 bytes, and location 9
// reads from 960 + 80 = 1040.
void GlRenderBackend::BindInstances(size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    size_t base = firstInstance * InstanceStride;
    for (GLuint i = 0; i < 6; ++i) {
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, InstanceStride,
                              Offset(base + i * 4 * sizeof(float)));
    }
}

void GlRenderBackend::SetFog(GlProgram& program, const CameraPass& pass) {
    const FrameLighting& l = pass.lighting;
    program.Set("uFog", l.fog ? 1 : 0);
    program.SetRgb("uFogColor", l.fogColor);
    program.Set("uFogRange", Vector2(l.fogStart, l.fogEnd));
}

void GlRenderBackend::SetBlend(const Material& m) {
    switch (m.renderingMode()) {
        case RenderingMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case RenderingMode::Transparent:
            glEnable(GL_BLEND);
            // The separate alpha factors keep an opaque target opaque: alpha 0.5 over 1 gives 0.5
            // + 1 * 0.5 = 1, where the colour factors would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case RenderingMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
    glDepthMask(m.zWrite() ? GL_TRUE : GL_FALSE);
    switch (m.cullMode) {
        case CullMode::Back:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        case CullMode::Front:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case CullMode::Off:
            glDisable(GL_CULL_FACE);
            break;
    }
}

// Draws one list of batches, one instanced call for each that is drawable, after UploadInstances
// has filled the buffer for the same pass. Material state is sent when the program or material
// differs from the previous batch's, so neighbours that share both cost less.
void GlRenderBackend::DrawMeshBatches(const CameraPass& pass, const std::vector<MeshBatch>& batches,
                                      bool transparent) {
    if (batches.empty()) return;
    const FrameLighting& l = pass.lighting;
    const bool shadowsReady = pass.shadows && _shadowFbo != 0;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowsReady ? _shadowSampled : 0);
    // Unit 0 stays active so that uploads in TextureFor do not disturb the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    const Vector3 sunColor = l.sun.enabled
                                 ? Vector3(l.sun.color.r, l.sun.color.g, l.sun.color.b) * l.sun.intensity
                                 : Vector3::zero();
    // The pass's values go to each program the first time this call uses it.
    std::array<bool, 8> passSet{};
    bool vertexLitSet = false;
    auto programFor = [&](const Material& m, bool receiveShadows) -> GlProgram& {
        bool* set = &vertexLitSet;
        GlProgram* p = &_meshVertexLitProgram;
        // Per-vertex lighting uses one program for all materials, with uLit telling lit from
        // unlit; otherwise the material picks a variant, such as 1 | 2 | 4 = 7 for a smooth, lit
        // surface receiving shadows.
        if (!QualitySettings::vertexLighting) {
            int variant = 0;
            if (m.shading == ShadingModel::Lit) {
                variant = MeshLit;
                if (shadowsReady && receiveShadows) variant |= MeshShadows;
                if (Mathf::Clamp01(m.smoothness) > 0.0f) variant |= MeshSpecular;
            }
            set = &passSet[static_cast<size_t>(variant)];
            p = &_meshPrograms[static_cast<size_t>(variant)];
        }
        if (!*set) {
            *set = true;
            // glUniform writes to the current program, so it is made current before its values are
            // set. The flags start false on each call, as another camera's values may still be in
            // the program.
            p->Use();
            p->Set("uViewProj", pass.view.worldToClipMatrix());
            p->Set("uShadowMatrix", pass.worldToShadow);
            p->Set("uCameraPos", pass.view.position);
            p->Set("uSunDirection", l.sun.direction);
            p->Set("uSunColor", sunColor);
            p->Set("uShadowStrength", Mathf::Clamp01(l.sun.shadowStrength));
            p->Set("uShadowTexel",
                   _shadowResolution > 0 ? 1.0f / static_cast<float>(_shadowResolution) : 0.0f);
            p->SetRgb("uAmbientSky", l.ambientSky);
            p->SetRgb("uAmbientEquator", l.ambientEquator);
            p->SetRgb("uAmbientGround", l.ambientGround);
            p->Set("uMainTex", 0);
            p->Set("uShadowMap", 1);
        }
        return *p;
    };

    // Skips the offsets of the lists packed earlier, which needs one offset per shadow caster
    // batch. With 4 casters and 6 opaque batches, transparent batch 2 is at index 12.
    size_t first = (pass.shadows ? pass.shadowCasters.size() : 0) + (transparent ? pass.opaque.size() : 0);
    const Material* bound = nullptr;
    GlProgram* used = nullptr;
    for (size_t i = 0; i < batches.size(); ++i) {
        const MeshBatch& b = batches[i];
        if (b.mesh == nullptr || b.material == nullptr || b.instances.empty()) continue;
        MeshGpu* gpu = Prepare(*b.mesh);
        if (gpu == nullptr || b.submesh >= static_cast<int>(gpu->submeshCount.size())) continue;
        GLsizei count = gpu->submeshCount[static_cast<size_t>(b.submesh)];
        if (count == 0) continue;
        const Material& m = *b.material;
        GlProgram& p = programFor(m, b.receiveShadows);
        if (&p != used) {
            p.Use();
            used = &p;
            // Uniform values belong to a program, so after a switch the material's must be sent
            // again, even for the same material.
            bound = nullptr;
        }
        if (&m != bound) {
            bound = &m;
            SetBlend(m);
            p.Set("uLit", m.shading == ShadingModel::Lit ? 1 : 0);
            p.Set("uSmoothness", Mathf::Clamp01(m.smoothness));
            p.Set("uTexST", Vector4(m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                                    m.mainTextureOffset.y));
            p.Set("uFog", l.fog && m.receiveFog ? 1 : 0);
            p.SetRgb("uFogColor", l.fogColor);
            p.Set("uFogRange", Vector2(l.fogStart, l.fogEnd));
            glBindTexture(GL_TEXTURE_2D, TextureFor(m.mainTexture.get()));
        }
        // Comes after Prepare, which unbinds the vertex array when it uploads, and before
        // BindInstances, which writes into it.
        glBindVertexArray(gpu->vao);
        BindInstances(_batchOffsets[first + i]);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                Offset(gpu->submeshOffset[static_cast<size_t>(b.submesh)]),
                                static_cast<GLsizei>(b.instances.size()));
        ++_stats.drawCalls;
        ++_stats.batches;
        _stats.instances += static_cast<int>(b.instances.size());
        _stats.triangles += count / 3 * static_cast<int>(b.instances.size());
    }
}

// Draws one camera: the shadow map first, then its rectangle of the scene. Opaque meshes go in
// before the sky, and transparent meshes, particles and ribbons follow, so that blending mixes
// them with what is already there.
void GlRenderBackend::DrawCamera(const CameraPass& pass) {
    if (!_ok) return;
    UploadInstances(pass);
    if (pass.shadows) DrawShadowMap(pass);

    SetCameraViewport(pass);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Earlier blended draws may have left depth writes off, and glClear would then leave the depth
    // buffer untouched.
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);  // the engine's front faces wind clockwise
    const Color& bg = pass.backgroundColor;
    switch (pass.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            // Keeps the colours of cameras drawn before and lets this one draw over them
            // regardless of their depth.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    DrawMeshBatches(pass, pass.opaque, false);
    DrawProcedural(pass);
    if (pass.clearFlags == CameraClearFlags::Skybox) DrawSky(pass);
    DrawMeshBatches(pass, pass.transparent, true);
    DrawParticles(pass);
    DrawRibbons(pass);

    // Puts back the state that the last material may have changed, so that it does not leak into
    // later passes.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlRenderBackend::EndFrame() {
    ResolveSceneTarget();
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

// Copies the game screen, without letterbox bars, out of the window's back buffer, bottom row
// first. It has to run after the scene is resolved and before the buffers are swapped, which
// leaves the back buffer undefined.
bool GlRenderBackend::ReadPixels(std::vector<Color32>& pixels, int& width, int& height) {
    width = _target.width;
    height = _target.height;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(_target.viewportX, _target.viewportY, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    // An error raised by an earlier GL call and not yet read also makes this false.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace Engine
