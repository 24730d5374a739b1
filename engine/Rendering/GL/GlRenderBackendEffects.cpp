// The GL backend's sky, particles, ribbons and 2D overlay.

#include "engine/Rendering/GL/GlRenderBackend.h"

namespace Engine {

namespace {

// Draws a camera's background and effects from a CameraPass, and the 2D layer from a Draw2DList,
// each with a program and vertex array of its own. Particles, ribbons and overlay geometry are
// streamed to the GPU again on each call that has something to draw, then drawn with one call per
// system or batch, adding to _stats. GL state is shared between the methods: each sets the
// blending, culling and depth writes it relies on and turns depth writes back on before it ends.
// DrawOverlay belongs after the camera drawing, because it first resolves the 3D picture into the
// window.
Vector3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

}  // namespace

// Draws three vertices with no vertex buffer. The inverse view-projection matrix lets the program
// turn screen positions back into world directions. Depth is tested but not written, so the sky
// leaves the depth buffer as it found it; the GL_LEQUAL test stays set afterwards.
void GlRenderBackend::DrawSky(const CameraPass& pass) {
    const FrameLighting& l = pass.lighting;
    GlProgram& p = _skyProgram;
    p.Use();
    p.Set("uInvViewProj", pass.view.worldToClipMatrix().inverse());
    p.Set("uCameraPos", pass.view.position);
    p.SetRgb("uTop", l.skyTop);
    p.SetRgb("uHorizon", l.skyHorizon);
    p.SetRgb("uBottom", l.skyBottom);
    p.Set("uExponent", l.skyExponent);
    p.Set("uSunDirection", l.sun.direction);
    // Intensity is capped at 1.5, so a sun of intensity 3 gives its colour times 1.5; a disabled
    // sun gives black.
    p.Set("uSunColor", Rgb(l.sun.color) * (l.sun.enabled ? Mathf::Min(l.sun.intensity, 1.5f) : 0.0f));
    p.Set("uSunDisc", l.skySunDisc && l.sun.enabled ? 1 : 0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++_stats.drawCalls;
}

void GlRenderBackend::DrawParticles(const CameraPass& pass) {
    if (pass.particles.empty()) return;
    // All systems in one upload; each draws its own range.
    std::vector<float> data;
    std::vector<size_t> first;
    for (const ParticleDraw* d : pass.particles) {
        // Twelve floats make one instance, so this is the system's first instance index: systems
        // of 100 and 50 particles start at 0 and 100.
        first.push_back(data.size() / 12);
        for (const ParticleInstance& i : d->instances) {
            data.insert(data.end(),
                        {i.position.x, i.position.y, i.position.z, i.size, i.color.r, i.color.g, i.color.b,
                         i.color.a, i.velocity.x, i.velocity.y, i.velocity.z, i.rotation});
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, _particleInstances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);

    GlProgram& p = _particleProgram;
    p.Use();
    p.Set("uViewProj", pass.view.worldToClipMatrix());
    p.Set("uCameraPos", pass.view.position);
    p.Set("uCameraRight", pass.view.right());
    p.Set("uCameraUp", pass.view.up());
    p.Set("uMainTex", 0);
    SetFog(p, pass);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_particleVao);
    for (size_t k = 0; k < pass.particles.size(); ++k) {
        const ParticleDraw& d = *pass.particles[k];
        const Material& m = *d.material;
        bool additive = m.renderingMode() == RenderingMode::Additive;
        if (additive) {
            // Adds the colour scaled by its alpha, and leaves the target's alpha unchanged.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            // Alpha has its own factors so that coverage builds up: 0.5 drawn over 0.5 gives 0.5 +
            // 0.5 * 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        p.Set("uAdditive", additive ? 1 : 0);
        p.Set("uTint", m.color);
        p.Set("uFog", pass.lighting.fog && m.receiveFog ? 1 : 0);
        p.Set("uStretch", d.renderMode == ParticleRenderMode::Stretch ? 1 : 0);
        p.Set("uLengthScale", d.lengthScale);
        p.Set("uVelocityScale", d.velocityScale);
        glBindTexture(GL_TEXTURE_2D,
                      TextureFor(m.mainTexture ? m.mainTexture.get() : _particleTexture.get()));
        // GL 3.3 draws have no base instance, so the three attributes are pointed at each system's
        // range instead: first instance 100 starts at byte 100 * 48 = 4800. glVertexAttribPointer
        // records the buffer bound to GL_ARRAY_BUFFER, so _particleInstances must stay bound
        // through the loop.
        size_t base = first[k] * 12 * sizeof(float);
        for (GLuint i = 0; i < 3; ++i) {
            glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                                  reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
        }
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(d.instances.size()));
        ++_stats.drawCalls;
        _stats.particles += static_cast<int>(d.instances.size());
    }
    glDepthMask(GL_TRUE);
}

void GlRenderBackend::DrawRibbons(const CameraPass& pass) {
    if (pass.ribbons.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _ribbonBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.ribbonVertices.size() * sizeof(RibbonVertex)),
                 pass.ribbonVertices.data(), GL_STREAM_DRAW);
    GlProgram& p = _ribbonProgram;
    p.Use();
    p.Set("uViewProj", pass.view.worldToClipMatrix());
    p.Set("uCameraPos", pass.view.position);
    p.Set("uMainTex", 0);
    SetFog(p, pass);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_ribbonVao);
    // The batches share one upload and are drawn in list order. Blending and depth writes are
    // chosen again for each, since an opaque ribbon may follow a transparent one.
    for (const RibbonBatch& r : pass.ribbons) {
        const Material& m = *r.material;
        bool additive = m.renderingMode() == RenderingMode::Additive;
        if (m.renderingMode() == RenderingMode::Opaque) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        } else {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            if (additive) {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            } else {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
        }
        p.Set("uAdditive", additive ? 1 : 0);
        p.Set("uTint", m.color);
        p.Set("uFog", pass.lighting.fog && m.receiveFog ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(m.mainTexture.get()));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.firstVertex), static_cast<GLsizei>(r.vertexCount));
        ++_stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
}

void GlRenderBackend::DrawOverlay(const Draw2DList& overlay) {
    // Comes before the early return so that the 3D picture still reaches the window when there is
    // no overlay to draw.
    ResolveSceneTarget();
    if (!_ok || overlay.empty()) return;
    overlay.Build(_overlayVertexData, _overlayIndexData, _overlayBatches);
    glViewport(_target.viewportX, _target.viewportY, _target.width, _target.height);
    glScissor(_target.viewportX, _target.viewportY, _target.width, _target.height);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    GlProgram& p = _overlayProgram;
    p.Use();
    p.Set("uScreenSize", Vector2(static_cast<float>(_target.width), static_cast<float>(_target.height)));
    p.Set("uMainTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_overlayVertexData.size() * sizeof(BatchVertex2D)),
                 _overlayVertexData.data(), GL_STREAM_DRAW);
    // The index buffer binding is part of the vertex array, so _overlayVao must be bound before
    // this upload.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_overlayIndexData.size() * sizeof(uint32_t)),
                 _overlayIndexData.data(), GL_STREAM_DRAW);
    for (const Batch2D& b : _overlayBatches) {
        glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
        // The offset is in bytes: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
        ++_stats.drawCalls;
        ++_stats.overlayBatches;
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace Engine
