/*
 * Keeps the process-wide settings in one shared state object and turns pause, focus and quit
 * reports into behaviour messages and events. The setters just store a value for the getters to
 * hand back. A pause or focus report that matches the stored state ends there; a new one updates
 * the state, reaches the active behaviours, fires its event and, when the app is going away, saves
 * the preferences. Quit merely records a request, and NotifyQuit does the dispatch.
 */
#include "engine/Core/Application.h"

#include "engine/Core/Behaviour.h"
#include "engine/Core/PlayerPrefs.h"

namespace Engine {

namespace {

// The initial values here are also what Reset goes back to.
struct AppState {
    std::string persistentDataPath;
    std::string version = "0.0.0";
    bool playing = false;
    bool devTools = false;
    bool logFrameRate = false;
    std::map<std::string, std::string> developerSwitches;
    int targetFrameRate = -1;
    bool runInBackground = false;
    bool focused = true;
    bool paused = false;
    bool quitRequested = false;
    int exitCode = 0;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
};

// Built on the first call, so code running during static initialisation can already use it.
AppState& A() {
    static AppState state;
    return state;
}

// Works in two passes: collect references to the active behaviours, then call fn on each one that
// still resolves. fn may therefore create or destroy objects without disturbing the walk. Activity
// is checked while collecting, so a behaviour disabled by an earlier call still gets its message.
template <class Fn>
void ForEveryActiveBehaviour(Fn&& fn) {
    std::vector<Ref<Behaviour>> targets;
    // Called on every object at the exit and each pause: no list or cast per object.
    GameObject::ForEachLoaded(
        [&targets](GameObject* go) {
            for (int i = 0, n = go->componentCount(); i < n; ++i)
                if (Behaviour* b = go->GetComponentAtIndex(i)->AsBehaviour();
                    b != nullptr && b->isActiveAndEnabled())
                    targets.emplace_back(b);
        },
        false);
    for (auto& ref : targets)
        if (Behaviour* b = ref.get()) fn(b);
}

}  // namespace

// The reference points into the shared state, so its text changes with the next
// SetPersistentDataPath or Reset; copy it to keep the old value.
const std::string& Application::persistentDataPath() {
    return A().persistentDataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    A().persistentDataPath = std::move(path);
}
const std::string& Application::version() {
    return A().version;
}
void Application::SetVersion(std::string version) {
    A().version = std::move(version);
}
bool Application::isDevToolsRun() {
    return A().devTools;
}
std::optional<std::string> Application::developerSwitch(const std::string& name) {
    auto it = A().developerSwitches.find(name);
    if (it == A().developerSwitches.end()) return std::nullopt;
    return it->second;
}
// Replaces the whole switch map; leaving out the second argument clears the switches set before.
void Application::SetDeveloperRun(bool devTools, std::map<std::string, std::string> switches) {
    A().devTools = devTools;
    A().developerSwitches = std::move(switches);
}
bool Application::logFrameRate() {
    return A().logFrameRate;
}
void Application::SetLogFrameRate(bool value) {
    A().logFrameRate = value;
}
bool Application::isPlaying() {
    return A().playing;
}
void Application::SetIsPlaying(bool playing) {
    A().playing = playing;
}
int Application::targetFrameRate() {
    return A().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    A().targetFrameRate = fps;
}
bool Application::runInBackground() {
    return A().runInBackground;
}
void Application::SetRunInBackground(bool value) {
    A().runInBackground = value;
}
bool Application::isFocused() {
    return A().focused;
}
bool Application::isPaused() {
    return A().paused;
}

// A second call overwrites the exit code, and the request stays set until Reset.
void Application::Quit(int exitCode) {
    A().quitRequested = true;
    A().exitCode = exitCode;
}
bool Application::quitRequested() {
    return A().quitRequested;
}
int Application::exitCode() {
    return A().exitCode;
}

void Application::NotifyPause(bool paused) {
    if (A().paused == paused) return;
    // Stored before the dispatch, so a handler that asks isPaused() sees the new value and a
    // nested report of the same state returns early.
    A().paused = paused;
    ForEveryActiveBehaviour([paused](Behaviour* b) { BehaviourMessages::ApplicationPause(b, paused); });
    pauseChanged.Invoke(paused);
    // A phone may kill a paused app without another word: what was set must be on disk by now.
    if (paused) PlayerPrefs::Flush();
}

void Application::NotifyFocus(bool focused) {
    if (A().focused == focused) return;
    A().focused = focused;
    ForEveryActiveBehaviour([focused](Behaviour* b) { BehaviourMessages::ApplicationFocus(b, focused); });
    focusChanged.Invoke(focused);
    if (!focused) PlayerPrefs::Flush();
}

// The flush comes last so that preferences set by OnApplicationQuit or by a quitting handler are
// written too.
void Application::NotifyQuit() {
    ForEveryActiveBehaviour([](Behaviour* b) { BehaviourMessages::ApplicationQuit(b); });
    quitting.Invoke();
    PlayerPrefs::Flush();
}

RuntimePlatform Application::platform() {
    return A().platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    A().platform = platform;
}

// The events are static members outside AppState, so their listeners have to be cleared
// separately.
void Application::Reset() {
    A() = AppState{};
    focusChanged.Clear();
    pauseChanged.Clear();
    quitting.Clear();
}

}  // namespace Engine
