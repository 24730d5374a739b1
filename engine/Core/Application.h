#pragma once
// Process-level settings and notifications. The runner sets the data folder, the version and the
// playing flag; the platform backend reports pause and focus changes, which reach every active
// behaviour (OnApplicationPause / OnApplicationFocus) and the events here.

#include <map>
#include <optional>
#include <string>

#include "engine/Core/Event.h"

namespace Engine {

/// The player platform the game runs on; the desktop build is one of the desktop kinds.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
public:
    /// Folder for the save file, preferences and logs (set by the runner).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static const std::string& version();
    static void SetVersion(std::string version);

    /// A developer run (--dev-tools, or a debug build): developer switches and pages are on.
    static bool isDevToolsRun();
    /// The value a developer switch was given ("" for a flag), or none when it was not.
    static std::optional<std::string> developerSwitch(const std::string& name);
    static void SetDeveloperRun(bool devTools, std::map<std::string, std::string> switches = {});

    /// The run logs its frame rate (--fps).
    static bool logFrameRate();
    static void SetLogFrameRate(bool value);

    /// LinuxPlayer unless a test or a stand-in set another.
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);

    static bool isPlaying();
    static void SetIsPlaying(bool playing);
    /// Frames per second the windowed runner paces to; -1 for the platform default (60).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool runInBackground();
    static void SetRunInBackground(bool value);
    static bool isFocused();
    static bool isPaused();

    /// Asks the runner to stop after the current frame; OnApplicationQuit runs before teardown.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();

    /// Called by the platform backend; dispatches to behaviours and the events below.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    /// Called by the runner before teardown: OnApplicationQuit on behaviours, then quitting.
    static void NotifyQuit();

    static inline Event<bool> focusChanged;
    static inline Event<bool> pauseChanged;
    static inline Event<> quitting;

    static void Reset();
};

}  // namespace Engine
