/*
 * Tests the rules by which AudioManager accepts, places and ends sounds. PlaySound returns a
 * positive id, or -1 when sounds are off, the clip is unknown, the last start was too recent or
 * too many instances play; the other calls take that id. Sounds use pooled sources that return to
 * the pool when they end, and may be destroyed along with a parent they were attached to.
 * Throttling is measured in real time but the life of a one-shot in game time, so tests move both
 * with Tick and part them with the time scale.
 */
#include "AudioFixture.h"
#include "engine/Audio/AudioSource.h"

using namespace AudioFrameworkTest;
using Engine::LogCapture;
using Engine::LogType;

namespace {

class AudioManagerTest : public AudioFixture {};

TEST_F(AudioManagerTest, SoundsStartSwitchedOffAndSwitchingOffStopsEverything) {
    AudioManager* audio = MakeManager(DefaultDatabase(), false);
    EXPECT_FALSE(audio->IsSoundEnabled());
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_EQ(audio->PlaySound("Click"), -1);

    audio->TurnOnSounds();
    int32_t click = audio->PlaySound("Click");
    int32_t engine = audio->PlaySound("Engine", 1.0f, true);
    EXPECT_EQ(click, 1);  // ids start at 1
    EXPECT_GT(engine, click);
    EXPECT_TRUE(audio->GetSoundSource(engine)->isPlaying());
    // Starting Coin records its play time, so the second start in the same instant is refused and
    // there is something for TurnOffSounds to clear.
    audio->PlaySound("Coin");
    EXPECT_EQ(audio->PlaySound("Coin"), -1);  // throttled

    audio->TurnOffSounds();
    EXPECT_FALSE(audio->IsSoundPlaying(click));
    EXPECT_FALSE(audio->IsSoundPlaying(engine));
    EXPECT_EQ(audio->GetActiveCount("Engine"), 0);
    // No frame passes in this test, so the last Coin below is asked for in the same instant as the
    // first. It can start only because the recorded time was wiped here.
    EXPECT_EQ(audio->GetLastPlayTime("Coin"), 0.0);
    EXPECT_EQ(audio->PlaySound("Click"), -1);

    audio->TurnOnSounds();  // nothing comes back, and throttling starts afresh
    EXPECT_FALSE(audio->IsSoundPlaying(engine));
    EXPECT_NE(audio->PlaySound("Coin"), -1);
}

TEST_F(AudioManagerTest, TimeBetweenCountsRealTime) {
    AudioManager* audio = MakeManager();
    EXPECT_NE(audio->PlaySound("Coin"), -1);
    EXPECT_EQ(audio->PlaySound("Coin"), -1);  // same instant: 0 is not more than 0
    // One frame moves real time on by 0.02 s, which is more than Coin's TimeBetween of 0.
    Tick();
    EXPECT_NE(audio->PlaySound("Coin"), -1);

    // Pausing the game does not hold the throttle back.
    Engine::Time::SetTimeScale(0.0f);
    EXPECT_NE(audio->PlaySound("Gate"), -1);
    Tick(4);  // 0.08 s
    // 0.08 s is less than Gate's 0.1 s. The refused call must not restart the wait: two frames
    // later 0.12 s have passed since the accepted start, but only 0.04 s since this refusal.
    EXPECT_EQ(audio->PlaySound("Gate"), -1);
    Tick(2);
    EXPECT_NE(audio->PlaySound("Gate"), -1);
    EXPECT_DOUBLE_EQ(audio->GetLastPlayTime("Gate"), Engine::Time::realtimeSinceStartupAsDouble());
}

TEST_F(AudioManagerTest, MaxCountLimitsInstancesThatPlayAtOnce) {
    auto db = DefaultDatabase();
    db->audioList.push_back(Entry("Ten", 0.5, 1.0f, -1.0f, 10));
    // DefaultDatabase had already called CacheLookUp when the new entry was added, so it is called
    // again before the manager uses the list.
    db->CacheLookUp();
    AudioManager* audio = MakeManager(db);
    std::vector<int32_t> ids;
    // TimeBetween is -1, and the 0 s between these starts is more than that, so only MaxCount can
    // refuse one.
    for (int i = 0; i < 10; ++i) ids.push_back(audio->PlaySound("Ten"));
    for (int32_t id : ids) EXPECT_NE(id, -1);
    EXPECT_EQ(audio->PlaySound("Ten"), -1);
    // Stopping an instance from the middle frees a place just as well as stopping the oldest or
    // the newest.
    audio->StopSound(ids[3]);
    EXPECT_NE(audio->PlaySound("Ten"), -1);

    // No limit with MaxCount 0.
    for (int i = 0; i < 30; ++i) EXPECT_NE(audio->PlaySound("Click"), -1);
    // Thirty sounds are far more than the four sources the pool begins with, so this also needs
    // the pool to grow.
    EXPECT_EQ(audio->GetActiveCount("Click"), 30);
}

TEST_F(AudioManagerTest, OneShotsEndAfterTheirClipsLengthInGameTime) {
    AudioManager* audio = MakeManager();
    int32_t crash = audio->PlaySound("Crash");
    int32_t paused = audio->PlaySound("Crash");
    // Pausing stops the source but not the countdown of the one-shot's life. It is therefore
    // released together with its unpaused twin, after 26 frames or 0.52 s for a clip of 0.5 s.
    audio->PauseSound(paused);
    EXPECT_FALSE(audio->GetSoundSource(paused)->isPlaying());
    Tick(24);  // 0.48 s
    EXPECT_TRUE(audio->IsSoundPlaying(crash));
    Tick(2);
    EXPECT_FALSE(audio->IsSoundPlaying(crash));
    EXPECT_FALSE(audio->IsSoundPlaying(paused));  // a paused one-shot goes too
    EXPECT_EQ(audio->GetActiveCount("Crash"), 0);

    // Its life stands still while the game is paused.
    int32_t frozen = audio->PlaySound("Crash");
    Engine::Time::SetTimeScale(0.0f);
    // These 100 frames are 2 s of real time, four times the clip's length, but no game time at
    // all.
    Tick(100);
    EXPECT_TRUE(audio->IsSoundPlaying(frozen));
    Engine::Time::SetTimeScale(1.0f);
    Tick(26);
    EXPECT_FALSE(audio->IsSoundPlaying(frozen));
}

TEST_F(AudioManagerTest, ALoweredPitchPlaysTheWholeStretchedClip) {
    AudioManager* audio = MakeManager();
    int32_t slow = audio->PlaySound("Crash", 0.5f, false);  // 0.5 s of clip, 1 s of sound
    // 0.8 s is past the clip's own 0.5 s, so a life that ignored the pitch would already be over.
    // At 52 frames, 1.04 s, the stretched second has passed too. The source is checked besides the
    // id, since either could end before the other.
    Tick(40);
    EXPECT_TRUE(audio->IsSoundPlaying(slow));
    EXPECT_TRUE(audio->GetSoundSource(slow)->isPlaying());
    Tick(12);
    EXPECT_FALSE(audio->IsSoundPlaying(slow));
}

TEST_F(AudioManagerTest, SourcesArePlacedAndSetUpAsAsked) {
    AudioManager* audio = MakeManager();
    // The expected volume is the product of the entry's 0.8 and this 0.5.
    audio->SetSoundVolume(0.5f);
    int32_t flat = audio->PlaySound("Click", 1.5f, false);
    Engine::AudioSource* source = audio->GetSoundSource(flat);
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    EXPECT_FALSE(source->loop());
    EXPECT_EQ(source->spatialBlend(), 0.0f);
    EXPECT_EQ(source->transform()->parent(), audio->audioRoot());

    int32_t placed = audio->PlaySound("Click", Engine::Vector3(3, 0, 1), 1.0f, true, 7.0f);
    source = audio->GetSoundSource(placed);
    EXPECT_EQ(source->spatialBlend(), 1.0f);  // clamped
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->transform()->position(), Engine::Vector3(3, 0, 1));

