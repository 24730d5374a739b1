#pragma once
// GemPiggyBank: the piggy bank's panel: how full it is, the purchase button and, where configured,
// the once-a-day retrieval of a slice through one or more rewarded videos, with a countdown to the
// next local day. A retrieval's day stamp, counter, credit and content land in one save.

#include <functional>
#include <string>

#include "Corvane/PiggyBank/APiggyType.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::UI::Buttons::Others {
class RVButton;
}

namespace Corvane::PiggyBank {

class OpenBehaviour;

class GemPiggyBank : public APiggyType, public Engine::IInjectable {
public:
    Game::Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Ref<Engine::UI::Button> rvButton;
    /// The video payment on rvButton (none: the press plays the video itself).
    Engine::Ref<::Game::UI::Buttons::Others::RVButton> rvPayment;
    Engine::Ref<Engine::UI::Text> rvButtonText;
    Engine::Ref<Engine::UI::Text> rvAdsNeededButtonText;
    Engine::Ref<Engine::UI::Text> rvCountdown;
    Engine::Ref<Engine::UI::Button> iapButton;
    Engine::Ref<Engine::UI::Text> iapButtonText;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Text> amount;
    Engine::Ref<Engine::UI::Text> midAmount;
    Engine::Ref<Engine::UI::Image> fillBar;
    Engine::Ref<Engine::UI::Text> badge;
    Engine::Ref<Engine::UI::CanvasGroup> canvas;
    Engine::Ref<OpenBehaviour> openBehaviour;
    /// Starts the store purchase of a product (the store's purchase service); empty: no store.
    std::function<void(const std::string& productId)> purchaseProduct;

    float piggyBankAmount = 0.0f;
    int adsWatched = 0;
    int adsNeeded = 0;
    std::string originalCountdown = "Next in {1}";

    void Inject(Engine::Resolver& resolver) override;
    void Initialize(bool canRetrieveWithAd, std::function<void()> piggyAmountChanged) override;
    void Show(std::function<void()> close, bool offer) override;
    void OpenPiggyBank(int amount) override;
    void RVButtonRewardAction() override;
    bool VideoAvailable() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetPanel();
    void RefreshVideoButton();
    void RefreshPurchaseButtons(bool offer);
    Engine::Routine CountdownRoutine();
    Engine::Routine PayRoutine(int amount);

    bool _canRetrieveWithAd = false;
    std::function<void()> _onPiggyBankAmountChanged;
    std::function<void()> _close;
    Engine::Coroutine _countdown;
};

}  // namespace Corvane::PiggyBank
