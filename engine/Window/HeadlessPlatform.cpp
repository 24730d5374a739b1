/*
 * Installs a render system whose null backend takes bare frames, so that a run needs no window. A
 * requested screenshot only earns a warning and Open still succeeds; the destructor uninstalls the
 * render system again.
 */
#include "engine/Window/HeadlessPlatform.h"

#include "engine/Core/Debug.h"
#include "engine/Rendering/NullRenderBackend.h"
#include "engine/Rendering/RenderSystem.h"

namespace Engine {

HeadlessPlatform::HeadlessPlatform(const AppOptions& options) : _options(options) {}

HeadlessPlatform::~HeadlessPlatform() {
    RenderSystem::Uninstall();
}

bool HeadlessPlatform::Open() {
    if (!_options.screenshotPath.empty()) {
        Debug::LogWarning("Screenshot: a headless run draws nothing; " + _options.screenshotPath +
                          " is not written");
    }
    RenderSystem::SetFrameTarget(FrameTarget{});
    // Nobody reads a headless run's draw counts: bare frames.
    RenderSystem::Install(std::make_unique<NullRenderBackend>(NullRenderBackend::Content::FramesOnly));
    return true;
}

}  // namespace Engine