    Engine::GameObject* plane = Engine::GameObject::Create("Plane");
    plane->transform()->SetPosition(Engine::Vector3(0, 10, 0));
    // The sound becomes a child of the plane with no offset, so it follows when the plane is moved
    // afterwards, without another call to the manager.
    int32_t attached = audio->PlaySound("Engine", plane->transform(), 1.0f, true, 1.0f);
    source = audio->GetSoundSource(attached);
    EXPECT_EQ(source->transform()->parent(), plane->transform());
    plane->transform()->SetPosition(Engine::Vector3(0, 20, 5));
    EXPECT_EQ(source->transform()->position(), Engine::Vector3(0, 20, 5));

    // The cast picks the overload that takes a parent. A null parent is allowed and puts the
    // source under the audio root.
    int32_t orphan = audio->PlaySound("Click", static_cast<Engine::Transform*>(nullptr), 1.0f, false, 1.0f);
    EXPECT_EQ(audio->GetSoundSource(orphan)->transform()->parent(), audio->audioRoot());
}

TEST_F(AudioManagerTest, ASoundDestroyedWithItsParentNoLongerCountsAgainstItsClip) {
    AudioManager* audio = MakeManager();
    Engine::GameObject* plane = Engine::GameObject::Create("Plane");
    int32_t a = audio->PlaySound("Engine", plane->transform(), 1.0f, true, 1.0f);
    int32_t b = audio->PlaySound("Engine", plane->transform(), 1.0f, true, 1.0f);
    EXPECT_EQ(audio->PlaySound("Engine", 1.0f, true), -1);  // two at once
    // Destroying the plane takes both attached sources with it, without a StopSound call. The
    // frame that follows lets the destruction and the manager's bookkeeping happen before the
    // checks.
    Engine::Object::Destroy(plane);
    Tick();
    EXPECT_FALSE(audio->IsSoundPlaying(a));
    EXPECT_FALSE(audio->IsSoundPlaying(b));
    audio->StopSound(a);  // harmless
    EXPECT_NE(audio->PlaySound("Engine", 1.0f, true), -1);
    // Exactly one: both lost sounds were taken off the count, and the StopSound on a dead id did
    // not take off another.
    EXPECT_EQ(audio->GetActiveCount("Engine"), 1);
}

