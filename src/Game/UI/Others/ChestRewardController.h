#pragma once
// ChestRewardController: the chest ceremony of a bundle of coins, premium currency and plane
// tickets. The window opens with the bundle's rows hidden, one bubble per currency rises out of
// the chest a second apart, then the rows and the claim button fade in. Claiming closes the
// window and raises OnGetChestRewardCoinsGemsTickets, which the gameplay handler pays; the
// analytics report follows 3.5 s later in real time.
//
// One bundle is on show at a time: a bundle handed out while another is open waits its turn and
// opens when the one before is claimed. Each bundle pays once: a second claim of the same bundle
// (a double tap, a second ClaimFunc) does nothing.
//
// The premium part is gems on iPhone and skipits on every other platform.

#include <deque>
#include <functional>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/qmr/CurrencyCatalog.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Engine::UI {
class CanvasGroup;
class Text;
}  // namespace Engine::UI
namespace Game::Objects::Others::Seams {
class IItemTransactionReporter;
}

namespace Game::UI::Others {

class ChestRewardObjectView;

class ChestRewardController : public Core::GameBehaviour,
                              public Core::IEventSubscriberDeclarator,
                              public Engine::IInjectable {
public:
    using BigInteger = Engine::BigInteger;
    using CurrencyType = qmr::CurrencyCatalog::CurrencyType;

    static constexpr float RevealWaitSeconds = 2.0f;
    static constexpr float BubbleSeconds = 1.0f;
    static constexpr float FadeInSeconds = 0.5f;
    static constexpr float BubbleRise = 400.0f;
    static constexpr float BubbleRiseSeconds = 0.75f;
    static constexpr float BubbleFadeSeconds = 0.5f;
    static constexpr float ReportDelaySeconds = 3.5f;

    /// Raised by other features to hand out a bundle (coins, premium currency, tickets).
    static inline Engine::Event<BigInteger, int, int> ShowRewardCall;
    /// Raised once per claimed bundle; the gameplay handler credits it.
    static inline Engine::Event<BigInteger, int, int> OnGetChestRewardCoinsGemsTickets;
    static void ResetStaticEvents();

    // ---- scene ----------------------------------------------------------------------------------
    /// The chest window; active while a bundle is on show.
    Engine::Ref<Engine::GameObject> container;
    Engine::Ref<Engine::UI::CanvasGroup> rewardContainer;
    /// The bubble (a ChestRewardObjectView on its root).
    Engine::Template chestRewardTemplate;
    Engine::Ref<Engine::UI::CanvasGroup> claimButtonCanvas;
    Engine::Ref<Engine::UI::Text> coinsText;
    Engine::Ref<Engine::UI::Text> ticketsText;
    Engine::Ref<Engine::UI::Text> skipitsText;
    Engine::Ref<Engine::UI::Text> gemsText;

    // ---- services -------------------------------------------------------------------------------
    /// The analytics sink (MyAnalyticsManager); none: nothing is reported.
    Objects::Others::Seams::IItemTransactionReporter* myAnalyticsManager = nullptr;
    Engine::Resolver* objectResolver = nullptr;

    // ---- the bundle on show ---------------------------------------------------------------------
    BigInteger coins;
    int gems = 0;
    int tickets = 0;

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    /// Shows a bundle now, or after the one on show is claimed.
    void ShowReward(BigInteger coins, int gems, int tickets);
    /// Shows the bundle and ends on the first frame after it was claimed.
    Engine::Routine ShowRewardUntilClaimed(int coins, int gems, int tickets);
    /// The claim button's action.
    void ClaimFunc();
    /// The developer test bundle: 100 coins, 1 premium, 5 tickets.
    void TestFunc();

    /// A bundle is on show (between its ShowReward and its claim).
    bool isOpen() const { return _open; }
    /// Bundles waiting for the one on show.
    int pendingCount() const { return static_cast<int>(_pending.size()); }
    /// The claim button takes presses.
    bool claimable() const;
    /// The special currency counts as gems on this platform.
    static bool PremiumIsGems();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Bundle {
        BigInteger coins;
        int gems = 0;
        int tickets = 0;
        /// Counts bundles handed out, so a waiting caller knows its own.
        long long id = 0;
    };
    long long Enqueue(BigInteger coins, int gems, int tickets);
    void Open(const Bundle& bundle);
    Engine::Routine RevealRoutine();
    void SpawnBubble(CurrencyType type, const BigInteger* large, int amount);
    void Report(BigInteger coins, int gems, int tickets);

    std::deque<Bundle> _pending;
    bool _open = false;
    long long _nextId = 0;
    long long _shownId = 0;
    long long _claimedId = 0;
    Engine::Coroutine _revealRoutine;
    bool _subscribed = false;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Game::UI::Others
