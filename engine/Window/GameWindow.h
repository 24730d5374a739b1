#pragma once
// The platform backend of a windowed run: opens the Window, installs the render system with the
// OpenGL backend, feeds Input from the window's events (the mouse as touch, in game-screen pixels
// with the origin at the bottom-left; Escape as the back key), reports focus and minimising to
// Application, and writes the --screenshot PNG. RegisterWithRunner makes the runner use it (and
// HeadlessPlatform for --headless runs).

#include <memory>
#include <vector>

#include "engine/Core/AppRunner.h"
#include "engine/Core/Subscription.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/Window/Window.h"

namespace Engine {

class RenderDemoScene;

class GameWindow final : public WindowBackend {
public:
    explicit GameWindow(AppOptions options, WindowSettings settings = {});
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// False (with a log line that points to --headless) when no window can be opened.
    bool Open() override;
    bool PumpEvents() override;
    void Present() override;

    Window* window() const { return _window.get(); }
    /// Frames presented so far.
    int framesPresented() const { return _frames; }

    /// Makes AppRunner build a GameWindow for windowed runs and a HeadlessPlatform for headless ones.
    static void RegisterWithRunner();

private:
    void Capture();
    /// Brings the swap interval and the screen saver in line with the game's settings.
    void ApplyDisplaySettings();
    int WantedVSync() const;
    void WriteScreenshot();

    AppOptions _options;
    WindowSettings _settings;
    std::unique_ptr<Window> _window;
    std::vector<WindowEvent> _events;
    std::unique_ptr<RenderDemoScene> _demo;
    Subscription _demoContent;
    std::vector<Color32> _shot;
    int _shotWidth = 0;
    int _shotHeight = 0;
    bool _shotWritten = false;
    int _frames = 0;
    int _appliedVSync = -1;
    int _appliedSleepTimeout = 0;
    bool _sleepApplied = false;
    bool _vsyncRefusalLogged = false;
};

}  // namespace Engine
