/*
 * Connects the settings controls to the rest of the game: presses go out as signals or as calls on
 * the UI frame, and stored preferences come back in to set the icons and the slider. Icons and
 * slider are filled at creation, while the Discord button is judged anew at each opening.
 */
#include "Game/UI/Popups/Settings/SettingsPopup.h"

#include <algorithm>
#include <cmath>

#include "Game/Signals/HapticsToggledSignal.h"
#include "Game/Signals/RestorePurchasesPressedSignal.h"
#include "Game/Signals/VolumeChangedSignal.h"
#include "Game/UI/Popups/Settings/DiscordButton.h"
#include "Game/UI/Popups/Settings/LanguageSelectionPopup.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::Popups::Settings {

using Halvorn::SignalHub::SignalHub;

void SettingsPopup::Inject(Engine::Resolver& resolver) {
    uiFrame = resolver.Resolve<Halvorn::UIFramework::UIFrame>();
}

bool SettingsPopup::HapticsOn() {
    return Engine::PlayerPrefs::GetInt("haptics", 1) == 1;
}

float SettingsPopup::StoredVolume() {
    const float volume = Engine::PlayerPrefs::GetFloat("volume", 1.0f);
    // Checked before the clamp, because std::clamp lets NaN through; an infinite value also reads
    // as full volume.
    if (!std::isfinite(volume)) return 1.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

void SettingsPopup::OnCreated() {
    UpdateHapticsButtonIcon(false);
    // Set without notification, so that filling in the stored value is not sent out as a volume
    // change.
    if (Engine::UI::Slider* slider = volumeSlider.get()) slider->SetValueWithoutNotify(StoredVolume());
}

void SettingsPopup::OnOpening() {
    if (DiscordButton* discord = discordButton.get()) discord->UpdateButton();
}

void SettingsPopup::OnPressedHapticsButton() {
    // Dispatched before the icon update, which reads the stored preference: the icon shows the new
    // state only if a listener has stored it by the time Dispatch returns.
    SignalHub::Get<Signals::HapticsToggledSignal>().Dispatch();
    UpdateHapticsButtonIcon(true);
}

void SettingsPopup::UpdateHapticsButtonIcon(bool shouldPlayFeedback) {
    const bool on = HapticsOn();
    // The icons swap by alpha alone; a stored value other than 1 shows the disabled one.
    if (auto* icon = hapticsEnabledIcon.get()) icon->SetAlpha(on ? 1.0f : 0.0f);
    if (auto* icon = hapticsDisabledIcon.get()) icon->SetAlpha(on ? 0.0f : 1.0f);
    // The feedback buzz exists on phones only; the desktop has no haptics.
    (void)shouldPlayFeedback;
}

void SettingsPopup::OnPressedVolumeSlider(float volume) {
    SignalHub::Get<Signals::VolumeChangedSignal>().Dispatch(volume);
}

void SettingsPopup::OnPressedCloseSettings() {
    UI_Close();
}

void SettingsPopup::OnPressedPrivacyPolicyButton() {
    Engine::Debug::Log("[SettingsPopup] privacy settings opened");
}

void SettingsPopup::OnPressedRestorePurchasesButton() {
    SignalHub::Get<Signals::RestorePurchasesPressedSignal>().Dispatch();
}

void SettingsPopup::OnPressedLanguageSelectionButton() {
    if (uiFrame != nullptr) uiFrame->Open<LanguageSelectionPopup>();
}

void SettingsPopup::OnCloned(const Engine::CloneMap& map) {
    UIScreen::OnCloned(map);
    map.Remap(hapticsEnabledIcon);
    map.Remap(hapticsDisabledIcon);
    map.Remap(volumeSlider);
    map.Remap(discordButton);
}

}  // namespace Game::UI::Popups::Settings
