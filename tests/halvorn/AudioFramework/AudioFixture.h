#pragma once
// Shared fixture of the audio player tests: a clean engine with the null audio sink, and a manager
// over a database of short generated clips whose lengths and rules each test picks.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/ObjectPooling/PoolStatics.h"
#include "Halvorn/Utility/IdGeneration/IdGenerator.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

namespace AudioFrameworkTest {

using Halvorn::AudioFramework::AudioData;
using Halvorn::AudioFramework::AudioDatabase;
using Halvorn::AudioFramework::AudioManager;

/// A mono clip of seconds at 8 kHz.
inline Engine::AudioClipPtr Clip(const std::string& name, double seconds) {
    std::vector<float> samples(static_cast<size_t>(std::lround(seconds * 8000)), 0.1f);
    return Engine::AudioClip::Create(name, 1, 8000, samples);
}

inline AudioData Entry(const std::string& name, double seconds, float volume, float timeBetween,
                       int maxCount) {
    AudioData data;
    data.Clip = Clip(name, seconds);
    data.Volume = volume;
    data.TimeBetween = timeBetween;
    data.MaxCount = maxCount;
    return data;
}

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Halvorn::ObjectPooling::PoolStatics::ResetAll();
        Halvorn::Utility::IdGeneration::IdGenerator::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        Engine::AudioSystemSettings settings;
        settings.output = Engine::AudioOutputKind::Null;
        system = std::make_unique<Engine::AudioSystem>(settings);
        system->AttachToFrameLoop();
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Halvorn::ObjectPooling::PoolStatics::ResetAll();
        system.reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Debug::SetConsoleEnabled(true);
    }

    /// The default database: TimeBetween -1 lets a clip start again in the same instant.
    static std::shared_ptr<AudioDatabase> DefaultDatabase() {
        auto db = std::make_shared<AudioDatabase>();
        db->InitialAudioPoolSize = 4;
        db->audioList = {
            Entry("Click", 0.5, 0.8f, -1.0f, 0),   // no limits at all
            Entry("Coin", 0.5, 1.0f, 0.0f, 10),    // no two starts in one instant, ten at once
            Entry("Gate", 0.5, 1.0f, 0.1f, 10),    // a tenth of a second apart
            Entry("Crash", 0.5, 1.0f, -1.0f, 3),   // three at once
            Entry("Engine", 1.0, 0.6f, -1.0f, 2),  // a loop
            Entry("Theme", 2.0, 1.0f, 0.0f, 1),    // music
        };
        db->CacheLookUp();
        return db;
    }
    /// A manager set up like at start-up, with sounds switched on unless asked otherwise.
    AudioManager* MakeManager(std::shared_ptr<AudioDatabase> database = DefaultDatabase(),
                              bool soundsOn = true) {
        auto* manager = Engine::GameObject::Create("Managers")->AddComponent<AudioManager>();
        manager->audioDatabase = std::move(database);
        manager->Init();
        if (soundsOn) manager->TurnOnSounds();
        return manager;
    }
    /// Frames of dt real seconds (scaled time follows the time scale).
    static void Tick(int frames = 1, double dt = 0.02) {
        for (int i = 0; i < frames; ++i) Engine::FrameLoop::Tick(dt);
    }

    std::unique_ptr<Engine::AudioSystem> system;
};

}  // namespace AudioFrameworkTest
