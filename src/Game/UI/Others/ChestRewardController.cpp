/*
 * Presents chest rewards one at a time and hands each out when it is claimed. A request from the
 * static event or from ShowRewardUntilClaimed gets a rising id and either opens at once or waits
 * in a queue. Opening fills the rows and starts a routine that sends up a bubble per currency
 * before the claim button becomes usable. Claiming closes the window, announces the amounts,
 * schedules the analytics report and opens the next bundle in line.
 */
#include "Game/UI/Others/ChestRewardController.h"

#include <string>

#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Game/UI/Others/ChestRewardObjectView.h"
#include "Game/Utils/Others/DeveloperCommands.h"
#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::UI::Others {

using Engine::Tweening::Tweens;
using Game::Others::Others::GameItemType;
using Game::Others::Others::PlacementType;

namespace {

// Switches the text's parent, so whatever else sits in that row goes with it. Each text therefore
// needs a parent of its own, and one without a parent is switched itself.
void ShowRow(const Engine::Ref<Engine::UI::Text>& text, bool on) {
    if (Engine::UI::Text* t = text.get()) {
        if (Engine::Transform* parent = t->transform()->parent())
            parent->gameObject()->SetActive(on);
        else
            t->gameObject()->SetActive(on);
    }
}

void SetText(const Engine::Ref<Engine::UI::Text>& text, const std::string& value) {
    if (Engine::UI::Text* t = text.get()) t->SetText(value);
}

}  // namespace

// The events are static and outlive any one controller, so their listeners have to be cleared
// explicitly.
void ChestRewardController::ResetStaticEvents() {
    ShowRewardCall.Clear();
    OnGetChestRewardCoinsGemsTickets.Clear();
}

// Decides which of two currencies the gem count stands for. The rows, the bubbles and the report
// all ask here, so they agree.
bool ChestRewardController::PremiumIsGems() {
    return Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer;
}

// The resolver's address is kept for creating bubbles later, so it must outlive this controller.
void ChestRewardController::Inject(Engine::Resolver& resolver) {
    objectResolver = &resolver;
    if (auto* analytics = resolver.Resolve<Managers::Analytics::MyAnalyticsManager>())
        myAnalyticsManager = analytics;
}

void ChestRewardController::OnEnable() {
    GameBehaviour::OnEnable();
    SubscribeToEvents();
}

void ChestRewardController::OnDisable() {
    UnsubscribeFromEvents();
    GameBehaviour::OnDisable();
}

void ChestRewardController::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    _subscriptions.push_back(
        ShowRewardCall.Subscribe([this](BigInteger c, int g, int t) { ShowReward(std::move(c), g, t); }));
}

// Dropping the stored subscription handles is the whole of unsubscribing here.
void ChestRewardController::UnsubscribeFromEvents() {
    _subscribed = false;
    _subscriptions.clear();
}

// Returns the id given to the bundle. Ids rise by one and the queue is first in, first out, so
// bundles are claimed in id order.
long long ChestRewardController::Enqueue(BigInteger c, int g, int t) {
    Bundle bundle{std::move(c), g, t, ++_nextId};
    if (_open) {
        Engine::Debug::Log("[ChestRewardController] a chest is open; the next one waits its turn");
        _pending.push_back(std::move(bundle));
    } else {
        Open(bundle);
    }
    return _nextId;
}

void ChestRewardController::ShowReward(BigInteger c, int g, int t) {
    Enqueue(std::move(c), g, t);
}

// Resets the window to its hidden state, then copies the bundle into the members before the
// routine starts, since the routine reads its amounts from them.
void ChestRewardController::Open(const Bundle& bundle) {
    if (auto* group = rewardContainer.get()) group->SetAlpha(0.0f);
    if (auto* claim = claimButtonCanvas.get()) {
        claim->SetAlpha(0.0f);
        claim->SetInteractable(false);
        claim->SetBlocksRaycasts(false);
    }
    coins = bundle.coins;
    gems = bundle.gems;
    tickets = bundle.tickets;
    _shownId = bundle.id;
    _open = true;

    SetText(coinsText, Utils::Others::Extensions::ToStringWithLetter(coins));
    SetText(ticketsText, std::to_string(tickets));
    SetText(skipitsText, std::to_string(gems));
    // Both texts get the same number; the row switches below show at most one of them.
    SetText(gemsText, std::to_string(gems));
    const bool premiumIsGems = PremiumIsGems();
    ShowRow(coinsText, coins > 0);
    ShowRow(gemsText, gems > 0 && premiumIsGems);
    ShowRow(skipitsText, gems > 0 && !premiumIsGems);
    ShowRow(ticketsText, tickets > 0);

    if (auto* window = container.get()) window->SetActive(true);
    // A reveal left running would go on with the new amounts and spawn bubbles twice.
    StopRoutine(_revealRoutine);
    _revealRoutine = StartRoutine(RevealRoutine());
}

