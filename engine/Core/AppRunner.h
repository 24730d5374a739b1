#pragma once
// The application runner: parses the command line, prepares the data folder, the log file and
// the preferences store (flushed again at quit, pause and focus loss, see Application),
// loads the boot scene (build index 0) and drives the frame loop, headless at a fixed frame step
// or paced in real time for a windowed run. app/main.cpp only registers the game and calls Main.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/DateTime.h"

namespace Engine {

struct AppOptions {
    bool headless = false;
    /// Seconds of (unscaled) game time to run; <= 0 runs until Application::Quit.
    double seconds = 0.0;
    /// Empty: $XDG_DATA_HOME/plane-game or ~/.local/share/plane-game.
    std::string dataDir;
    /// Frame step of a headless run.
    double frameStep = 1.0 / 60.0;
    bool help = false;
    /// Windowed runs: a PNG of frame screenshotFrame (1 = the first; 0 = the last) goes here.
    std::string screenshotPath;
    int screenshotFrame = 0;
    /// Draws the renderer's built-in demo scene over the boot scene.
    bool renderDemo = false;
    /// Logs the frames per second once a second (--fps).
    bool logFrameRate = false;
    /// Windowed runs: vertical blanks per frame, in place of the game's quality setting; -1 keeps
    /// the game's (which is off).
    int vsync = -1;
    /// A developer run: the developer switches below are accepted (a debug build is one by default).
    bool devTools = DebugBuild;
    /// Values of the developer switches given, by switch name ("--level" -> "3"; "" for flags).
    std::map<std::string, std::string> developerSwitches;
    /// Developer runs: the clock's start (UTC) and a shift of it in seconds.
    std::optional<DateTime> clockStart;
    double clockOffsetSeconds = 0.0;
    bool clockOffsetGiven = false;

#ifdef NDEBUG
    static constexpr bool DebugBuild = false;
#else
    static constexpr bool DebugBuild = true;
#endif
};

/// A command-line switch of the game that only a developer run accepts.
struct DeveloperSwitch {
    /// "--level".
    std::string name;
    /// What its value is ("N"); empty for a flag without a value.
    std::string valueName;
    std::string help;
    /// Checks a value: empty when fine, else why not (the run stops with exit code 2).
    std::function<std::string(const std::string& value)> validate;
};

/// A window and its event pump; the renderer provides one for windowed runs (and a stand-in
/// without window for headless ones, which calls only Open and Present).
class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    /// Opens the window; false when it cannot (the run then fails).
    virtual bool Open() = 0;
    /// Polls platform events (feeding Input); false once the window was closed.
    virtual bool PumpEvents() = 0;
    /// Shows the frame just rendered.
    virtual void Present() = 0;
};

class AppRunner {
public:
    /// The preferences file in the data folder, opened before the boot scene loads.
    static constexpr const char* PrefsFileName = "prefs.json";

    /// Parses argv into options; false with a message in error for bad arguments.
    static bool ParseArgs(const std::vector<std::string>& args, AppOptions& options, std::string& error);
    static std::string Usage();
    /// Whether developer-only switches may be used in a run with these options.
    static bool IsDeveloperRun(const AppOptions& options) { return options.devTools; }
    /// The default data folder from the environment.
    static std::string DefaultDataDir();
    /// Adds a developer switch of the game (before Main). A normal run refuses it with a message.
    static void AddDeveloperSwitch(DeveloperSwitch developerSwitch);
    static void ClearDeveloperSwitches();

    using WindowFactory = std::function<std::unique_ptr<WindowBackend>(const AppOptions& options)>;
    /// The platform backend of a run, made from its options (none: windowed runs pace in real time headless).
    static void SetWindowFactory(WindowFactory factory);

    explicit AppRunner(AppOptions options);
    /// Runs until the time is up or Quit; returns the exit code. Prints the summary line.
    int Run();
    /// The summary line of the last run ("headless: 300 frames, scene \"GameStart\"").
    const std::string& summary() const { return _summary; }

    /// Full entry point: parse, run, exit code (2 for bad arguments).
    static int Main(int argc, char** argv);

private:
    bool PrepareDataDir();
    void SetUpClock();
    int RunHeadless();
    int RunRealtime();

    AppOptions _options;
    std::string _summary;
};

}  // namespace Engine
