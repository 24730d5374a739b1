/*
 * Turns the command line into options and runs one game from data folder to teardown. Main parses,
 * prints help or errors, installs the signal handlers and hands the options to Run. Run sets up
 * the folder, log, preferences, clock and audio before it loads scene 0, then picks a loop: a
 * counted one at a fixed step for headless runs, or one paced by a steady clock. Both loops stop
 * on a quit request or a signal, after which Run shuts down in a fixed order. Developer switches
 * and the window factory are process-wide, so they must be registered before Main is called.
 */
#include "engine/Core/AppRunner.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"

namespace Engine {

namespace {

// A function-local static is built on first use, so the factory can be set even during static
// initialisation.
AppRunner::WindowFactory& Factory() {
    static AppRunner::WindowFactory factory;
    return factory;
}

// This is the type a signal handler may write portably. The handler does nothing else: the loops
// read the flag between frames, so the current frame is finished and the normal shutdown still
// runs.
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterrupt(int) {
    g_interrupted = 1;
}

// A trillion frames: over 500 years at 60 frames a second.
constexpr double kMaxFrames = 1e12;
// A headless run without --seconds.
constexpr double kDefaultHeadlessSeconds = 10.0;

// The whole text must be a finite number: "1e3" gives 1000, while "5s" fails because parsing stops
// at the s, and "inf", "nan" and overflowing values fail the finite test. out is untouched on
// failure, so an option keeps its default.
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == nullptr || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::vector<DeveloperSwitch>& DeveloperSwitches() {
    static std::vector<DeveloperSwitch> switches;
    return switches;
}

// The pointer refers into the list and holds only until a switch is added or the list is cleared.
const DeveloperSwitch* FindDeveloperSwitch(const std::string& name) {
    for (const DeveloperSwitch& s : DeveloperSwitches())
        if (s.name == name) return &s;
    return nullptr;
}

// Empty when no valid scene is active, so the summary line can still be written.
std::string ActiveSceneName() {
    Scene s = SceneManager::GetActiveScene();
    return s.IsValid() ? s.name() : std::string();
}

}  // namespace

// Stops at the first bad argument with the earlier ones already stored, so options may be used
// only when this returns true. A value switch given twice keeps the last value.
bool AppRunner::ParseArgs(const std::vector<std::string>& args, AppOptions& options, std::string& error) {
    // The developer flag may come after the switches it allows.
    for (const std::string& a : args)
        if (a == "--dev-tools") options.devTools = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Stepping i here makes the loop skip the value. The next argument is taken as it stands,
        // even with a leading dash, which lets a negative offset such as -2d through. The name a
        // stays bound to the switch itself, so messages name the right one.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--seconds") {
            const std::string* v = value("a number of seconds");
            if (v == nullptr) return false;
            // 0 is accepted and means no limit in a windowed run, but the default length in a
            // headless one.
            if (!ParseNumber(*v, options.seconds) || options.seconds < 0.0) {
                error = "--seconds needs a number of seconds >= 0, got '" + *v + "'";
                return false;
            }
        } else if (a == "--frame-step") {
            const std::string* v = value("a frame step in seconds");
            if (v == nullptr) return false;
            // The step divides the run length further down, so zero must be refused.
            if (!ParseNumber(*v, options.frameStep) || options.frameStep <= 0.0 || options.frameStep > 1.0) {
                error = "--frame-step needs seconds in (0, 1], got '" + *v + "'";
                return false;
            }
        } else if (a == "--screenshot") {
            const std::string* v = value("a file name");
            if (v == nullptr) return false;
            if (v->empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            options.screenshotPath = *v;
        } else if (a == "--screenshot-frame") {
            const std::string* v = value("a frame number");
            if (v == nullptr) return false;
            double frame = 0.0;
            // Numbers are parsed as double, so fractions such as 2.5 are refused by the floor
            // test, and the upper limit keeps the cast to int in range.
            if (!ParseNumber(*v, frame) || frame < 1.0 || frame > 1e9 || frame != std::floor(frame)) {
                error = "--screenshot-frame needs a frame number >= 1, got '" + *v + "'";
                return false;
            }
            options.screenshotFrame = static_cast<int>(frame);
        } else if (a == "--dev-tools") {
            options.devTools = true;
        } else if (a == "--fps") {
            // Switches registered by the game are looked up after this point, so one that reuses a
            // name tested above is never reached.
            options.logFrameRate = true;
        } else if (const DeveloperSwitch* dev = FindDeveloperSwitch(a)) {
            if (!options.devTools) {
                error = a + " is a developer switch; it works only in a developer run (--dev-tools)";
                return false;
            }
            std::string given;
            if (!dev->valueName.empty()) {
                const std::string* v = value(dev->valueName.c_str());
                if (v == nullptr) return false;
                given = *v;
            }
            // The check also runs for a flag without a value, which then sees an empty string. The
            // value is stored only once it has passed.
            if (dev->validate) {
                std::string why = dev->validate(given);
                if (!why.empty()) {
                    error = a + ": " + why;
                    return false;
                }
            }
            options.developerSwitches[a] = given;
        } else if (a == "--vsync") {
            const std::string* v = value("a number of vertical blanks");
            if (v == nullptr) return false;
            double blanks = 0.0;
            if (!ParseNumber(*v, blanks) || blanks < 0.0 || blanks > 4.0 || blanks != std::floor(blanks)) {
                error = "--vsync needs 0 to 4 vertical blanks per frame, got '" + *v + "'";
                return false;
            }
            options.vsync = static_cast<int>(blanks);
        } else if (a == "--render-demo") {
            options.renderDemo = true;
        } else if (a == "--data-dir") {
            const std::string* v = value("a folder");
            if (v == nullptr) return false;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            options.dataDir = *v;
        } else if (a == "--clock") {
            const std::string* v = value("a date and time");
            if (v == nullptr) return false;
            options.clockStart = Clock::ParseStart(*v);
            if (!options.clockStart) {
                error =
                    "--clock needs a date and time like 2027-03-01T10:00:00 (local) or 2027-03-01T10:00:00Z, "
                    "got '" +
                    *v + "'";
                return false;
            }
        } else if (a == "--clock-offset") {
            const std::string* v = value("a signed duration");
            if (v == nullptr) return false;
            auto offset = Clock::ParseOffset(*v);
            if (!offset) {
                error = "--clock-offset needs a signed duration like +90m or -2d (units s, m, h, d), got '" +
                        *v + "'";
                return false;
            }
            options.clockOffsetSeconds = *offset;
            // Tells an offset of zero from no offset at all, so the developer check below also
            // catches a zero offset.
            options.clockOffsetGiven = true;
        } else {
            error = "unknown argument '" + a + "'";
            return false;
        }
    }
    // The frame count must stay an exact whole number; beyond that a run would end at once.
    double seconds = options.seconds > 0.0 ? options.seconds : kDefaultHeadlessSeconds;
    if (seconds / options.frameStep > kMaxFrames) {
        error = "--seconds and --frame-step give more than " +
                std::to_string(static_cast<long long>(kMaxFrames)) + " frames";
        return false;
    }
    // The clock switches are built in, not in the registered list, so they need their own check.
    // It uses the final options, so the order of the arguments does not matter.
    if ((options.clockStart || options.clockOffsetGiven) && !IsDeveloperRun(options)) {
        error = "--clock and --clock-offset are developer switches: add --dev-tools";
        return false;
    }
    return true;
}

