/*
 * Runs the game in an OpenGL window: Open builds the window, the drawing backend and the render
 * system, PumpEvents turns window events into Input and Application calls, and Present finishes
 * each frame. Open has to succeed first; without a window PumpEvents returns false and Present
 * does nothing. Present also compares the vsync and sleep settings with those last applied and
 * takes the screenshot. Its pixels wait in _shot until WriteScreenshot saves them, at the
 * requested frame or in the destructor.
 */
#include "engine/Window/GameWindow.h"

#include <algorithm>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Input.h"
#include "engine/Core/Time.h"
#include "engine/Rendering/GL/GlRenderBackend.h"
#include "engine/Rendering/ImageFile.h"
#include "engine/Rendering/RenderDemoScene.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/RenderSystem.h"
#include "engine/Rendering/Screen.h"
#include "engine/Window/HeadlessPlatform.h"

namespace Engine {

GameWindow::GameWindow(AppOptions options, WindowSettings settings)
    : _options(std::move(options)), _settings(std::move(settings)) {}

GameWindow::~GameWindow() {
    // Without a frame number the screenshot exists only in _shot until now, so it is saved here.
    // The demo callback uses this object and is dropped before the render system goes.
    WriteScreenshot();
    _demoContent.Reset();
    // The backend's GL objects go while the context still exists.
    RenderSystem::Uninstall();
    _window.reset();
}

void GameWindow::RegisterWithRunner() {
    AppRunner::SetWindowFactory([](const AppOptions& options) -> std::unique_ptr<WindowBackend> {
        if (options.headless) return std::make_unique<HeadlessPlatform>(options);
        return std::make_unique<GameWindow>(options);
    });
}

bool GameWindow::Open() {
    std::string error;
    _settings.vsync = WantedVSync();
    _window = Window::Create(_settings, error);
    if (_window == nullptr) {
        Debug::LogError("Window: " + error);
        return false;
    }
    // Built after the window, because its GL calls need the context that Window::Create made
    // current.
    auto backend = std::make_unique<GlRenderBackend>();
    if (!backend->ok()) {
        Debug::LogError(
            "Window: the drawing backend could not start; run with --headless to play without a window");
        _window.reset();
        return false;
    }
    RenderSystem::SetFrameTarget(_window->frameTarget());
    RenderSystem::Install(std::move(backend));
    Screen::SetDpi(_window->displayDpi());
    ApplyDisplaySettings();
    const FrameTarget& t = RenderSystem::frameTarget();
    Debug::Log("Window: " + std::to_string(t.width) + "x" + std::to_string(t.height) +
               " game screen, OpenGL " + _window->glDescription());
    if (_options.renderDemo) {
        _demo = std::make_unique<RenderDemoScene>();
        _demoContent =
            RenderSystem::AddContributor([this](RenderScene& scene, std::vector<CameraDraw>& cameras) {
                _demo->Update(Time::deltaTime());
                _demo->Fill(scene);
                if (cameras.empty()) cameras.push_back(_demo->Camera(Screen::width(), Screen::height()));
            });
    }
    return true;
}

bool GameWindow::PumpEvents() {
    if (_window == nullptr) return false;
    _events.clear();
    bool open = _window->PollEvents(_events);
    for (const WindowEvent& e : _events) {
        switch (e.type) {
            case WindowEventType::PointerDown:
            case WindowEventType::PointerUp:
                // The position is fed before the button, so that the press or release is
                // registered where it happened.
                Input::FeedMousePosition(e.position);
                Input::FeedMouseButton(e.button, e.type == WindowEventType::PointerDown);
                break;
            case WindowEventType::PointerMove:
                Input::FeedMousePosition(e.position);
                break;
            case WindowEventType::Scroll:
                Input::FeedScroll(e.scroll);
                break;
            case WindowEventType::KeyDown:
            case WindowEventType::KeyUp:
                Input::FeedKey(static_cast<KeyCode>(e.key), e.type == WindowEventType::KeyDown);
                break;
            case WindowEventType::Resized:
                RenderSystem::SetFrameTarget(_window->frameTarget());
                break;
            case WindowEventType::FocusGained:
            case WindowEventType::FocusLost:
                Application::NotifyFocus(e.type == WindowEventType::FocusGained);
                break;
            case WindowEventType::Minimized:
            case WindowEventType::Restored:
                Application::NotifyPause(e.type == WindowEventType::Minimized);
                break;
            // Nothing to forward: the close request reaches the caller through the result of
            // PollEvents, after the rest of this batch has been delivered.
            case WindowEventType::Quit:
                break;
        }
    }
    return open;
}

int GameWindow::WantedVSync() const {
    // An option of 0 or more overrides the quality setting, and the result is held to 0 to 4.
    // Option -1 with a vSyncCount of 1 gives 1; option 7 gives 4.
    return std::clamp(_options.vsync >= 0 ? _options.vsync : QualitySettings::vSyncCount, 0, 4);
}

void GameWindow::ApplyDisplaySettings() {
    const int vsync = WantedVSync();
    // _appliedVSync starts at -1, which WantedVSync cannot return, so the first call applies the
    // setting. The value is noted even when the driver refuses it, so a refusal is not retried
    // every frame.
    if (vsync != _appliedVSync) {
        _appliedVSync = vsync;
        if (_window->SetSwapInterval(vsync)) {
            Debug::Log("Window: vertical sync " + (vsync == 0 ? std::string("off") : std::to_string(vsync)));
        } else if (!_vsyncRefusalLogged) {
            // Common under virtual displays; the runner's pacing holds the frame rate anyway.
            _vsyncRefusalLogged = true;
            Debug::Log("Window: the driver offers no control of vertical sync");
        }
    }
    const int sleep = Screen::sleepTimeout();
    // The separate flag forces the first application whatever the timeout is; comparing with the
    // initial 0 alone would skip a timeout of 0.
    if (!_sleepApplied || sleep != _appliedSleepTimeout) {
        _sleepApplied = true;
        _appliedSleepTimeout = sleep;
        // The desktop knows no timeout of its own: never sleeping holds the screen saver off.
        Window::SetScreenSaverAllowed(sleep != Screen::NeverSleep);
    }
}

void GameWindow::Capture() {
    RenderPipeline* pipeline = RenderSystem::pipeline();
    if (pipeline == nullptr || !pipeline->backend().ReadPixels(_shot, _shotWidth, _shotHeight)) {
        // An empty _shot marks a failed read, so that an older frame is not saved in its place.
        _shot.clear();
    }
}

void GameWindow::WriteScreenshot() {
    if (_options.screenshotPath.empty() || _shotWritten) return;
    // Set before the attempt, so there is one try per window and the destructor does not repeat a
    // failed one.
    _shotWritten = true;
    if (_shot.empty()) {
        Debug::LogError("Screenshot: no frame was drawn; " + _options.screenshotPath + " is not written");
        return;
    }
    if (ImageFile::WritePng(_options.screenshotPath, _shot, _shotWidth, _shotHeight)) {
        Debug::Log("Screenshot: frame " + std::to_string(_frames) + " written to " + _options.screenshotPath);
    }
}

void GameWindow::Present() {
    if (_window == nullptr) return;
    // Counted before the screenshot test, so a screenshotFrame of 1 means the first frame
    // presented.
    ++_frames;
    ApplyDisplaySettings();
    if (!_options.screenshotPath.empty() && !_shotWritten) {
        // Without a frame number the last frame counts: the one that reaches --seconds or asks to
        // quit; a run without an end keeps every frame until the window closes.
        bool last = (_options.seconds > 0.0 && Time::unscaledTimeAsDouble() >= _options.seconds) ||
                    Application::quitRequested() || _options.seconds <= 0.0;
        if (_options.screenshotFrame <= 0) {
            if (last) Capture();
        } else if (_frames == _options.screenshotFrame) {
            // A numbered frame is written at once. A run without a time limit then asks to quit,
            // while one with a limit plays on to its end.
            Capture();
            WriteScreenshot();
            if (_options.seconds <= 0.0) Application::Quit(0);
        }
    }
    // Swapping comes after the capture, because the back buffer's content is undefined once it has
    // been swapped.
    _window->Swap();
}

}  // namespace Engine
