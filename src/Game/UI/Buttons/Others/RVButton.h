#pragma once
// RVButton: pays with a rewarded video or, when canUseSkipits and the player holds one, with one
// skipit at once. The owner adds its handler to rewardAction (run once the payment succeeded);
// clickAction runs after every press, onClickUnavailableAd when no ad could be shown. While
// enabled it tells the publisher SDK once per continuous period of visibility that the button is
// shown (visible: its objects active and no enabled canvas group above it at alpha 0). It never
// credits anything itself.

#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"

namespace Halvorn::UIFramework {
class UIFrame;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Analytics {
class MyAnalyticsManager;
}
namespace Game::Managers::Currency {
class ICurrencyManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}

namespace Game::UI::Buttons::Others {

class RVButton : public Engine::Clonable<RVButton, Core::GameBehaviour>, public Engine::IInjectable {
public:
    /// Raised after this button spent a skipit.
    static inline Engine::Event<RVButton*> onUsedSkipit;

    bool canUseSkipits = false;
    std::string rvType = "rv_default";
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Image> videoIconImage;
    bool showTinyMessageOnVideoUnavailable = true;
    Engine::Event<> rewardAction;
    Engine::Event<> clickAction;
    Engine::Event<> onClickUnavailableAd;

    // Injected.
    Managers::Currency::ICurrencyManager* currencyManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Halvorn::UIFramework::UIFrame* uiFrame = nullptr;
    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = nullptr;
    Managers::Analytics::MyAnalyticsManager* myAnalyticsManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    /// Shows or hides the video icon, enables or disables the component and its press listener.
    void ToggleEnabled(bool on);
    void ResetShown();
    /// Spends a skipit and runs rewardAction.
    void UseSkipitToDoRewardAction();
    /// The press: a skipit when allowed and held, else the video; clickAction last.
    void OnPressed();

    bool initialized() const { return _initialized; }
    bool showed() const { return _showed; }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    /// The press listener, once a button is set (builders set it after adding the component).
    void Listen();
    Engine::Routine StartRoutine();
    bool IsVisible() const;
    void SpendSkipit();
    void OnVideoAvailability(bool available);

    std::vector<Engine::Ref<Engine::UI::CanvasGroup>> parentCanvasGroups;
    bool _initialized = false;
    bool _showed = false;
    bool _wasVisible = false;
    bool _listening = false;
};

}  // namespace Game::UI::Buttons::Others
