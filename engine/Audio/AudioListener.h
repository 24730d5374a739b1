#pragma once
// AudioListener: the ears of the scene. Its object's world position and rotation (right axis =
// right ear) place every positional sound. One listener is heard at a time: the most recently
// enabled one still enabled (a second enabled listener is reported once). With none, the ears sit
// at the world origin facing +z, so flat sounds still play.
//
// The global volume and pause are static, like the rest of the engine's process-wide settings:
// they apply with or without a listener object, from the next audio frame on.

#include "engine/Audio/AudioVoice.h"
#include "engine/Core/Behaviour.h"

namespace Engine {

class AudioSystem;

class AudioListener : public Clonable<AudioListener, Behaviour> {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Clonable(other) {}
    ~AudioListener() override;

    /// Overall volume 0..1 of everything heard (default 1).
    static float volume();
    static void SetVolume(float volume);
    /// Holds every source still (except those that ignore the listener's pause) while set.
    static bool pause();
    static void SetPause(bool paused);

    /// The listener being heard, or null.
    static AudioListener* active();
    /// Volume 1, not paused (a new AudioSystem starts from here too).
    static void ResetStatics();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    /// Puts the ears, the volume and the pause into the system's mixer.
    static void Sync(AudioSystem& system);
    void Unregister();

    // Links of the list of enabled listeners (non-owning).
    AudioListener* _prev = nullptr;
    AudioListener* _next = nullptr;
    bool _registered = false;
};

}  // namespace Engine