std::string AppRunner::Usage() {
    std::string text =
        "usage: plane_game [--headless] [--seconds N] [--data-dir DIR] [--frame-step S]\n"
        "                  [--screenshot FILE [--screenshot-frame N]] [--render-demo] [--vsync N] [--fps]\n"
        "                  [--dev-tools]\n"
        "  --headless      run without window or audio at a fixed frame step\n"
        "  --seconds N     stop after N seconds of game time (headless default: 10)\n"
        "  --data-dir DIR  folder for the save file, preferences and logs\n"
        "  --frame-step S  seconds per headless frame (default 1/60)\n"
        "  --screenshot FILE       write a PNG of the last frame (windowed runs)\n"
        "  --screenshot-frame N    ... of frame N instead, then stop unless --seconds is given\n"
        "  --render-demo   draw the renderer's demo scene\n"
        "  --vsync N       wait for N vertical blanks per frame (default: the game's, off)\n"
        "  --fps           log the frame counter once a second\n"
        "  --dev-tools     a developer run: allows the developer switches below\n"
        "  --clock T       (developer) start the clock at T: 2027-03-01T10:00:00 local, ...Z for UTC\n"
        "  --clock-offset D  (developer) shift the clock by D: +90m, -2d (units s, m, h, d)\n";
    for (const DeveloperSwitch& s : DeveloperSwitches()) {
        std::string head = s.name + (s.valueName.empty() ? "" : " " + s.valueName);
        // Pads the switch to 14 characters so that the help texts line up: "--level N" has 9, so 5
        // spaces are added before the fixed two. A head of 14 or more gets a single one, which
        // also keeps the subtraction from wrapping below zero.
        text +=
            "  " + head + std::string(head.size() < 14 ? 14 - head.size() : 1, ' ') + "  " + s.help + "\n";
    }
    return text;
}

