#pragma once
// GemButton: pays with gems at a price that starts at startingPrice and rises by 1 with each use.
// A press with enough gems takes CurrentPrice gems, runs rewardAction (the owner reports the spent
// gems, reading CurrentPrice before the rise) and raises the price; a refused press keeps the
// price, may show the "Message.NoGems" toast and shakes the button, then raises
// onFinishedShaking.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Tweening/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace Halvorn::UIFramework {
class UIFrame;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Currency {
class ICurrencyManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}

namespace Game::UI::Buttons::Others {

class GemButton : public Engine::Clonable<GemButton, Core::GameBehaviour>, public Engine::IInjectable {
public:
    static inline Engine::Event<> onFinishedShaking;

    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Text> priceText;
    Engine::Ref<Engine::UI::Image> gemIconImage;
    int startingPrice = 1;
    bool showTinyMessageOnInsufficientGems = true;
    Engine::Event<> rewardAction;

    Managers::Currency::ICurrencyManager* currencyManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Halvorn::UIFramework::UIFrame* uiFrame = nullptr;
    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = nullptr;

    GemButton() = default;
    GemButton(const GemButton& other);

    void Inject(Engine::Resolver& resolver) override;

    int CurrentPrice() const { return currentPrice; }
    /// Sets the price and refreshes its text.
    void SetCurrentPrice(int price);
    /// Back to startingPrice, text refreshed.
    void Setup();
    /// Back to startingPrice, text left as it is.
    void SetupCurrentPrice() { currentPrice = startingPrice; }
    void ToggleEnabled(bool on);
    /// The price rises by 1 without taking gems.
    void OnDidRewardAction();
    void OnPressed();

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The press listener, once a button is set (builders set it after adding the component).
    void Listen();
    void RefreshText();

    int currentPrice = 1;
    Engine::Tweening::Tween _shake;
    bool _listening = false;
};

}  // namespace Game::UI::Buttons::Others