// Currencies with a zero amount take no bubble and no time: coins and tickets without gems wait
// for two bubbles, not three. The amounts are read again after each pause, which is why Open and
// ClaimFunc stop this routine.
Engine::Routine ChestRewardController::RevealRoutine() {
    co_await Engine::WaitForSeconds{RevealWaitSeconds};
    const bool premiumIsGems = PremiumIsGems();
    if (coins > 0) {
        SpawnBubble(CurrencyType::CoinsOutline, &coins, 0);
        co_await Engine::WaitForSeconds{BubbleSeconds};
    }
    if (gems > 0) {
        SpawnBubble(premiumIsGems ? CurrencyType::GemsOutline : CurrencyType::SkipIts1, nullptr, gems);
        co_await Engine::WaitForSeconds{BubbleSeconds};
    }
    if (tickets > 0) {
        SpawnBubble(CurrencyType::PlaneTicketsOutline, nullptr, tickets);
        co_await Engine::WaitForSeconds{BubbleSeconds};
    }
    if (auto* group = rewardContainer.get()) Tweens::Fade(group, 1.0f, FadeInSeconds);
    if (auto* claim = claimButtonCanvas.get()) {
        Tweens::Fade(claim, 1.0f, FadeInSeconds);
        // The button takes presses as soon as its fade begins, not when it ends.
        claim->SetInteractable(true);
        claim->SetBlocksRaycasts(true);
    }
}

// Any missing piece just means no bubble; the reveal goes on with its timing unchanged. Coins come
// in through the large pointer, the other currencies as a plain amount with large null.
void ChestRewardController::SpawnBubble(CurrencyType type, const BigInteger* large, int amount) {
    if (!chestRewardTemplate) return;
    Engine::GameObject* go = objectResolver != nullptr
                                 ? objectResolver->Instantiate(chestRewardTemplate, transform())
                                 : Engine::Templates::Instantiate(chestRewardTemplate.name(), transform());
    if (go == nullptr) return;
    auto* view = go->GetComponent<ChestRewardObjectView>();
    if (view == nullptr) return;
    if (large != nullptr)
        view->Initialize(type, *large);
    else
        view->Initialize(type, amount);
    Engine::Vector3 local = go->transform()->localPosition();
    // Every bubble starts at local height 0, so each one climbs the same distance.
    local.y = 0.0f;
    go->transform()->SetLocalPosition(local);
    Engine::Ref<ChestRewardObjectView> ref(view);
    Tweens::LocalMoveY(go->transform(), BubbleRise, BubbleRiseSeconds).OnComplete([ref] {
        // The bubble may be gone by the time its rise ends, so the callback holds a reference and
        // checks it.
        if (ChestRewardObjectView* v = ref.get())
            if (auto* group = v->canvasGroup.get()) Tweens::Fade(group, 0.0f, BubbleFadeSeconds);
    });
}

// Without a claim canvas an open window can be claimed at any time, even during the reveal.
bool ChestRewardController::claimable() const {
    const auto* claim = claimButtonCanvas.get();
    return _open && (claim == nullptr || claim->interactable());
}

void ChestRewardController::ClaimFunc() {
    // Each bundle pays once: a second press finds the window closed, or the next bundle still
    // revealing (its claim button not yet usable).
    if (!claimable()) return;
    _open = false;
    // Lets the ShowRewardUntilClaimed call waiting for this bundle finish.
    _claimedId = _shownId;
    StopRoutine(_revealRoutine);
    if (auto* claim = claimButtonCanvas.get()) {
        claim->SetInteractable(false);
        claim->SetBlocksRaycasts(false);
    }
    if (auto* window = container.get()) window->SetActive(false);
    // Copies are needed because opening the next bundle overwrites the members before the delayed
    // report runs.
    const BigInteger c = coins;
    const int g = gems;
    const int t = tickets;
    OnGetChestRewardCoinsGemsTickets.Invoke(c, g, t);
    InvokeActionAfterSeconds([this, c, g, t] { Report(c, g, t); }, ReportDelaySeconds, false);
    if (!_pending.empty()) {
        // Taken out of the queue before opening, since popping destroys the element that Open
        // would otherwise be reading.
        Bundle next = std::move(_pending.front());
        _pending.pop_front();
        Open(next);
    }
}

// Each currency is reported on its own and zero amounts are left out. Coins go out as a double, so
// very large sums lose exactness in the report only.
void ChestRewardController::Report(BigInteger c, int g, int t) {
    if (myAnalyticsManager == nullptr) return;
    if (c > 0)
        myAnalyticsManager->OnItemTransaction(GameItemType::Coin, c.ToDouble(), PlacementType::ChestReward);
    if (g > 0)
        myAnalyticsManager->OnItemTransaction(PremiumIsGems() ? GameItemType::Gem : GameItemType::Skipit, g,
                                              PlacementType::ChestReward);
    if (t > 0) myAnalyticsManager->OnItemTransaction(GameItemType::Ticket, t, PlacementType::ChestReward);
}

// Finishes once this bundle has been claimed, including any time it spent queued. Comparing with
// less than is enough because ids are claimed in rising order: claiming 4 frees the caller of 4
// while the caller of 5 waits on.
Engine::Routine ChestRewardController::ShowRewardUntilClaimed(int c, int g, int t) {
    const long long id = Enqueue(BigInteger(c), g, t);
    while (_claimedId < id) co_await Engine::NextFrame{};
}

// Uses a nonzero amount of each currency, so every bubble step of the reveal runs.
void ChestRewardController::TestFunc() {
    ShowReward(BigInteger(100), 1, 5);
}

}  // namespace Game::UI::Others
