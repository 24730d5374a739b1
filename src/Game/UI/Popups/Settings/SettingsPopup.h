#pragma once
// SettingsPopup: haptics, volume, privacy, restore purchases and the language list. The haptics
// button and the volume slider only dispatch their signals (the HUD applies and stores them under
// "haptics" and "volume"); the popup reads the stored values back. A stored volume outside 0..1
// is clamped and one that is not a number reads as 1.

#include "Halvorn/UIFramework/UIScreen.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Slider.h"

namespace Halvorn::UIFramework {
class UIFrame;
}

namespace Game::UI::Popups::Settings {

class DiscordButton;

struct SettingsPopupProperties : Halvorn::UIFramework::ScreenProperties {};

class SettingsPopup
    : public Engine::Clonable<SettingsPopup, Halvorn::UIFramework::UIScreen<SettingsPopupProperties>>,
      public Engine::IInjectable {
public:
    Engine::Ref<Engine::UI::CanvasGroup> hapticsEnabledIcon;
    Engine::Ref<Engine::UI::CanvasGroup> hapticsDisabledIcon;
    Engine::Ref<Engine::UI::Slider> volumeSlider;
    Engine::Ref<DiscordButton> discordButton;
    Halvorn::UIFramework::UIFrame* uiFrame = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    /// "haptics" (default 1) is 1.
    static bool HapticsOn();
    /// "volume" (default 1), clamped to 0..1; not a number reads as 1.
    static float StoredVolume();

    void OnPressedHapticsButton();
    void OnPressedVolumeSlider(float volume);
    void OnPressedCloseSettings();
    void OnPressedPrivacyPolicyButton();
    void OnPressedRestorePurchasesButton();
    void OnPressedLanguageSelectionButton();
    void UpdateHapticsButtonIcon(bool shouldPlayFeedback);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnCreated() override;
    void OnOpening() override;
};

}  // namespace Game::UI::Popups::Settings
