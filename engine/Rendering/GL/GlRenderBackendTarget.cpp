// The off-screen 3D picture. Software renderers spend most of a frame on multisampling and on the
// number of pixels shaded, so both are quality settings: the picture is drawn into a framebuffer
// of its own (multisampled or not, at a share of the screen's size), then resolved and scaled up
// into the window, whose own framebuffer is never multisampled. The 2D layer draws on top at the
// full size. The scaled copy is one textured triangle over the game rectangle: a software
// renderer draws that for less than a scaled framebuffer blit of the same pixels.

#include "engine/Core/Debug.h"
#include "engine/Rendering/GL/GlRenderBackend.h"

namespace Engine {

namespace {

/// A colour texture the size of the 3D picture, sampled without mipmaps.
GLuint PictureTexture(int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

}  // namespace

void GlRenderBackend::ReleaseSceneTarget() {
    GLuint fbos[] = {_sceneFbo, _resolveFbo};
    glDeleteFramebuffers(2, fbos);
    GLuint rbs[] = {_sceneColor, _sceneDepth};
    glDeleteRenderbuffers(2, rbs);
    GLuint textures[] = {_sceneTexture, _resolveTexture};
    glDeleteTextures(2, textures);
    _sceneFbo = _resolveFbo = _sceneColor = _sceneDepth = _sceneTexture = _resolveTexture = 0;
    _sceneWidth = _sceneHeight = _sceneSamples = 0;
}

void GlRenderBackend::EnsureSceneTarget(int width, int height, int samples) {
    if (_sceneFbo != 0 && width == _sceneWidth && height == _sceneHeight && samples == _sceneSamples) return;
    ReleaseSceneTarget();
    glGenFramebuffers(1, &_sceneFbo);
    glGenRenderbuffers(1, &_sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    if (samples > 0) {
        glGenRenderbuffers(1, &_sceneColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _sceneColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
    } else {
        _sceneTexture = PictureTexture(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _sceneTexture, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && samples > 0) {
        // A multisampled picture resolves at its own size first, into the texture that scales.
        glGenFramebuffers(1, &_resolveFbo);
        _resolveTexture = PictureTexture(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _resolveTexture, 0);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Debug::LogError("Renderer: off-screen picture of " + std::to_string(width) + "x" +
                        std::to_string(height) + " with " + std::to_string(samples) +
                        " samples is incomplete; drawing to the window");
        ReleaseSceneTarget();
        return;
    }
    _sceneWidth = width;
    _sceneHeight = height;
    _sceneSamples = samples;
}

void GlRenderBackend::BindSceneTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
}

void GlRenderBackend::ResolveSceneTarget() {
    if (_sceneResolved) return;
    _sceneResolved = true;
    glDisable(GL_SCISSOR_TEST);
    bool scaled = _sceneWidth != _target.width || _sceneHeight != _target.height;
    if (_resolveFbo != 0 && !scaled && _directResolve != DirectResolve::No) {
        // Same size: the multisampled picture resolves straight into the window, where the driver
        // allows it (the window's format must match); the first refusal is remembered.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        if (_directResolve == DirectResolve::Unknown) {
            while (glGetError() != GL_NO_ERROR) {
            }
        }
        glBlitFramebuffer(0, 0, _sceneWidth, _sceneHeight, _target.viewportX, _target.viewportY,
                          _target.viewportX + _target.width, _target.viewportY + _target.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (_directResolve == DirectResolve::Unknown) {
            _directResolve = glGetError() == GL_NO_ERROR ? DirectResolve::Yes : DirectResolve::No;
            Debug::Log(_directResolve == DirectResolve::Yes
                           ? "[Renderer] the multisampled picture resolves straight into the window"
                           : "[Renderer] the multisampled picture resolves through a copy");
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (_directResolve == DirectResolve::Yes) return;
    }
    GLuint source = _sceneFbo;
    GLuint picture = _sceneTexture;
    if (_resolveFbo != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
        glBlitFramebuffer(0, 0, _sceneWidth, _sceneHeight, 0, 0, _sceneWidth, _sceneHeight,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = _resolveFbo;
        picture = _resolveTexture;
    }
    if (!scaled || !_ok) {
        // Pixel for pixel: a plain copy.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, _sceneWidth, _sceneHeight, _target.viewportX, _target.viewportY,
                          _target.viewportX + _target.width, _target.viewportY + _target.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(_target.viewportX, _target.viewportY, _target.width, _target.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    _upscaleProgram.Use();
    _upscaleProgram.Set("uPicture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace Engine
