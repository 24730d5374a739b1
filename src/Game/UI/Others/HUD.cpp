/*
 * Applies the stored volume and haptics setting when the interface starts, then keeps both current
 * through SignalHub signals. Each change is written to the preferences and saved at once, so the
 * next Start reads the same value back. The same class chooses which settings button is on, opens
 * the popups and logs what the labels read at a crash.
 */
#include "Game/UI/Others/HUD.h"

#include <algorithm>
#include <cmath>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Signals/HapticsToggledSignal.h"
#include "Game/Signals/PlaneCrashedSignal.h"
#include "Game/Signals/VolumeChangedSignal.h"
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"
#include "Game/UI/CurrencyCounters/CurrencyCounterDrivers.h"
#include "Game/UI/Popups/NoAdsPopup.h"
#include "Game/UI/Popups/Settings/SettingsPopup.h"
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Text.h"
#include "platform/Haptics/Haptics.h"

namespace Game::UI::Others {

using Halvorn::SignalHub::SignalHub;

void HUD::Inject(Engine::Resolver& resolver) {
    uiFrame = resolver.Resolve<Halvorn::UIFramework::UIFrame>();
}

void HUD::ReadHapticsSetting() {
    // A missing key reads as on; a stored number other than 1 turns haptics off.
    hapticsEnabled = Engine::PlayerPrefs::GetInt("haptics", 1) == 1;
    Platform::Haptics::Haptics::SetHapticsActive(hapticsEnabled);
}

float HUD::StoredVolume() {
    const float volume = Engine::PlayerPrefs::GetFloat("volume", 1.0f);
    // Tested before the clamp, whose comparisons would let a NaN through. Infinity also reads as
    // full volume, while 1.7 becomes 1 and -0.2 becomes 0.
    if (!std::isfinite(volume)) return 1.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

void HUD::Start() {
    // Guards against registering twice: with two registrations one haptics signal would flip the
    // switch and flip it straight back.
    if (!_listening) {
        SignalHub::Get<Signals::HapticsToggledSignal>().AddListener(this, &HUD::OnHapticsToggled);
        SignalHub::Get<Signals::VolumeChangedSignal>().AddListener(this, &HUD::OnVolumeChanged);
        SignalHub::Get<Signals::PlaneCrashedSignal>().AddListener(this, &HUD::OnPlaneCrashed);
        _listening = true;
    }
    Engine::AudioListener::SetVolume(StoredVolume());
    ReadHapticsSetting();
    const bool improved = Core::Config::ABConfigsHandler::upgradesUiImprovementsConfig.enabled;
    // The two buttons get opposite states from the one config flag, so they are not both on.
    if (Engine::GameObject* b = settingsButton.get()) b->SetActive(!improved);
    if (Engine::GameObject* b = settingsButtonImprovedUi.get()) b->SetActive(improved);
}

void HUD::OnDestroy() {
    // Nothing to remove if Start never ran. The removals mirror the listeners added in Start, and
    // a new one there needs its partner here.
    if (!_listening) return;
    SignalHub::Get<Signals::HapticsToggledSignal>().RemoveListener(this, &HUD::OnHapticsToggled);
    SignalHub::Get<Signals::VolumeChangedSignal>().RemoveListener(this, &HUD::OnVolumeChanged);
    SignalHub::Get<Signals::PlaneCrashedSignal>().RemoveListener(this, &HUD::OnPlaneCrashed);
    _listening = false;
}

std::string HUD::ShownAtCrash() const {
    // What the player reads the moment the flight ends: the distance label and the coin counter.
    std::string distance = "-", coins = "-";
    // A label set by the builder wins over the scene search; if neither gives a text, the dash
    // stays in the log line.
    const WorldSpaceUIHolders::DistanceCounterLabel* label = distanceCounterLabel.get();
    if (label == nullptr)
        label = Engine::GameObject::FindObjectOfType<WorldSpaceUIHolders::DistanceCounterLabel>();
    if (label != nullptr)
        if (Engine::UI::Text* text = label->text.get()) distance = text->text();
    const CurrencyCounters::CurrencyCounter* counter = coinsCounter.get();
    // The search goes by the coins driver and takes the counter it holds, so a counter of another
    // currency is not picked up.
    if (counter == nullptr)
        if (auto* driver = Engine::GameObject::FindObjectOfType<CurrencyCounters::CoinsCurrencyCounter>())
            counter = driver->currencyCounter.get();
    if (counter != nullptr)
        if (Engine::UI::Text* text = counter->text.get()) coins = text->text();
    return "distance \"" + distance + "\", coins \"" + coins + "\"";
}

void HUD::OnPlaneCrashed() {
    Engine::Debug::Log("[HUD] at the crash: " + ShownAtCrash());
}

void HUD::OnHapticsToggled() {
    // The signal carries no value, so it flips the current state: two signals in a row end where
    // they began.
    hapticsEnabled = !hapticsEnabled;
    Engine::PlayerPrefs::SetInt("haptics", hapticsEnabled ? 1 : 0);
    Engine::PlayerPrefs::Save();
    Platform::Haptics::Haptics::SetHapticsActive(hapticsEnabled);
}

void HUD::OnVolumeChanged(float volume) {
    // A slider gives 0..1; anything else is kept out of the mixer and the preferences.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    Engine::AudioListener::SetVolume(v);
    Engine::PlayerPrefs::SetFloat("volume", v);
    Engine::PlayerPrefs::Save();
}

void HUD::OnNoAdsButtonPressed() {
    if (uiFrame != nullptr) uiFrame->Open<Popups::NoAdsPopup>();
}

void HUD::OnPressedShowSettingsMenuButton() {
    ShowSettingsMenu();
}

void HUD::ShowSettingsMenu() {
    if (uiFrame != nullptr) uiFrame->Open<Popups::Settings::SettingsPopup>();
}

void HUD::OnCloned(const Engine::CloneMap& map) {
    map.Remap(settingsButton);
    map.Remap(settingsButtonImprovedUi);
    map.Remap(distanceCounterLabel);
    map.Remap(coinsCounter);
    // The copied flag would claim that the clone is already listening, although only the source
    // registered. Cleared, it lets the clone's own Start add its listeners.
    _listening = false;
}

}  // namespace Game::UI::Others
