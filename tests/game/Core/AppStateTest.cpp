// The application-state relay and the audio setting bridge.

#include <gtest/gtest.h>

#include <vector>

#include "Game/Core/AppState/ApplicationStateListener.h"
#include "Game/Core/AppState/AudioSettingsBridge.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Signals/ApplicationPauseChangedSignal.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Core/Application.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"

using namespace Game::Core::AppState;

namespace {

// Sends pause, focus and audio changes through the engine's static state and reads the outcome
// back from the listener component, a hub signal, the global volume and the audio player's flags.
// The fixture resets the frame loop, the signal hub and the audio listener before and after each
// test, because their state outlives a test body.
class AppStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        Engine::AudioListener::ResetStatics();
    }
    void TearDown() override {
        Engine::AudioListener::ResetStatics();
        Halvorn::SignalHub::SignalHub::Reset();
        Engine::FrameLoop::Reset();
    }
};

TEST_F(AppStateTest, FlagsFollowTheEngineAndSignalsStartWithInitialisation) {
    auto* listener = Engine::GameObject::Create("State")->AddComponent<ApplicationStateListener>();
    std::vector<bool> sent;
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::ApplicationPauseChangedSignal>().AddListener(
        nullptr, [&](const bool& paused) { sent.push_back(paused); });

    // Sent before Initialize() on purpose: the flag must follow at once while the hub stays
    // silent.
    Engine::Application::NotifyPause(true);
    EXPECT_TRUE(listener->IsPaused());
    EXPECT_TRUE(sent.empty()) << "no signal before the initialise hook";

    listener->Initialize();
    Engine::Application::NotifyPause(false);
    Engine::Application::NotifyFocus(false);
    EXPECT_FALSE(listener->IsPaused());
    EXPECT_FALSE(listener->IsFocused());
    // Pause on came before Initialize() and focus has no part in this signal, so the single false
    // comes from NotifyPause(false).
    EXPECT_EQ(sent, std::vector<bool>{false});
}

TEST_F(AppStateTest, TheAudioSettingSilencesEvenWithoutAnAudioPlayer) {
    // Both pointers are null, so the global volume is the one thing this bridge can act on.
    AudioSettingsBridge withoutPlayer(nullptr, nullptr);
    withoutPlayer.ApplyAudioSetting(false);
    EXPECT_EQ(Engine::AudioListener::volume(), 0.0f);
    withoutPlayer.ApplyAudioSetting(true);
    EXPECT_EQ(Engine::AudioListener::volume(), 1.0f);

    auto* audio = Engine::GameObject::Create("Audio")->AddComponent<Halvorn::AudioFramework::AudioManager>();
    AudioSettingsBridge bridge(nullptr, audio);
    bridge.ApplyAudioSetting(true);
    EXPECT_TRUE(audio->IsSoundEnabled());
    EXPECT_TRUE(audio->IsMusicEnabled());
    // Switching on first and off second shows that both flags follow the setting, whatever they
    // started as.
    bridge.ApplyAudioSetting(false);
    EXPECT_FALSE(audio->IsSoundEnabled());
    EXPECT_FALSE(audio->IsMusicEnabled());
}

}  // namespace
