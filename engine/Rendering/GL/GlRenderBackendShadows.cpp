// The sun's shadow map. On a software renderer drawing the casters is a large part of a frame,
// and most of them stand still (terrain, props, the deck). So a caster whose pose and mesh did
// not change since the last frame counts as still: while the light's matrix stays the same, the
// still casters are drawn once into a map of their own, kept until that set changes; a frame then
// copies it and adds what moves (the plane, its propeller), or samples it as it is when nothing
// moves. Only the patch the moving casters covered last is copied back first, not the whole map.
// A camera that moves changes the matrix at the box's steps: that frame draws the still map
// anew; a light that changes frame after frame draws every caster straight into the map.
// Closed meshes cast with the faces they show (those facing the sun): half the pixels of both.

#include <algorithm>
#include <cstring>

#include "engine/Core/Debug.h"
#include "engine/Rendering/GL/GlGpuResources.h"
#include "engine/Rendering/GL/GlRenderBackend.h"

namespace Engine {

namespace {

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

uint64_t Mix(uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

/// What makes a caster's shadow: its mesh (and that mesh's shape), sub-mesh, faces and pose.
uint64_t CasterKey(const MeshBatch& batch, const Matrix4x4& pose) {
    uint64_t h = Mix((static_cast<uint64_t>(batch.mesh->id()) << 32) ^ batch.mesh->version());
    h = Mix(h ^ (static_cast<uint64_t>(batch.submesh) << 1) ^ (batch.twoSided ? 1u : 0u));
    for (size_t i = 0; i < 16; i += 2) {
        uint64_t pair = 0;
        std::memcpy(&pair, pose.data() + i, sizeof pair);
        h = Mix(h ^ pair);
    }
    return h;
}

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(a.data(), b.data(), 16 * sizeof(float)) == 0;
}

GLuint DepthTexture(int resolution) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return id;
}

/// Grows a light-space x/y extent by a mesh's bounds in a pose (the light's matrix is affine).
void GrowExtent(float (&extent)[4], const Matrix4x4& worldToShadow, const Matrix4x4& pose,
                const Bounds& bounds) {
    const Matrix4x4 m = worldToShadow * pose;
    const Vector3 c = m.MultiplyPoint3x4(bounds.center);
    const Vector3 e = bounds.extents;
    const float ex = Mathf::Abs(m(0, 0)) * e.x + Mathf::Abs(m(0, 1)) * e.y + Mathf::Abs(m(0, 2)) * e.z;
    const float ey = Mathf::Abs(m(1, 0)) * e.x + Mathf::Abs(m(1, 1)) * e.y + Mathf::Abs(m(1, 2)) * e.z;
    extent[0] = Mathf::Min(extent[0], c.x - ex);
    extent[1] = Mathf::Min(extent[1], c.y - ey);
    extent[2] = Mathf::Max(extent[2], c.x + ex);
    extent[3] = Mathf::Max(extent[3], c.y + ey);
}

/// A depth-only framebuffer drawing into the texture, or 0 when the driver refuses it.
GLuint DepthFramebuffer(GLuint texture) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (complete) return fbo;
    glDeleteFramebuffers(1, &fbo);
    return 0;
}

}  // namespace

void GlRenderBackend::ReleaseShadowMaps() {
    GLuint fbos[] = {_shadowFbo, _stillShadowFbo};
    glDeleteFramebuffers(2, fbos);
    GLuint textures[] = {_shadowTexture, _stillShadowTexture};
    glDeleteTextures(2, textures);
    _shadowFbo = _stillShadowFbo = _shadowTexture = _stillShadowTexture = 0;
    _shadowResolution = 0;
    _stillShadowValid = false;
    _shadowHoldsStill = false;
}

