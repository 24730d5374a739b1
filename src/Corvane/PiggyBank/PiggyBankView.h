#pragma once
// PiggyBankView: the piggy bank's queued view. It fills the bank as tickets are spent, chooses the
// panel variant, and turns a piggy-bank store purchase into the payout: GrantPurchase credits the
// amount at once (with the new content and forced state, in one save); the breaking animation
// that follows only shows it.

#include <functional>
#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Interfaces/IQueuedPanel.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Engine::UI {
class CanvasGroup;
}
namespace Game::Managers {
class PersistentDataManager;
}

namespace Corvane::PiggyBank {

class APiggyType;

class PiggyBankView : public Game::Core::GameBehaviour,
                      public Game::Interfaces::IQueuedPanel,
                      public Engine::IInjectable {
public:
    Game::Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Ref<APiggyType> gemPiggyBankPanel;
    Engine::Ref<APiggyType> goldPiggyBankPanel;
    Engine::Ref<APiggyType> piggyBank;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    std::string key = "PiggyBank";
    int priority = 15;
    bool offer = false;

    static inline Engine::Event<> OnPiggyBankAmountChanged;

    void Inject(Engine::Resolver& resolver) override;
    void Show(std::function<void()> onClosed) override;
    bool CanShow() override;
    std::string Key() const override { return key; }
    int Priority() const override { return priority; }
    void SetOffer(bool value) { offer = value; }
    void Close();
    bool IsOpen() const { return _open; }

    /// A store purchase succeeded (the purchase service's report): piggy-bank products are
    /// credited at once and the bank is broken on screen; other products are ignored. True when
    /// the product was a piggy-bank product.
    bool GrantPurchase(const std::string& productId);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ListenToTickets();
    void OnTicketsChanged(const Engine::BigInteger& previous, const Engine::BigInteger& current);
    std::function<void()> close;
    bool _open = false;
    const Game::Managers::PersistentDataManager* _listening = nullptr;
    Engine::Subscription _ticketsChanged;
};

}  // namespace Corvane::PiggyBank
