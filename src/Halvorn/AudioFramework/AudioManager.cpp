/*
 * Starts, fades and releases sounds on pooled sources, keeping one record per playing sound under
 * its id. A start passes the mute, lookup, throttle and count checks before it takes a source from
 * the pool; Update then advances fades and releases one-shots that are due. ReleaseSound is the
 * common way out: it drops the record, its fade and its share of the clip's count, then returns
 * the source. Music uses the same pool and database but is held in a single separate reference.
 * Init has to run before anything can play, since both kinds of start need the pool.
 */
#include "Halvorn/AudioFramework/AudioManager.h"

#include <algorithm>
#include <vector>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"

namespace Halvorn::AudioFramework {

using Engine::AudioSource;
using Engine::GameObject;

void AudioManager::Init() {
    if (_isInitialized) return;
    // A database set beforehand is kept. If loading fails, the rest of Init still runs and later
    // starts return without playing.
    if (!audioDatabase) audioDatabase = AudioDatabase::Load("AudioDatabase");

    GameObject* root = GameObject::Create("AudioRoot", transform());
    _audioRoot = root->transform();

    // The template stays inactive, so its clones wait inactive until handed out.
    GameObject* audioTemplate = GameObject::Create("Audio");
    audioTemplate->SetActive(false);
    // Activating a clone must not start playback by itself; AudioComponent calls Play once clip,
    // volume and pitch are set.
    audioTemplate->AddComponent<AudioSource>()->SetPlayOnAwake(false);
    AudioComponent* templateComponent = audioTemplate->AddComponent<AudioComponent>();
    Engine::Object::DontDestroyOnLoad(audioTemplate);
    _audioTemplate = audioTemplate;

    _audioPool = ObjectPooling::ComponentObjectPool<AudioComponent>::CreatePool(templateComponent);
    // Both subscriptions come before Allocate, so the sources made at start-up are included in
    // _poolSize and the clearing is in place before the first return.
    _audioPool->OnInstanceCreated.Subscribe(this, [this](AudioComponent*) { ++_poolSize; });
    _audioPool->OnInstancePushed.Subscribe(this, [](AudioComponent* component) { component->Clear(); });
    _audioPool->Allocate(audioDatabase ? std::max(0, audioDatabase->InitialAudioPoolSize) : 0);
    _isInitialized = true;
}

// --- sounds -----------------------------------------------------------------------------------

int32_t AudioManager::PlaySound(std::string_view audioClipName, float pitch, bool looped) {
    return PlaySoundInternal(audioClipName, Engine::Vector3::zero(), nullptr, pitch, looped, 0.0f);
}

int32_t AudioManager::PlaySound(std::string_view audioClipName, Engine::Vector3 position, float pitch,
                                bool looped, float spatialBlend) {
    return PlaySoundInternal(audioClipName, position, nullptr, pitch, looped, spatialBlend);
}

int32_t AudioManager::PlaySound(std::string_view audioClipName, Engine::Transform* parent, float pitch,
                                bool looped, float spatialBlend) {
    // The parent's position is read once for placement; following it afterwards comes from being
    // attached under it.
    Engine::Vector3 position = parent != nullptr ? parent->position() : Engine::Vector3::zero();
    return PlaySoundInternal(audioClipName, position, parent, pitch, looped, spatialBlend);
}

int32_t AudioManager::PlaySoundInternal(std::string_view audioClipName, Engine::Vector3 position,
                                        Engine::Transform* parent, float pitch, bool looped,
                                        float spatialBlend) {
    // All refusals happen before a source is taken, so a refused start changes neither the clip's
    // last play time nor its count.
    if (_soundMuted || !audioDatabase || !_audioPool) return -1;
    const AudioData* data = Lookup(audioClipName);
    if (data == nullptr) return -1;
    // Done before the count is tested, so sounds that vanished with their parent since the last
    // Update do not use up the clip's limit.
    ForgetDestroyedSounds();

    const std::string& name = data->name();
    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    // Equality is refused too. With TimeBetween 0.03 and a last start at 10.00, a start at 10.02
    // is refused and one at 10.04 passes; with TimeBetween 0, a second start at the very same
    // clock reading is refused.
    if (auto last = _lastPlayTimes.find(name);
        last != _lastPlayTimes.end() && now - last->second <= static_cast<double>(data->TimeBetween)) {
        return -1;
    }
    // Creates a zero count for a clip seen for the first time. The reference stays usable down to
    // the increment, because unordered_map keeps its elements in place when it grows.
    int32_t& count = _activeAudioCounts[name];
    if (data->MaxCount >= 1 && count >= data->MaxCount) return -1;

    AudioComponent* component = TakeSource(position, parent);
    if (component == nullptr) return -1;
    // Set before the component starts playback, so the sound is flat or positional from its first
    // moment.
    if (AudioSource* source = component->audioSource())
        source->SetSpatialBlend(Engine::Mathf::Clamp01(spatialBlend));

    Sound sound;
    sound.component = component;
    sound.clipName = name;
    int32_t id = looped ? component->InitLoop(*data, pitch, _soundVolume)
                        : component->InitOneShot(*data, pitch, _soundVolume);
    sound.baseVolume = component->baseVolume;
    if (!looped) {
        // Game time, like the rest of the sound's life. A lowered pitch stretches the clip: wait
        // for all of it rather than cutting it short.
        float length = data->Clip->length();
        // A 2 s clip at pitch 0.5 is held for 4 s. At pitch 2 it is still held for 2 s, and
        // pitches of 0 or below use the plain length, which also avoids dividing by zero.
        if (pitch > 0.0f && pitch < 1.0f) length /= pitch;
        sound.releaseAt = Engine::Time::timeAsDouble() + static_cast<double>(length);
    }
    _audioComponentsById[id] = std::move(sound);
    _lastPlayTimes[name] = now;
    ++count;
    return id;
}

const AudioData* AudioManager::Lookup(std::string_view audioClipName) {
    const AudioData* data = audioDatabase ? audioDatabase->GetAudioData(audioClipName) : nullptr;
    // emplace reports true only for a name not yet in the set, which limits the error to one per
    // name even if the clip is requested every frame.
    if (data == nullptr && _reportedMissing.emplace(audioClipName).second) {
        Engine::Debug::LogError("AudioClip not found in database: " + std::string(audioClipName), this);
    }
    return data;
}

AudioComponent* AudioManager::TakeSource(Engine::Vector3 position, Engine::Transform* parent) {
    // Falls back from the given parent to the audio root, and to the manager's own transform if
    // the root has been destroyed.
    Engine::Transform* under = parent != nullptr ? parent : _audioRoot.get();
    if (under == nullptr) under = transform();
    return _audioPool->Pop(position, Engine::Quaternion::identity(), under, true, false);
}

void AudioManager::PauseSound(int32_t soundId) {
    if (AudioSource* source = GetSoundSource(soundId)) source->Pause();
}

void AudioManager::ResumeSound(int32_t soundId) {
    AudioSource* source = GetSoundSource(soundId);
    // Leaves a playing source alone, since calling Play on it would start the clip over.
    if (source == nullptr || source->isPlaying()) return;
    source->Play();  // resumes after Pause, else starts the clip again
}

void AudioManager::SetSoundPitch(int32_t soundId, float pitch) {
    if (AudioSource* source = GetSoundSource(soundId)) source->SetPitch(pitch);
}

void AudioManager::SetSoundInstanceVolume(int32_t soundId, float volume) {
    if (AudioSource* source = GetSoundSource(soundId)) source->SetVolume(volume);
}

void AudioManager::FadeSoundIn(int32_t soundId, float seconds) {
    const Sound* sound = Find(soundId);
    if (sound == nullptr) return;
    StartFade(soundId, 0.0f, sound->baseVolume, seconds, false);
}

void AudioManager::FadeSoundOut(int32_t soundId, float seconds, bool stopAfter) {
    AudioSource* source = GetSoundSource(soundId);
    if (source == nullptr) return;
    // Starting from the current volume lets a fade-out replace a half-finished fade-in without a
    // jump: a sound that has reached 0.3 goes from 0.3 to 0.
    StartFade(soundId, source->volume(), 0.0f, seconds, stopAfter);
}

void AudioManager::StopSound(int32_t soundId) {
    ReleaseSound(soundId);
}

void AudioManager::StopSound(std::string_view audioClipName) {
    // Ids grow with each start and the map is sorted by id, so the first match is the oldest
    // instance. Releasing erases its entry, hence the return straight afterwards instead of
    // continuing the loop.
    for (const auto& [id, sound] : _audioComponentsById) {
        if (sound.clipName == audioClipName && sound.component) {
            ReleaseSound(id);
            return;
        }
    }
}

void AudioManager::StopAllSounds() {
    _fades.clear();
    // The ids are copied first because ReleaseSound erases from the map that would otherwise be
    // iterated.
    std::vector<int32_t> ids;
    ids.reserve(_audioComponentsById.size());
    for (const auto& entry : _audioComponentsById) ids.push_back(entry.first);
    for (int32_t id : ids) ReleaseSound(id);
}

// Safe to call twice for one id: the second call finds no record and leaves the clip's count
// alone.
void AudioManager::ReleaseSound(int32_t soundId) {
    auto it = _audioComponentsById.find(soundId);
    if (it == _audioComponentsById.end()) return;
    _fades.erase(soundId);
    if (auto count = _activeAudioCounts.find(it->second.clipName); count != _activeAudioCounts.end()) {
        count->second = std::max(0, count->second - 1);
    }
    // Copied out before the erase, which destroys the record that holds the reference.
    Engine::Ref<AudioComponent> component = it->second.component;
    _audioComponentsById.erase(it);
    ReturnToPool(component.get());
}

void AudioManager::ReturnToPool(AudioComponent* component) {
    if (component == nullptr || !_audioPool) return;
    // A source attached to an object that is being destroyed goes with it (a plane torn down
    // with its scene stops its sounds from its own destruction): nothing comes back to the pool.
    if (component->gameObject()->IsDestroying()) return;
    _audioPool->Push(component);  // deactivates it (silencing it) and clears it
}

// --- fades ------------------------------------------------------------------------------------

void AudioManager::StartFade(int32_t soundId, float fromVolume, float toVolume, float seconds,
                             bool stopAfter) {
    // A sound has at most one fade; the newest replaces the running one, including its stopAfter.
    _fades.erase(soundId);
    AudioSource* source = GetSoundSource(soundId);
    if (source == nullptr) return;
    Fade fade{fromVolume, toVolume, seconds, 0.0f, stopAfter};
    // Zero or negative durations jump straight to the end state, so Update never divides by a zero
    // length.
    if (seconds <= 0.0f) {
        FinishFade(soundId, fade);
        return;
    }
    source->SetVolume(fromVolume);
    _fades[soundId] = fade;
}

void AudioManager::FinishFade(int32_t soundId, const Fade& fade) {
    // Sets the exact target, as the last step in Update goes past the end of the fade without
    // writing a volume.
    if (AudioSource* source = GetSoundSource(soundId)) source->SetVolume(fade.to);
    if (fade.stopAfter) ReleaseSound(soundId);
}

void AudioManager::Update() {
    ForgetDestroyedSounds();
    const float dt = Engine::Time::deltaTime();
    // Finished fades are completed after the loop, because FinishFade may release the sound, and
    // that erases from _fades during the iteration.
    std::vector<std::pair<int32_t, Fade>> finished;
    for (auto it = _fades.begin(); it != _fades.end();) {
        Fade& fade = it->second;
        AudioSource* source = GetSoundSource(it->first);
        if (source == nullptr) {
            it = _fades.erase(it);
            continue;
        }
        fade.elapsed += dt;
        if (fade.elapsed < fade.seconds) {
            float t = Engine::Mathf::Clamp01(fade.elapsed / fade.seconds);
            // Linear in game time: from 0.8 to 0 over 2 s, after 0.5 s t is 0.25 and the volume
            // 0.6.
            source->SetVolume(fade.from + (fade.to - fade.from) * t);
            ++it;
            continue;
        }
        finished.emplace_back(it->first, fade);
        it = _fades.erase(it);
    }
    for (const auto& [id, fade] : finished) FinishFade(id, fade);

    const double now = Engine::Time::timeAsDouble();
    // Collected first for the same reason as the fades: releasing erases from the map. Looped
    // sounds carry a negative releaseAt and are skipped.
    std::vector<int32_t> due;
    for (const auto& [id, sound] : _audioComponentsById)
        if (sound.releaseAt >= 0.0 && now >= sound.releaseAt) due.push_back(id);
    for (int32_t id : due) ReleaseSound(id);
}

// Does the bookkeeping of ReleaseSound without the return to the pool, since the object no longer
// exists. Both must lower the count, or the clip would gradually reach its MaxCount with nothing
// playing.
void AudioManager::ForgetDestroyedSounds() {
    for (auto it = _audioComponentsById.begin(); it != _audioComponentsById.end();) {
        if (it->second.component) {
            ++it;
            continue;
        }
        if (auto count = _activeAudioCounts.find(it->second.clipName); count != _activeAudioCounts.end()) {
            count->second = std::max(0, count->second - 1);
        }
        _fades.erase(it->first);
        it = _audioComponentsById.erase(it);
    }
}

// --- music ------------------------------------------------------------------------------------

void AudioManager::PlayMusic(std::string_view audioClipName, float pitch) {
    if (_musicMuted || !audioDatabase || !_audioPool) return;
    const AudioData* data = Lookup(audioClipName);
    if (data == nullptr) return;
    // Placed after the lookup, so an unknown clip name leaves the current music running.
    StopMusic();  // one music source at a time
    AudioComponent* component = TakeSource(Engine::Vector3::zero(), nullptr);
    if (component == nullptr) return;
    if (AudioSource* source = component->audioSource()) source->SetSpatialBlend(0.0f);
    component->InitLoop(*data, pitch, _musicVolume);
    _musicAudioComponent = component;
    // StopMusic does not clear this name, which is how TurnOnMusic can bring the music back after
    // it was switched off.
    _lastPlayedMusicClipName = data->name();
}

void AudioManager::StopMusic() {
    AudioComponent* component = _musicAudioComponent.get();
    _musicAudioComponent.reset();
    if (component == nullptr) return;
    // Stopped explicitly because ReturnToPool leaves a source alone when its object is already
    // being destroyed.
    if (AudioSource* source = component->audioSource()) source->Stop();
    ReturnToPool(component);
}

// --- switches and volumes ---------------------------------------------------------------------

void AudioManager::TurnOffSounds() {
    if (_soundMuted) return;
    _soundMuted = true;
    StopAllSounds();
    _audioComponentsById.clear();
    _activeAudioCounts.clear();
    // With the play times gone, the first start after switching sounds back on is not held back by
    // TimeBetween.
    _lastPlayTimes.clear();
}

void AudioManager::TurnOnSounds() {
    // Only allows new starts; loops stopped by TurnOffSounds have to be started again by their
    // callers, under new ids.
    _soundMuted = false;
}

void AudioManager::TurnOffMusic() {
    if (_musicMuted) return;
    _musicMuted = true;
    StopMusic();
}

void AudioManager::TurnOnMusic(bool playLastMusic) {
    if (!_musicMuted) return;
    // Cleared before the call below, because PlayMusic returns at once while music is muted.
    _musicMuted = false;
    if (playLastMusic && !_lastPlayedMusicClipName.empty()) PlayMusic(_lastPlayedMusicClipName, 1.0f);
}

void AudioManager::SetMusicVolume(float value) {
    _musicVolume = value;
    if (AudioSource* source = musicSource()) source->SetVolume(value);
}

double AudioManager::GetLastPlayTime(std::string_view audioClipName) const {
    auto it = _lastPlayTimes.find(std::string(audioClipName));
    return it != _lastPlayTimes.end() ? it->second : 0.0;
}

// --- queries ----------------------------------------------------------------------------------

const AudioManager::Sound* AudioManager::Find(int32_t soundId) const {
    auto it = _audioComponentsById.find(soundId);
    // A record whose object was destroyed counts as not playing even before ForgetDestroyedSounds
    // removes it, so callers get no dead component.
    return it != _audioComponentsById.end() && it->second.component ? &it->second : nullptr;
}

AudioSource* AudioManager::GetSoundSource(int32_t soundId) const {
    const Sound* sound = Find(soundId);
    return sound != nullptr ? sound->component->audioSource() : nullptr;
}

int32_t AudioManager::GetActiveCount(std::string_view audioClipName) const {
    auto it = _activeAudioCounts.find(std::string(audioClipName));
    return it != _activeAudioCounts.end() ? it->second : 0;
}

AudioSource* AudioManager::musicSource() const {
    AudioComponent* component = _musicAudioComponent.get();
    return component != nullptr ? component->audioSource() : nullptr;
}

Engine::Transform* AudioManager::audioRoot() const {
    return _audioRoot.get();
}

void AudioManager::OnDestroy() {
    // Leave nothing playing or pooled behind a manager that is gone.
    StopMusic();
    StopAllSounds();
    if (_audioPool) _audioPool->DisposePool();
    _audioPool.reset();
    // The template is not a child of this manager and is kept across scene loads, so it has to be
    // destroyed by hand.
    if (GameObject* audioTemplate = _audioTemplate.get()) Engine::Object::Destroy(audioTemplate);
}

}  // namespace Halvorn::AudioFramework