void GlRenderBackend::EnsureShadowMap(int resolution) {
    resolution = Mathf::Clamp(resolution, 256, 8192);
    if (_shadowFbo != 0 && resolution == _shadowResolution) return;
    bool failedBefore = _shadowResolution < 0 && -_shadowResolution == resolution;
    if (failedBefore) return;
    ReleaseShadowMaps();
    _shadowTexture = DepthTexture(resolution);
    _shadowFbo = DepthFramebuffer(_shadowTexture);
    if (_shadowFbo == 0) {
        Debug::LogError("Renderer: shadow map framebuffer incomplete; shadows off");
        ReleaseShadowMaps();
        _shadowResolution = -resolution;
        return;
    }
    // Without the still casters' own map every caster is simply drawn each frame.
    _stillShadowTexture = DepthTexture(resolution);
    _stillShadowFbo = DepthFramebuffer(_stillShadowTexture);
    if (_stillShadowFbo == 0) {
        glDeleteTextures(1, &_stillShadowTexture);
        _stillShadowTexture = 0;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    _shadowResolution = resolution;
}

size_t GlRenderBackend::AppendShadowCasters(const CameraPass& pass) {
    // Each batch's still instances first, then its moving ones.
    std::swap(_casterKeys, _previousCasterKeys);
    std::sort(_previousCasterKeys.begin(), _previousCasterKeys.end());
    _casterKeys.clear();
    _stillCasters.assign(pass.shadowCasters.size(), 0);
    _stillCasterSignature = 0;
    _movingCasters = 0;
    _movingExtent[0] = _movingExtent[1] = 1.0f;
    _movingExtent[2] = _movingExtent[3] = -1.0f;
    size_t count = 0;
    for (size_t b = 0; b < pass.shadowCasters.size(); ++b) {
        const MeshBatch& batch = pass.shadowCasters[b];
        _batchOffsets.push_back(count);
        const size_t first = _casterKeys.size();
        for (const InstanceData& i : batch.instances) _casterKeys.push_back(CasterKey(batch, i.localToWorld));
        for (int pass2 = 0; pass2 < 2; ++pass2) {
            for (size_t k = 0; k < batch.instances.size(); ++k) {
                uint64_t key = _casterKeys[first + k];
                bool still = std::binary_search(_previousCasterKeys.begin(), _previousCasterKeys.end(), key);
                if (still != (pass2 == 0)) continue;
                AppendInstance(batch.instances[k]);
                if (still) {
                    ++_stillCasters[b];
                    // The same set in any order gives the same signature.
                    _stillCasterSignature += Mix(key ^ 0x5bd1e995u);
                } else {
                    ++_movingCasters;
                    GrowExtent(_movingExtent, pass.worldToShadow, batch.instances[k].localToWorld,
                               batch.mesh->bounds());
                }
            }
        }
        count += batch.instances.size();
    }
    _stillCasterSignature =
        Mix(_stillCasterSignature ^ static_cast<uint64_t>(_casterKeys.size() - _movingCasters));
    return count;
}

void GlRenderBackend::DrawShadowCasters(const CameraPass& pass, bool still) {
    for (size_t i = 0; i < pass.shadowCasters.size(); ++i) {
        const MeshBatch& b = pass.shadowCasters[i];
        const size_t stillCount = _stillCasters[i];
        const size_t first = still ? 0 : stillCount;
        const size_t instances = still ? stillCount : b.instances.size() - stillCount;
        if (instances == 0) continue;
        MeshGpu* gpu = Prepare(*b.mesh);
        if (gpu == nullptr || b.submesh >= static_cast<int>(gpu->submeshCount.size())) continue;
        GLsizei count = gpu->submeshCount[static_cast<size_t>(b.submesh)];
        if (count == 0) continue;
        if (b.twoSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        glBindVertexArray(gpu->vao);
        BindInstances(_batchOffsets[i] + first);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                Offset(gpu->submeshOffset[static_cast<size_t>(b.submesh)]),
                                static_cast<GLsizei>(instances));
        ++_stats.drawCalls;
        ++_stats.shadowDrawCalls;
    }
}

void GlRenderBackend::DrawShadowMap(const CameraPass& pass) {
    EnsureShadowMap(QualitySettings::shadowResolution);
    _shadowSampled = _shadowTexture;
    if (_shadowFbo == 0) return;
    const bool sameLight = SameMatrix(pass.worldToShadow, _lastShadowMatrix);
    // One step of the box redraws the still map; a light changing frame after frame skips it.
    const bool steadyLight = sameLight || _lightWasSame;
    _lightWasSame = sameLight;
    _lastShadowMatrix = pass.worldToShadow;
    const size_t stillCount = _casterKeys.size() - _movingCasters;
    const bool keepStill = steadyLight && _stillShadowFbo != 0 && stillCount > 0;

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _shadowResolution, _shadowResolution);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);  // the engine's front faces wind clockwise
    // The offset fights acne.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    _depthProgram.Use();
    _depthProgram.Set("uViewProj", pass.worldToShadow);

    if (keepStill) {
        if (!_stillShadowValid || _stillShadowSignature != _stillCasterSignature ||
            !SameMatrix(_stillShadowMatrix, pass.worldToShadow)) {
            glBindFramebuffer(GL_FRAMEBUFFER, _stillShadowFbo);
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawShadowCasters(pass, true);
            _stillShadowValid = true;
            _stillShadowSignature = _stillCasterSignature;
            _stillShadowMatrix = pass.worldToShadow;
            _shadowHoldsStill = false;
        }
        if (_movingCasters == 0) {
            _shadowSampled = _stillShadowTexture;
        } else {
            TexelRect restore{0, 0, _shadowResolution, _shadowResolution};
            if (_shadowHoldsStill) restore = _movingTexels;
            if (!restore.empty()) {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, _stillShadowFbo);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _shadowFbo);
                glBlitFramebuffer(restore.x0, restore.y0, restore.x1, restore.y1, restore.x0, restore.y0,
                                  restore.x1, restore.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            }
            // The moving casters stay inside the texels their bounds cover (and a margin).
            const float half = 0.5f * static_cast<float>(_shadowResolution);
            auto texel = [&](float ndc, float pad) {
                return Mathf::Clamp(static_cast<int>(Mathf::Floor((ndc + 1.0f) * half + pad)), 0,
                                    _shadowResolution);
            };
            _movingTexels = {texel(_movingExtent[0], -2.0f), texel(_movingExtent[1], -2.0f),
                             texel(_movingExtent[2], 3.0f), texel(_movingExtent[3], 3.0f)};
            _shadowHoldsStill = true;
            glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
            if (!_movingTexels.empty()) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(_movingTexels.x0, _movingTexels.y0, _movingTexels.x1 - _movingTexels.x0,
                          _movingTexels.y1 - _movingTexels.y0);
                DrawShadowCasters(pass, false);
                glDisable(GL_SCISSOR_TEST);
            }
        }
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawShadowCasters(pass, true);
        DrawShadowCasters(pass, false);
        _shadowHoldsStill = false;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    BindSceneTarget();
}

}  // namespace Engine
