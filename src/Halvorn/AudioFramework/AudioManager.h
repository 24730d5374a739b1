#pragma once
// AudioManager: plays every sound of the game by clip name, from the audio database, on pooled
// audio sources. A start returns a sound id (or -1 when nothing plays) that callers keep, or wrap
// in an AudioHandle, to change pitch, fade, pause or stop that one sound.
//
// What stays true:
// - Sounds and music start switched off; until TurnOnSounds every PlaySound returns -1.
//   Switching sounds off stops everything that plays and forgets the throttling.
// - Per clip: a start is refused unless more than TimeBetween seconds of real time have passed
//   since the clip's last start, and while MaxCount instances of it play (0 or less: no limit).
// - A clip name missing from the database logs "AudioClip not found in database: <name>" once per
//   name and returns -1. Refused starts are otherwise silent.
// - Every operation taking a sound id does nothing for an id that does not play (-1 included);
//   ids are never reused, so stale ids and handles are harmless.
// - One-shots are released after their clip's length in game time (they stand still while the time
//   scale is 0, like fades); looped sounds play until stopped. A sound whose object was destroyed
//   with its parent is forgotten and no longer counts against its clip's limit.
// - Music sources are kept apart: the sound operations, counts and throttling do not apply to them.
//
// The manager is a scene component that lives for the whole run; the start-up code calls Init once.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "Halvorn/AudioFramework/AudioComponent.h"
#include "Halvorn/AudioFramework/AudioDatabase.h"
#include "Halvorn/ObjectPooling/ComponentObjectPool.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector3.h"

namespace Halvorn::AudioFramework {

class AudioManager : public Engine::Behaviour {
public:
    /// The database; Init loads the "AudioDatabase" resource when none was set before it.
    std::shared_ptr<const AudioDatabase> audioDatabase;

    /// Once: builds the database lookup, the audio root and the source pool (InitialAudioPoolSize
    /// sources). Later calls do nothing.
    void Init();
    bool isInitialized() const { return _isInitialized; }

    // --- sounds -------------------------------------------------------------------------------

    /// Flat (spatial blend 0), at the world origin under the audio root.
    int32_t PlaySound(std::string_view audioClipName, float pitch = 1.0f, bool looped = false);
    /// At a world position under the audio root; spatialBlend 0 flat .. 1 fully positional.
    int32_t PlaySound(std::string_view audioClipName, Engine::Vector3 position, float pitch, bool looped,
                      float spatialBlend);
    /// Attached to parent at its position, so it follows it; no parent: as the flat form's place.
    int32_t PlaySound(std::string_view audioClipName, Engine::Transform* parent, float pitch, bool looped,
                      float spatialBlend);

    void PauseSound(int32_t soundId);
    /// Resumes a paused sound (or starts a stopped source again); a playing one goes on as it is.
    void ResumeSound(int32_t soundId);
    void SetSoundPitch(int32_t soundId, float pitch);
    /// The source's volume, directly (the recorded base volume stays).
    void SetSoundInstanceVolume(int32_t soundId, float volume);
    /// From 0 to the sound's base volume over seconds of game time.
    void FadeSoundIn(int32_t soundId, float seconds);
    /// From the current volume to 0 over seconds of game time, then released when stopAfter.
    void FadeSoundOut(int32_t soundId, float seconds, bool stopAfter);
    /// Releases the sound at once.
    void StopSound(int32_t soundId);
    /// Releases the oldest playing instance of the clip, if any.
    void StopSound(std::string_view audioClipName);
    /// Stops every fade and releases every sound (not the music).
    void StopAllSounds();

    // --- music --------------------------------------------------------------------------------

    /// A looping music source (replacing the one that plays); nothing while music is off.
    void PlayMusic(std::string_view audioClipName, float pitch = 1.0f);
    void StopMusic();

    // --- switches and volumes -----------------------------------------------------------------

    void TurnOffSounds();
    void TurnOnSounds();
    bool IsSoundEnabled() const { return !_soundMuted; }
    void TurnOffMusic();
    /// With playLastMusic, plays the last music clip again (at pitch 1) if one was ever played.
    void TurnOnMusic(bool playLastMusic);
    bool IsMusicEnabled() const { return !_musicMuted; }
    /// Factor for sounds started afterwards.
    void SetSoundVolume(float value) { _soundVolume = value; }
    /// Sets the playing music's volume to value and the factor for later music.
    void SetMusicVolume(float value);

    /// Real time (seconds since start) of the clip's last start, 0 when never started.
    double GetLastPlayTime(std::string_view audioClipName) const;

    // --- queries ------------------------------------------------------------------------------

    bool IsSoundPlaying(int32_t soundId) const { return Find(soundId) != nullptr; }
    /// The source of a playing sound, nullptr otherwise.
    Engine::AudioSource* GetSoundSource(int32_t soundId) const;
    /// Instances of the clip that play now.
    int32_t GetActiveCount(std::string_view audioClipName) const;
    /// Pooled audio objects made so far (idle and playing).
    int32_t poolSize() const { return _poolSize; }
    Engine::AudioSource* musicSource() const;
    Engine::Transform* audioRoot() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Sound {
        Engine::Ref<AudioComponent> component;
        std::string clipName;
        float baseVolume = 0.0f;
        /// Game time at which a one-shot is released; negative for looped sounds.
        double releaseAt = -1.0;
    };
    struct Fade {
        float from = 0.0f, to = 0.0f, seconds = 0.0f, elapsed = 0.0f;
        bool stopAfter = false;
    };

    int32_t PlaySoundInternal(std::string_view audioClipName, Engine::Vector3 position,
                              Engine::Transform* parent, float pitch, bool looped, float spatialBlend);
    /// The entry of a clip name, logging a missing one once.
    const AudioData* Lookup(std::string_view audioClipName);
    AudioComponent* TakeSource(Engine::Vector3 position, Engine::Transform* parent);
    void ReleaseSound(int32_t soundId);
    /// Returns a component to the pool (or lets it go when its object is gone).
    void ReturnToPool(AudioComponent* component);
    void StartFade(int32_t soundId, float fromVolume, float toVolume, float seconds, bool stopAfter);
    void FinishFade(int32_t soundId, const Fade& fade);
    /// Forgets sounds whose object was destroyed (with a parent of theirs).
    void ForgetDestroyedSounds();
    const Sound* Find(int32_t soundId) const;

    std::shared_ptr<ObjectPooling::ComponentObjectPool<AudioComponent>> _audioPool;
    Engine::Ref<Engine::GameObject> _audioTemplate;
    Engine::Ref<Engine::Transform> _audioRoot;
    int32_t _poolSize = 0;

    std::unordered_map<std::string, double> _lastPlayTimes;
    std::unordered_map<std::string, int32_t> _activeAudioCounts;
    /// Playing sounds by id (oldest first).
    std::map<int32_t, Sound> _audioComponentsById;
    std::map<int32_t, Fade> _fades;
    std::unordered_set<std::string> _reportedMissing;

    Engine::Ref<AudioComponent> _musicAudioComponent;
    std::string _lastPlayedMusicClipName;

    bool _soundMuted = true;
    bool _musicMuted = true;
    float _soundVolume = 1.0f;
    float _musicVolume = 1.0f;
    bool _isInitialized = false;
};

}  // namespace Halvorn::AudioFramework
