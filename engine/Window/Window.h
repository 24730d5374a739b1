#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (through libepoxy), portrait, scaled
// to fit the display and resizable with the game screen letterboxed inside. It turns the
// platform's events into WindowEvents in game-screen pixels (origin bottom-left); the mouse
// stands in for touch. Create fails cleanly (null and a message) where no display exists.

#include <memory>
#include <string>
#include <vector>

#include "engine/Math/Vector2.h"
#include "engine/Rendering/RenderBackend.h"

struct SDL_Window;

namespace Engine {

struct WindowSettings {
    std::string title = "Plane Game";
    /// Window size in points; 0 fits the display (90% of its height at the game's aspect).
    int width = 0;
    int height = 0;
    /// The game screen's aspect (the reference layout).
    int aspectWidth = 1080;
    int aspectHeight = 1920;
    bool resizable = true;
    /// Vertical blanks to wait per frame (0: present at once).
    int vsync = 1;
    /// Multisampling of the window's framebuffer; falls back to none when refused. The renderer
    /// multisamples its own 3D picture (QualitySettings::antiAliasing) and copies it in, which a
    /// multisampled window framebuffer refuses: keep 0 unless drawing straight to the window.
    int msaaSamples = 0;
    /// A window that is never shown (benchmarks, tests).
    bool hidden = false;
    /// Accept SDL's offscreen video driver (a context with no screen, what SDL picks on a machine
    /// without a display). Players need a screen, so by default that counts as no display; tests
    /// and benchmarks allow it. SDL_VIDEODRIVER=offscreen in the environment allows it too.
    bool allowOffscreen = false;
};

enum class WindowEventType {
    Quit,
    Resized,
    PointerDown,
    PointerMove,
    PointerUp,
    Scroll,
    KeyDown,
    KeyUp,
    FocusGained,
    FocusLost,
    Minimized,
    Restored
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    /// Game-screen pixels for pointer events (clamped into the screen while a button is held).
    Vector2 position;
    /// Mouse button: 0 left, 1 right, 2 middle.
    int button = 0;
    /// Key value in the engine's key numbering (KeyCode), 0 for keys it does not name.
    int key = 0;
    /// Scroll amount (x right, y up).
    Vector2 scroll;
};

class Window {
    struct Key {};

public:
    /// Opens the window and its context; null with the reason in error when it cannot
    /// (no display, no OpenGL 3.3).
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);
    explicit Window(Key) {}
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Appends this frame's events; false once the window was asked to close.
    bool PollEvents(std::vector<WindowEvent>& events);
    /// Shows the frame drawn since the last call.
    void Swap();
    /// Vertical blanks to wait per swap; false when the driver refuses (the old interval stays).
    bool SetSwapInterval(int interval);
    /// The swap interval in effect (the driver's answer).
    int swapInterval() const;
    /// Whether the desktop's screen saver (and display sleep) may start while the game runs.
    static void SetScreenSaverAllowed(bool allowed);
    static bool screenSaverAllowed();

    /// Where the game screen sits in the drawable right now.
    FrameTarget frameTarget() const;
    /// Size of the drawable in pixels (more than the window's points on high-density displays).
    void DrawableSize(int& width, int& height) const;
    bool closeRequested() const { return _closeRequested; }
    void SetTitle(const std::string& title);
    /// Dots per inch of the window's display, 0 when unknown.
    float displayDpi() const;
    /// The GL version string of the context, for the log.
    std::string glDescription() const;

private:
    Vector2 ToScreen(int windowX, int windowY) const;
    static int TranslateKey(int sdlKey);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    WindowSettings _settings;
    bool _closeRequested = false;
    /// Buttons pressed inside the game screen, so their release is reported wherever it happens.
    int _buttonsHeld = 0;
};

}  // namespace Engine
