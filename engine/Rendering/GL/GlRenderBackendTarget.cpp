// The off-screen 3D picture. Software renderers spend most of a frame on multisampling and on the
// number of pixels shaded, so both are quality settings: the picture is drawn into a framebuffer
// of its own (multisampled or not, at a share of the screen's size), then resolved and scaled up
// into the window, whose own framebuffer is never multisampled. The 2D layer draws on top at the
// full size.

#include "engine/Core/Debug.h"
#include "engine/Rendering/GL/GlRenderBackend.h"

namespace Engine {

void GlRenderBackend::ReleaseSceneTarget() {
    GLuint fbos[] = {_sceneFbo, _resolveFbo};
    glDeleteFramebuffers(2, fbos);
    GLuint rbs[] = {_sceneColor, _sceneDepth, _resolveColor};
    glDeleteRenderbuffers(3, rbs);
    _sceneFbo = _resolveFbo = _sceneColor = _sceneDepth = _resolveColor = 0;
    _sceneWidth = _sceneHeight = _sceneSamples = 0;
}

void GlRenderBackend::EnsureSceneTarget(int width, int height, int samples) {
    if (_sceneFbo != 0 && width == _sceneWidth && height == _sceneHeight && samples == _sceneSamples) return;
    ReleaseSceneTarget();
    glGenFramebuffers(1, &_sceneFbo);
    glGenRenderbuffers(1, &_sceneColor);
    glGenRenderbuffers(1, &_sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && samples > 0) {
        // A multisampled picture resolves at its own size first; only a plain one scales.
        glGenFramebuffers(1, &_resolveFbo);
        glGenRenderbuffers(1, &_resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColor);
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
    GLuint source = _sceneFbo;
    if (_resolveFbo != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
        glBlitFramebuffer(0, 0, _sceneWidth, _sceneHeight, 0, 0, _sceneWidth, _sceneHeight,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = _resolveFbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    bool scaled = _sceneWidth != _target.width || _sceneHeight != _target.height;
    glBlitFramebuffer(0, 0, _sceneWidth, _sceneHeight, _target.viewportX, _target.viewportY,
                      _target.viewportX + _target.width, _target.viewportY + _target.height,
                      GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Engine