namespace {
// A plane part that stops its engine sound from its own destruction, as the plane behaviours do.
class StopsItsSoundWhenDestroyed : public Engine::Clonable<StopsItsSoundWhenDestroyed, Engine::Behaviour> {
public:
    // Both fields have to be set before the object is destroyed, because OnDestroy uses audio
    // without a check. The initial -1 is an id that StopSound ignores.
    AudioManager* audio = nullptr;
    int32_t sound = -1;

protected:
    void OnDestroy() override { audio->StopSound(sound); }
};
}  // namespace

TEST_F(AudioManagerTest, ASoundStoppedByItsParentsDestructionGoesWithItQuietly) {
    AudioManager* audio = MakeManager();
    const int pool = audio->poolSize();
    Engine::GameObject* plane = Engine::GameObject::Create("Plane");
    auto* part = plane->AddComponent<StopsItsSoundWhenDestroyed>();
    part->audio = audio;
    // The source hangs under the plane, so OnDestroy calls StopSound while that source is being
    // destroyed too. Returning it to the pool would mean moving it to another parent at that
    // moment.
    part->sound = audio->PlaySound("Engine", plane->transform(), 1.0f, true, 1.0f);
    LogCapture log;
    Engine::Object::Destroy(plane);
    Tick();
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "")) << "no reparenting of a dying source";
    EXPECT_FALSE(audio->IsSoundPlaying(part->sound));
    EXPECT_EQ(audio->GetActiveCount("Engine"), 0);
    EXPECT_NE(audio->PlaySound("Engine", 1.0f, true), -1);
    // The source may be lost with the plane, so the pool of four may have shrunk by one, but not
    // by more.
    EXPECT_GE(audio->poolSize(), pool - 1);
}

TEST_F(AudioManagerTest, ThePoolGrowsWhenNeededAndKeepsWhatItMade) {
    auto db = DefaultDatabase();
    // The size is set before MakeManager, because Init builds the pool from it.
    db->InitialAudioPoolSize = 20;
    AudioManager* audio = MakeManager(db);
    EXPECT_EQ(audio->poolSize(), 20);
    std::vector<int32_t> ids;
    for (int i = 0; i < 21; ++i) ids.push_back(audio->PlaySound("Click"));
    // poolSize counts sources in use as well as idle ones: 20 were made at the start and the 21st
    // sound added one. After StopAllSounds the same 21 serve again, so the number stays.
    EXPECT_EQ(audio->poolSize(), 21);
    audio->StopAllSounds();
    for (int32_t id : ids) EXPECT_FALSE(audio->IsSoundPlaying(id));
    for (int i = 0; i < 21; ++i) audio->PlaySound("Click");
    EXPECT_EQ(audio->poolSize(), 21);
}

TEST_F(AudioManagerTest, StopSoundByNameStopsTheOldestInstance) {
    AudioManager* audio = MakeManager();
    int32_t first = audio->PlaySound("Crash");
    int32_t second = audio->PlaySound("Crash");
    // A name does not say which instance is meant. The one started first goes, and a name with no
    // playing sound stops nothing.
    audio->StopSound("Crash");
    EXPECT_FALSE(audio->IsSoundPlaying(first));
    EXPECT_TRUE(audio->IsSoundPlaying(second));
    audio->StopSound("Nothing");
    EXPECT_TRUE(audio->IsSoundPlaying(second));
}

TEST_F(AudioManagerTest, AnUnknownClipLogsOnceAndPlaysNothing) {
    LogCapture log;
    AudioManager* audio = MakeManager();
    EXPECT_EQ(audio->PlaySound("Nope"), -1);
    EXPECT_EQ(audio->PlaySound("Nope", Engine::Vector3::zero(), 1.0f, false, 1.0f), -1);
    // Music is switched on so that the request is not turned away by the switch alone.
    audio->TurnOnMusic(false);
    audio->PlayMusic("Nope");
    EXPECT_EQ(audio->PlaySound("Other"), -1);
    int errors = 0;
    for (const auto& entry : log.entries()) errors += entry.type == LogType::Error;
    // Four requests make two errors, one for each name: "Nope" is asked for through two PlaySound
    // overloads and PlayMusic but reported once. The capture began before the manager was made, so
    // set-up must log no error either.
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(log.Contains(LogType::Error, "AudioClip not found in database: Nope"));
    EXPECT_TRUE(log.Contains(LogType::Error, "AudioClip not found in database: Other"));
}

TEST_F(AudioManagerTest, WithoutInitOrDatabaseNothingPlays) {
    auto* bare = Engine::GameObject::Create("Bare")->AddComponent<AudioManager>();
    // With sounds on, the -1 comes from the absent database. The stop calls must also cope with a
    // manager that was not set up.
    bare->TurnOnSounds();
    EXPECT_EQ(bare->PlaySound("Click"), -1);
    bare->StopSound(1);
    bare->StopAllSounds();
}

}  // namespace