// A switch with a known name replaces the old entry in place, so names stay unique and the order
// in the usage text is kept.
void AppRunner::AddDeveloperSwitch(DeveloperSwitch developerSwitch) {
    for (DeveloperSwitch& s : DeveloperSwitches())
        if (s.name == developerSwitch.name) {
            s = std::move(developerSwitch);
            return;
        }
    DeveloperSwitches().push_back(std::move(developerSwitch));
}

void AppRunner::ClearDeveloperSwitches() {
    DeveloperSwitches().clear();
}

std::string AppRunner::DefaultDataDir() {
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return (std::filesystem::path(xdg) / "plane-game").string();
    // An empty HOME counts as unset; the last resort is a folder under the current directory.
    // Nothing is created here, that is left to PrepareDataDir.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return (std::filesystem::path(home) / ".local" / "share" / "plane-game").string();
    return (std::filesystem::current_path() / "plane-game-data").string();
}

void AppRunner::SetWindowFactory(WindowFactory factory) {
    Factory() = std::move(factory);
}

AppRunner::AppRunner(AppOptions options) : _options(std::move(options)) {}

// Must succeed before anything else in Run, since the log and the preferences live in this folder.
// Failure is printed to stderr because no log file is set yet.
bool AppRunner::PrepareDataDir() {
    std::string dir = _options.dataDir.empty() ? DefaultDataDir() : _options.dataDir;
    std::error_code ec;
    // A folder that already exists is not an error. The second test covers a path that exists but
    // is something else, where ec may be clear and the message has to be supplied.
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "plane_game: cannot use data folder '%s': %s\n", dir.c_str(),
                     ec ? ec.message().c_str() : "not a folder");
        return false;
    }
    Application::SetPersistentDataPath(dir);
    Debug::SetLogFile((std::filesystem::path(dir) / "Player.log").string());
    // Before any scene: the boot scene already counts boots and reads settings from here.
    PlayerPrefs::Open(std::filesystem::path(dir) / PrefsFileName);
    return true;
}

void AppRunner::SetUpClock() {
    // Headless runs go at their own pace, so their clock moves with the simulated seconds.
    if (_options.headless) {
        // Without a given start the simulated clock begins at the present time; the offset is then
        // applied on top.
        Clock::FollowGameTime(_options.clockStart.value_or(DateTime::SystemUtcNow()));
        Clock::Advance(_options.clockOffsetSeconds);
        return;
    }
    // A windowed clock keeps running with the system, so a wanted start becomes a fixed shift from
    // now. A start one hour ahead with an offset of +90m gives 3600 + 5400 = 9000 seconds.
    double shift = _options.clockOffsetSeconds;
    if (_options.clockStart) shift += _options.clockStart->SecondsSince(DateTime::SystemUtcNow());
    Clock::FollowSystem(shift);
}

int AppRunner::Run() {
    if (!PrepareDataDir()) return 1;
    SetUpClock();
    Application::SetIsPlaying(true);
    // Set before the boot scene loads, so its behaviours can already read the switches.
    Application::SetDeveloperRun(_options.devTools, _options.developerSwitches);
    Application::SetLogFrameRate(_options.logFrameRate);
    Debug::Log("plane_game " + Application::version() + (_options.headless ? " (headless)" : ""));
    // Sound for the whole run; headless runs play their voices on the same clock, unmixed, since
    // no one hears them.
    AudioSystemSettings audioSettings;
    audioSettings.output = _options.headless ? AudioOutputKind::Silent : AudioOutputKind::Device;
    // A local of Run, so it still exists while the scenes are torn down below and goes away only
    // when Run returns.
    AudioSystem audio(audioSettings);
    audio.AttachToFrameLoop();
    // The count is tested first, so LoadScene is not called with an index that has no scene.
    if (SceneManager::sceneCountInBuildSettings() == 0 || !SceneManager::LoadScene(0)) {
        Debug::LogError("No boot scene is registered at build index 0");
        Application::SetIsPlaying(false);
        return 1;
    }
    // The exit code is held until the teardown is done. A window that fails to open also comes
    // back here with 1 and goes through the same shutdown.
    int code = _options.headless ? RunHeadless() : RunRealtime();
    // However the run ends (window closed, time up, Ctrl+C), the game first goes to the
    // background as a phone would, so exit times and reminders are written, then quits.
    Application::NotifyPause(true);
    Application::NotifyQuit();
    // Every scene, the objects kept across loads included, is torn down here with its callbacks,
    // while the engine's tables still exist; left to static destruction they would outlive them.
    SceneManager::Reset();
    // The teardown's own OnDestroy writes are kept too; the quit notice flushed the rest.
    PlayerPrefs::Open({});  // written, and the store is this run's no longer
    Application::SetIsPlaying(false);
    // Detached last, so messages logged during the teardown still reach the file.
    Debug::SetLogFile("");
    return code;
}

