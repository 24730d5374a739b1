#pragma once
// HUD: holds the process-wide haptics switch every haptic call site reads, applies the stored
// sound volume, and opens the settings and remove-ads popups from its buttons. The settings
// popup's toggle and slider reach it through HapticsToggledSignal and VolumeChangedSignal; both
// values are kept in the preferences ("haptics" 1 or 0, "volume" 0..1).

#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine {
class GameObject;
}
namespace Game::UI::WorldSpaceUIHolders {
class DistanceCounterLabel;
}
namespace Game::UI::CurrencyCounters {
class CurrencyCounter;
}
namespace Halvorn::UIFramework {
class UIFrame;
}

namespace Game::UI::Others {

class HUD : public Engine::Clonable<HUD, Engine::Behaviour>, public Engine::IInjectable {
public:
    /// The one haptics switch of the game (on until a HUD reads the preferences).
    static inline bool hapticsEnabled = true;

    Engine::Ref<Engine::GameObject> settingsButton;
    Engine::Ref<Engine::GameObject> settingsButtonImprovedUi;
    Halvorn::UIFramework::UIFrame* uiFrame = nullptr;
    /// What the crash line reads, set by the level's builder; unset, the scene is searched.
    Engine::Ref<WorldSpaceUIHolders::DistanceCounterLabel> distanceCounterLabel;
    Engine::Ref<CurrencyCounters::CurrencyCounter> coinsCounter;

    void Inject(Engine::Resolver& resolver) override;

    /// hapticsEnabled from the stored "haptics" (default on), also handed to the platform.
    static void ReadHapticsSetting();
    /// The stored "volume", clamped to 0..1; a value that is not a number reads as 1.
    static float StoredVolume();

    /// The distance label's and the coin counter's texts, for the log line at the crash.
    std::string ShownAtCrash() const;

    void OnNoAdsButtonPressed();
    void OnPressedShowSettingsMenuButton();
    void ShowSettingsMenu();

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnHapticsToggled();
    void OnVolumeChanged(float volume);
    void OnPlaneCrashed();

    bool _listening = false;
};

}  // namespace Game::UI::Others
