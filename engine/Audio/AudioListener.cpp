/*
 * Holds the process-wide volume and pause together with a linked list of enabled listeners, and
 * copies the result into a mixer. OnEnable appends a listener at the tail, which is the one heard;
 * OnDisable and the destructor unlink it, so the one enabled before it takes over. The setters
 * touch only the shared state, which reaches a mixer when Sync runs.
 */
#include "engine/Audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Debug.h"

namespace Engine {

namespace {

// Plain data with constant initialisation: valid even while objects are torn down at exit.
struct ListenerState {
    float volume = 1.0f;
    bool paused = false;
    bool warnedSeveral = false;
    // Enabled listeners in enabling order (an intrusive list); the last one is heard.
    AudioListener* last = nullptr;
    int count = 0;
};

constinit ListenerState g_state;

ListenerState& State() {
    return g_state;
}

}  // namespace

AudioListener::~AudioListener() {
    Unregister();
}

float AudioListener::volume() {
    return State().volume;
}

void AudioListener::SetVolume(float volume) {
    // Infinity is not clamped to 1: every non-finite value means silence.
    State().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

bool AudioListener::pause() {
    return State().paused;
}

void AudioListener::SetPause(bool paused) {
    State().paused = paused;
}

AudioListener* AudioListener::active() {
    return State().last;
}

// The list and its count stay as they are, because enabled listeners are still linked into it.
void AudioListener::ResetStatics() {
    ListenerState& s = State();
    s.volume = 1.0f;
    s.paused = false;
    s.warnedSeveral = false;
}

void AudioListener::OnEnable() {
    ListenerState& s = State();
    // Unlinking first makes a repeated enable move the listener to the tail instead of linking it
    // twice.
    Unregister();
    _prev = s.last;
    _next = nullptr;
    if (s.last != nullptr) s.last->_next = this;
    s.last = this;
    _registered = true;
    ++s.count;
    if (s.count > 1 && !s.warnedSeveral) {
        Debug::LogWarning("[Audio] There are " + std::to_string(s.count) +
                              " audio listeners enabled; only the last one enabled is heard",
                          this);
        s.warnedSeveral = true;
    }
}

void AudioListener::OnDisable() {
    Unregister();
}

void AudioListener::Unregister() {
    if (!_registered) return;
    ListenerState& s = State();
    if (_prev != nullptr) _prev->_next = _next;
    if (_next != nullptr) {
        _next->_prev = _prev;
    } else {
        // This was the tail, so the previous listener, or null, is now the one heard.
        s.last = _prev;
    }
    _prev = _next = nullptr;
    _registered = false;
    --s.count;
}

void AudioListener::Sync(AudioSystem& system) {
    AudioMixer& mixer = system.mixer();
    mixer.SetListenerVolume(volume());
    mixer.SetListenerPaused(pause());
    AudioListenerPose pose;
    if (AudioListener* listener = active(); listener != nullptr && listener->transform() != nullptr) {
        pose.position = listener->transform()->position();
        pose.rotation = listener->transform()->rotation();
    }
    mixer.SetListenerPose(pose);
}

}  // namespace Engine
