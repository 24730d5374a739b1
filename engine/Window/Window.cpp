/*
 * Wraps one SDL window with its OpenGL 3.3 core context and translates SDL events into the
 * engine's own. Create takes a share of SDL's video subsystem, picks a size, opens window and
 * context and checks the GL version; the destructor undoes this in reverse. Three coordinate
 * spaces meet here: window points as SDL reports the mouse, drawable pixels, and game-screen
 * pixels inside the letterbox. PollEvents converts pointer positions through all three and
 * remembers held buttons and a close request between calls.
 */
#include "engine/Window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/Core/Debug.h"
#include "engine/Window/Letterbox.h"

namespace Engine {

namespace {

// SDL's video subsystem is shared by every window of the process.
int videoUsers = 0;

// Only the first user starts the subsystem, and a failed start is not counted. Each success must
// be matched by one ReleaseVideo, or the subsystem stays up or is shut down under another window.
bool AcquireVideo(std::string& error) {
    if (videoUsers == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    ++videoUsers;
    return true;
}

void ReleaseVideo() {
    if (videoUsers > 0 && --videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
    if (!AcquireVideo(error)) {
        error = "no display available (" + error + "); run with --headless to play without a window";
        return nullptr;
    }
    // SDL names a driver only once video is initialised, hence the order. The name is copied into
    // a string because the error text below still uses it after ReleaseVideo.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string driverName = driver != nullptr ? driver : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    bool asked = requested != nullptr && driverName == requested;
    // SDL can start on a driver that shows nothing. That counts as no display unless the settings
    // allow it or SDL_VIDEODRIVER names exactly this driver.
    if ((driverName == "offscreen" || driverName == "dummy") && !settings.allowOffscreen && !asked) {
        ReleaseVideo();
        error = "no display available (only SDL's " + driverName +
                " video driver); run with --headless to play without a window";
        return nullptr;
    }
    auto w = std::make_unique<Window>(Key{});
    w->_settings = settings;

    int width = settings.width, height = settings.height;
    // One missing dimension is enough to have both computed. With a 1280x1024 area the height
    // limit is 921, so a 1080x1920 reference gives a window of 518x921.
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 1280, 1024};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        int maxHeight = static_cast<int>(static_cast<float>(usable.h) * 0.9f);
        Letterbox::WindowSizeFor(usable.w, maxHeight, settings.aspectWidth, settings.aspectHeight, width,
                                 height);
    }

    // These attributes must be set before SDL_CreateWindow, since they decide the pixel format and
    // context that SDL asks for.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // Tries the wanted multisampling first and then none: a setting of 4 makes attempts with 4 and
    // 0. The window is destroyed after a failed context because its pixel format was chosen with
    // the old attributes. With a setting of 0 the first failure ends the loop.
    for (int samples : {settings.msaaSamples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
        w->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      width, height, flags);
        if (w->_window != nullptr) {
            w->_context = SDL_GL_CreateContext(w->_window);
            if (w->_context != nullptr) break;
            SDL_DestroyWindow(w->_window);
            w->_window = nullptr;
        }
        if (samples == 0) break;
    }
    // Both handles are null here, so the destructor of w will not release video and it has to be
    // done by hand. The SDL error is read first, before the shutdown can change it.
    if (w->_window == nullptr || w->_context == nullptr) {
        error = std::string("cannot open an OpenGL 3.3 window (") + SDL_GetError() +
                "); run with --headless to play without a window";
        ReleaseVideo();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->_window, w->_context);
    // epoxy reports the version of the current context as major times ten plus minor, so 33 means
    // 3.3 and the context must be made current beforehand.
    if (epoxy_gl_version() < 33) {
        error = "the display offers OpenGL " + std::to_string(epoxy_gl_version()) +
                ", 3.3 is needed; run with --headless to play without a window";
        return nullptr;  // the destructor closes what was opened
    }
    // The result is ignored on purpose of opening anyway: a driver that refuses the interval still
    // leaves a usable window.
    w->SetSwapInterval(settings.vsync);
    if (settings.msaaSamples > 0) glEnable(GL_MULTISAMPLE);
    return w;
}

// The context goes before its window, and video last. An object that opened neither holds no share
// here, as Create has already given it back.
Window::~Window() {
    if (_context != nullptr) SDL_GL_DeleteContext(_context);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    if (_window != nullptr || _context != nullptr) ReleaseVideo();
}

bool Window::SetSwapInterval(int interval) {
    // SDL applies the interval to the current GL context, so one must be current; false means the
    // driver refused the value.
    return SDL_GL_SetSwapInterval(interval) == 0;
}

int Window::swapInterval() const {
    return SDL_GL_GetSwapInterval();
}

bool Window::screenSaverAllowed() {
    return SDL_IsScreenSaverEnabled() == SDL_TRUE;
}

void Window::SetScreenSaverAllowed(bool allowed) {
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

FrameTarget Window::frameTarget() const {
    int w = 1, h = 1;
    DrawableSize(w, h);
    return Letterbox::Fit(w, h, _settings.aspectWidth, _settings.aspectHeight);
}

// On high-density displays the drawable has more pixels than the window has points, so positions
// are scaled first. With a window 540 points wide and a drawable of 1080 pixels, x = 100 becomes
// 200 before the letterbox offset is taken off.
Vector2 Window::ToScreen(int windowX, int windowY) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    DrawableSize(dw, dh);
    float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    return Letterbox::ToScreen(frameTarget(), static_cast<float>(windowX) * sx,
                               static_cast<float>(windowY) * sy);
}

// Returns 0 for keys the engine has no number for, and PollEvents drops those.
int Window::TranslateKey(int k) {
    // Letters, digits and the ASCII control keys share the engine's numbering.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return k;
    switch (k) {
        case SDLK_ESCAPE:
            return 27;
        case SDLK_AC_BACK:
            return 27;  // the back button of devices that have one
        case SDLK_RETURN:
            return 13;
        case SDLK_SPACE:
            return 32;
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_UP:
            return 273;
        case SDLK_DOWN:
            return 274;
        case SDLK_RIGHT:
            return 275;
        case SDLK_LEFT:
            return 276;
        case SDLK_LSHIFT:
            return 304;
        case SDLK_LCTRL:
            return 306;
        default:
            break;
    }
    // Relies on SDL numbering F1 to F12 consecutively: F5 gives 282 + 4 = 286.
    if (k >= SDLK_F1 && k <= SDLK_F12) return 282 + (k - SDLK_F1);
    return 0;
}

// Appends to events without clearing it, and drains SDL's queue. The target is kept in step with
// the window so that inside and clamp test against the same rectangle ToScreen uses.
bool Window::PollEvents(std::vector<WindowEvent>& events) {
    SDL_Event e;
    FrameTarget target = frameTarget();
    auto inside = [&](Vector2 p) {
        return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(target.width) &&
               p.y < static_cast<float>(target.height);
    };
    // The upper limit is size minus one, the last pixel inside the screen: at a width of 1080 a
    // drag to x = 1200 reports 1079.
    auto clamp = [&](Vector2 p) {
        return Vector2{Mathf::Clamp(p.x, 0.0f, static_cast<float>(target.width - 1)),
                       Mathf::Clamp(p.y, 0.0f, static_cast<float>(target.height - 1))};
    };
    while (SDL_PollEvent(&e) != 0) {
        WindowEvent out;
        switch (e.type) {
            case SDL_QUIT:
                _closeRequested = true;
                out.type = WindowEventType::Quit;
                events.push_back(out);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        _closeRequested = true;
                        out.type = WindowEventType::Quit;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out.type = WindowEventType::Resized;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        out.type = WindowEventType::FocusGained;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out.type = WindowEventType::FocusLost;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        out.type = WindowEventType::Minimized;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        out.type = WindowEventType::Restored;
                        break;
                    default:
                        // Goes straight to the next SDL event, so window events of no interest are
                        // not pushed with a default type.
                        continue;
                }
                // Refreshed at once, because pointer events later in the same batch must be judged
                // by the new size.
                target = frameTarget();
                events.push_back(out);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                             : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                   : 2;
                Vector2 p = ToScreen(e.button.x, e.button.y);
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                int bit = 1 << button;
                if (down) {
                    // Presses in the bars are not touches of the game.
                    if (!inside(p)) break;
                    _buttonsHeld |= bit;
                } else {
                    // A release is passed on only if its press was, so the game gets no release
                    // for a press in the bars. A release outside the screen still counts and is
                    // clamped, or a drag that leaves it would never end.
                    if ((_buttonsHeld & bit) == 0) break;
                    _buttonsHeld &= ~bit;
                }
                out.type = down ? WindowEventType::PointerDown : WindowEventType::PointerUp;
                out.position = clamp(p);
                out.button = button;
                events.push_back(out);
                break;
            }
            case SDL_MOUSEMOTION: {
                Vector2 p = ToScreen(e.motion.x, e.motion.y);
                // With no button held, movement over the bars is ignored; a drag that began inside
                // keeps reporting from the nearest edge.
                if (_buttonsHeld == 0 && !inside(p)) break;
                out.type = WindowEventType::PointerMove;
                out.position = clamp(p);
                events.push_back(out);
                break;
            }
            case SDL_MOUSEWHEEL:
                out.type = WindowEventType::Scroll;
                out.scroll = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
                events.push_back(out);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, so holding a key gives one KeyDown and one KeyUp.
                if (e.key.repeat != 0) break;
                out.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
                out.key = TranslateKey(e.key.keysym.sym);
                if (out.key != 0) events.push_back(out);
                break;
            default:
                break;
        }
    }
    // _closeRequested is not reset here, so once closing was asked for, later calls return false
    // as well.
    return !_closeRequested;
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

float Window::displayDpi() const {
    float dpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(_window);
    // Zero stands for an unknown density, so callers must not divide by the result unchecked.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) return 0.0f;
    return dpi;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(_window, title.c_str());
}

std::string Window::glDescription() const {
    // glGetString needs a current context and returns null on error; the question marks keep null
    // out of the std::string.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version != nullptr ? version : "?") + " on " + (renderer != nullptr ? renderer : "?");
}

}  // namespace Engine
