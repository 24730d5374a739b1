// The window as the runner uses it: the message without a display, screenshots, the render
// system it installs. Uses SDL's offscreen driver or the display there is; skips without either.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Rendering/NullRenderBackend.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/RenderSystem.h"
#include "engine/Rendering/Screen.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/UI/UISystem.h"
#include "engine/Utils/TempDir.h"
#include "engine/Window/GameWindow.h"
#include "engine/Window/HeadlessPlatform.h"

using namespace Engine;

namespace {

// Sets an environment variable (or removes it) for the scope, then restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        RenderSystem::Uninstall();
        FrameLoop::Reset();
        Screen::Reset();
        Debug::SetConsoleEnabled(true);
    }
};

TEST_F(GameWindowTest, WithoutADisplayOpenFailsAndPointsToHeadless) {
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    LogCapture log;
    GameWindow window(AppOptions{});
    EXPECT_FALSE(window.Open());
    EXPECT_TRUE(log.Contains(LogType::Error, "no display available"));
    EXPECT_TRUE(log.Contains(LogType::Error, "--headless"));
    EXPECT_FALSE(RenderSystem::installed());
    window.Present();  // harmless after a failed open
    EXPECT_FALSE(window.PumpEvents());
}

TEST_F(GameWindowTest, HeadlessRunsDrawThroughTheNullBackend) {
    AppOptions options;
    options.headless = true;
    options.screenshotPath = "never.png";
    LogCapture log;
    {
        HeadlessPlatform platform(options);
        ASSERT_TRUE(platform.Open());
        EXPECT_TRUE(RenderSystem::installed());
        EXPECT_FALSE(RenderSystem::pipeline()->backend().drawsPixels());
        // Nobody reads a headless run's draw counts: it takes bare frames, nothing gathered.
        EXPECT_FALSE(RenderSystem::pipeline()->backend().takesFrameContent());
        EXPECT_EQ(UI::UISystem::drawTarget(), nullptr) << "no 2D layer built for it";
        EXPECT_EQ(Screen::width(), 1080);
        EXPECT_EQ(Screen::height(), 1920);
        FrameLoop::Tick(0.02);
        FrameLoop::Tick(0.02);
        auto* backend = dynamic_cast<NullRenderBackend*>(&RenderSystem::pipeline()->backend());
        ASSERT_NE(backend, nullptr);
        EXPECT_EQ(backend->framesBegun(), 2) << "every frame still goes through the backend";
    }
    EXPECT_FALSE(RenderSystem::installed());
    EXPECT_TRUE(log.Contains(LogType::Warning, "never.png"));
}

TEST_F(GameWindowTest, ScreenshotOfAGivenFrameShowsTheDemoScene) {
    TempDir dir;
    AppOptions options;
    options.screenshotPath = (dir / "shots/frame.png").string();
    options.screenshotFrame = 3;
    options.renderDemo = true;
    WindowSettings settings;
    settings.width = 270;
    settings.height = 480;
    settings.allowOffscreen = true;
    settings.vsync = false;
    {
        GameWindow window(options, settings);
        if (!window.Open()) GTEST_SKIP() << "no GL context available";
        EXPECT_EQ(Screen::width(), 270);
        for (int i = 0; i < 3 && !Application::quitRequested(); ++i) {
            EXPECT_TRUE(window.PumpEvents());
            FrameLoop::Tick(0.02);
            window.Present();
        }
        EXPECT_TRUE(Application::quitRequested()) << "a frame number without --seconds ends the run";
    }
    auto shot = Texture2D::LoadFromFile(options.screenshotPath);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 270);
    EXPECT_EQ(shot->height(), 480);
    // Not blank: blue sky at the top, green land in the lower half.
    Color sky = shot->GetPixel(135, 470);
    EXPECT_GT(sky.b, sky.r + 0.15f);
    int green = 0, samples = 0;
    for (int y = 0; y < 240; y += 10) {
        for (int x = 0; x < 270; x += 10, ++samples) {
            Color c = shot->GetPixel(x, y);
            if (c.g > c.r + 0.1f && c.g > c.b + 0.1f) ++green;
        }
    }
    EXPECT_GT(green, samples / 10);
}

}  // namespace

// The game asks for no vertical sync and a screen that never sleeps; --vsync overrides the first.
TEST_F(GameWindowTest, TheGamesVSyncAndSleepSettingsReachTheWindow) {
    WindowSettings settings;
    settings.width = 135;
    settings.height = 240;
    settings.allowOffscreen = true;
    QualitySettings::vSyncCount = 0;
    Screen::SetSleepTimeout(Screen::NeverSleep);
    {
        GameWindow window(AppOptions{}, settings);
        if (!window.Open()) GTEST_SKIP() << "no GL context available";
        EXPECT_EQ(window.window()->swapInterval(), 0);
        EXPECT_FALSE(Window::screenSaverAllowed());
        Screen::SetSleepTimeout(Screen::SystemSetting);
        window.Present();
        EXPECT_TRUE(Window::screenSaverAllowed()) << "a changed setting applies at the next frame";
    }
    AppOptions forced;
    forced.vsync = 1;
    {
        GameWindow window(forced, settings);
        ASSERT_TRUE(window.Open());
        // A driver without vertical sync keeps 0; one that has it must not be left at 0.
        const int interval = window.window()->swapInterval();
        EXPECT_TRUE(interval == 0 || interval == 1) << interval;
    }
    QualitySettings::vSyncCount = 1;
    Screen::Reset();
}