int AppRunner::RunHeadless() {
    double seconds = _options.seconds > 0.0 ? _options.seconds : kDefaultHeadlessSeconds;
    // Rounded because the division may miss a whole number by a tiny fraction, and truncation
    // would then lose a frame. A run shorter than half a step gives 0 frames.
    auto frames = static_cast<long long>(std::llround(seconds / _options.frameStep));
    long long done = 0;
    std::unique_ptr<WindowBackend> platform;
    // The factory may be unset or return null; the loop then ticks without a backend. If the
    // backend cannot open, no summary is printed.
    if (Factory()) platform = Factory()(_options);
    if (platform && !platform->Open()) return 1;
    // Tested between frames: a frame that asks to quit is still presented and counted.
    while (done < frames && !Application::quitRequested() && g_interrupted == 0) {
        FrameLoop::Tick(_options.frameStep);
        if (platform) platform->Present();
        ++done;
    }
    // Built here because Run resets the scenes afterwards, and the active scene's name would be
    // gone.
    _summary = "headless: " + std::to_string(done) + " frames, scene \"" + ActiveSceneName() + "\"";
    std::printf("%s\n", _summary.c_str());
    std::fflush(stdout);
    // The game's own exit code counts only if it asked to quit; time running out or a signal gives
    // 0.
    return Application::quitRequested() ? Application::exitCode() : 0;
}

int AppRunner::RunRealtime() {
    std::unique_ptr<WindowBackend> window;
    if (Factory()) window = Factory()(_options);
    if (window && !window->Open()) {
        Debug::LogError("The window could not be opened");
        return 1;
    }
    if (!window) std::printf("plane_game: no window backend yet; running without a window (Ctrl-C stops)\n");
    std::fflush(stdout);
    using SteadyClock = std::chrono::steady_clock;
    // A steady clock never jumps when the system time is changed, so frame times cannot turn
    // negative.
    auto last = SteadyClock::now();
    long long frames = 0;
    while (!Application::quitRequested() && g_interrupted == 0) {
        // The limit is measured in unscaled game time, so slow motion or a paused time scale does
        // not lengthen the run.
        if (_options.seconds > 0.0 && Time::unscaledTimeAsDouble() >= _options.seconds) break;
        // Events are pumped before the tick so that the frame sees the newest input; a closed
        // window ends the loop without another frame.
        if (window && !window->PumpEvents()) break;
        auto now = SteadyClock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // The first frame gets 0, since no frame has gone before it; later ones get the real time
        // between loop starts, the sleep included.
        FrameLoop::Tick(frames == 0 ? 0.0 : dt);
        if (window) window->Present();
        ++frames;
        // A target of zero or less falls back to 60, which also keeps the division below valid.
        int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        // The deadline counts from the start of the frame, so work and sleep share one interval.
        // At 60 frames a second, 5 ms of work leaves about 11.7 ms of sleep; after 20 ms the
        // deadline has passed and the sleep returns at once.
        auto next =
            now + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(next);
    }
    _summary = "windowed: " + std::to_string(frames) + " frames, scene \"" + ActiveSceneName() + "\"";
    std::printf("%s\n", _summary.c_str());
    return Application::quitRequested() ? Application::exitCode() : 0;
}

int AppRunner::Main(int argc, char** argv) {
    // Skips the program name, so argc must be at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    std::string error;
    // Errors come before help: --help next to an unknown argument still ends with code 2.
    if (!ParseArgs(args, options, error)) {
        std::fprintf(stderr, "plane_game: %s\n%s", error.c_str(), Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    // Both signals only set the flag, so Ctrl+C and a termination request get the same orderly
    // shutdown as a quit.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    AppRunner runner(std::move(options));
    return runner.Run();
}

}  // namespace Engine
