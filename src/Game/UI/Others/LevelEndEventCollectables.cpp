/*
 * Runs the end of a live event's level. Show compares the collectables picked with the number
 * needed, turns on the win or lose panel, and after a win starts either the chest or a plain list
 * of the rewards. The chest path goes from ChestRoutine through OpenChest and RewardRoutine to
 * ClaimFunc, which completes the event, raises the chest controller's payment event and leaves for
 * the current level after a delay. A win also raises onEventFinished, on which the small sprite
 * changer at the end swaps its picture.
 */
#include "Game/UI/Others/LevelEndEventCollectables.h"

#include <string>

#include "Game/Core/DI/DiResolver.h"
#include "Game/Data/Others/LiveEventData.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/Currency/CurrencyLibrary.h"
#include "Game/Managers/LiveEvent/ILiveEventManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Game/UI/Others/ChestRewardController.h"
#include "Game/UI/Others/ChestRewardObjectView.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace Game::UI::Others {

using Engine::Tweening::Tweens;
using Game::Others::Others::GameItemType;
using Game::Others::Others::PlacementType;
using CurrencyType = qmr::CurrencyCatalog::CurrencyType;

namespace {

void Fade(const Engine::Ref<Engine::UI::CanvasGroup>& group, float alpha, float seconds) {
    // A missing group is skipped. The link ties the tween to the group's object, so it does not
    // run on after that object is gone.
    if (auto* g = group.get()) Tweens::Fade(g, alpha, seconds).SetLink(g->gameObject());
}

void SetInteractable(const Engine::Ref<Engine::UI::Button>& b, bool on) {
    if (auto* button = b.get()) button->SetInteractable(on);
}

}  // namespace

void LevelEndEventCollectables::Inject(Engine::Resolver& resolver) {
    transitionsManager = resolver.Resolve<Managers::Transitions::ITransitionsManager>();
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    liveEventManager = resolver.Resolve<Managers::LiveEvent::ILiveEventManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    // Assigned only when one is found, so a reporter set beforehand is kept.
    if (auto* analytics = resolver.Resolve<Managers::Analytics::MyAnalyticsManager>())
        myAnalyticsManager = analytics;
}

void LevelEndEventCollectables::Start() {
    CopyReward();
}

void LevelEndEventCollectables::CopyReward() {
    // Both Start and Show call this, and whichever comes first does the copy. Later changes to the
    // event data then cannot make the amount paid differ from the amount shown.
    if (_copied) return;
    _copied = true;
    if (liveEventManager == nullptr) return;
    if (const auto* data = liveEventManager->LiveEventData()) {
        coinReward = data->coinsReward;
        gemReward = data->gemsReward;
        ticketReward = data->ticketsReward;
    }
}

int LevelEndEventCollectables::PickedCount() const {
    if (persistentDataManager == nullptr) return 0;
    int picked = 0;
    // Only a flag of exactly 1 counts as picked: 1, 0, 1 gives 2.
    for (int flag : persistentDataManager->CollectablesCollected())
        if (flag == 1) ++picked;
    return picked;
}

void LevelEndEventCollectables::Show() {
    CopyReward();
    const auto* data = liveEventManager != nullptr ? liveEventManager->LiveEventData() : nullptr;
    const int needed = data != nullptr ? data->collectablesToWin : 0;
    // Reaching the number exactly is enough: with 3 needed, 3 picked wins and 2 loses.
    win = PickedCount() >= needed;
    if (auto* group = background.get()) {
        group->gameObject()->SetActive(true);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        Fade(background, 1.0f, 0.5f);
    }
    if (auto* w = winPanel.get()) w->SetActive(win);
    if (auto* l = losePanel.get()) l->SetActive(!win);
    Engine::Debug::Log("[LevelEndEvent] " + std::to_string(PickedCount()) + " of " + std::to_string(needed) +
                       (win ? " collected: won" : " collected: lost"));
    // A loss stops here: the event flag is left alone, onEventFinished is not raised and no reward
    // is shown.
    if (!win) return;
    if (persistentDataManager != nullptr) {
        persistentDataManager->SetIsEvent(false);
        persistentDataManager->RefreshCoinText();
    }
    onEventFinished.Invoke();
    // Read before ClaimFunc marks the event completed, so the win being shown does not count
    // against itself. A first win gets the chest; a win after completion gets it only if the event
    // allows repeated claims.
    const bool completed = liveEventManager != nullptr && liveEventManager->IsEventCompleted();
    const bool again = data != nullptr && data->canClaimRewardsMultipleTimes;
    if (!completed || again)
        StartRoutine(ChestRoutine());
    else
        ShowRewardWithoutChest();
}

Engine::Routine LevelEndEventCollectables::ChestRoutine() {
    co_await Engine::WaitForSeconds{0.5f};
    if (auto* a = animator.get()) a->SetTrigger("Start");
    co_await Engine::WaitForSeconds{1.0f};
    // The chest takes presses 1.5 s after the routine starts, one second after its "Start"
    // animation is triggered.
    SetInteractable(button, true);
}

void LevelEndEventCollectables::OpenChest() {
    if (auto* a = animator.get()) a->SetTrigger("Open");
    // Switched off so that a second press cannot start another RewardRoutine and make the rows
    // twice.
    SetInteractable(button, false);
    StartRoutine(RewardRoutine());
}

Engine::GameObject* LevelEndEventCollectables::MakeRow(int kind, int amount, Engine::Transform* parent) {
    // Callers must allow for a null result, which means there was no template, parent or copy. A
    // copy without the view component is still returned, just not filled in.
    if (!rewardTemplate || parent == nullptr) return nullptr;
    Engine::GameObject* go = Engine::Templates::Instantiate(rewardTemplate.name(), parent);
    if (go == nullptr) return nullptr;
    if (auto* view = go->GetComponent<ChestRewardObjectView>()) {
        // The catalogue has to be there before Initialize, which otherwise leaves the icon
        // unchanged. A view that already has one is not injected again.
        if (view->currencyCatalog == nullptr)
            if (auto* resolver = Core::DI::DiResolver::container) resolver->Inject(*view);
        view->Initialize(static_cast<CurrencyType>(kind), amount);
    }
    return go;
}

Engine::Routine LevelEndEventCollectables::RewardRoutine() {
    co_await Engine::WaitForSeconds{1.0f};
    const std::pair<int, int> kinds[3] = {
        {static_cast<int>(CurrencyType::CoinsOutline), coinReward},
        {static_cast<int>(CurrencyType::GemsOutline), gemReward},
        {static_cast<int>(CurrencyType::PlaneTicketsOutline), ticketReward}};
    for (const auto& [kind, amount] : kinds) {
        // An empty reward skips its one-second wait as well. With 100 coins, no gems and 5
        // tickets, the claim button comes on 3 s after the chest is opened: 1 s at the start and 1
        // s for each of the two rewards.
        if (amount <= 0) continue;
        // Two copies are made per reward: this one sits in the container and appears with the fade
        // below, the other flies up as a bubble.
        MakeRow(kind, amount, rewardContainer.get() ? rewardContainer->transform() : nullptr);
        if (Engine::GameObject* flying = MakeRow(kind, amount, transform())) {
            Engine::Vector3 local = flying->transform()->localPosition();
            // Only the height is reset, so each bubble rises from 0 to 400 while keeping its own x
            // and z.
            local.y = 0.0f;
            flying->transform()->SetLocalPosition(local);
            // Held through a Ref because the callback runs 0.75 s later, when the bubble may
            // already be gone.
            Engine::Ref<ChestRewardObjectView> view(flying->GetComponent<ChestRewardObjectView>());
            Tweens::LocalMoveY(flying->transform(), 400.0f, 0.75f).SetLink(flying).OnComplete([view] {
                if (auto* v = view.get()) Fade(v->canvasGroup, 0.0f, 0.5f);
            });
        }
        co_await Engine::WaitForSeconds{1.0f};
    }
    Fade(rewardContainer, 1.0f, 0.5f);
    if (auto* c = continueButton.get()) c->gameObject()->SetActive(false);
    SetInteractable(claimButton, true);
    Fade(claimButtonCanvasGroup, 1.0f, 0.5f);
    if (auto* handler = ::Game::Handlers::GameplayHandler::FindInScene()) handler->ShowCurrencies();
}

void LevelEndEventCollectables::ClaimFunc() {
    // Latched before anything else happens, so a double tap pays, reports and exits once.
    if (_claimed) return;
    _claimed = true;
    SetInteractable(claimButton, false);
    Fade(claimButtonCanvasGroup, 0.0f, 0.5f);
    // Completed first, so the credit's save below carries the completion with the reward.
    if (persistentDataManager != nullptr) persistentDataManager->CompleteEvent();
    ChestRewardController::OnGetChestRewardCoinsGemsTickets.Invoke(Engine::BigInteger(coinReward), gemReward,
                                                                   ticketReward);
    // Copied by value, so the delayed report carries the amounts that were paid even if the fields
    // change in the meantime.
    const int c = coinReward;
    const int g = gemReward;
    const int t = ticketReward;
    InvokeActionAfterSeconds(
        [this, c, g, t] {
            // Looked up when the delay ends, not at the claim. Parts with a zero amount are not
            // reported.
            if (myAnalyticsManager == nullptr) return;
            if (c > 0)
                myAnalyticsManager->OnItemTransaction(GameItemType::Coin, c, PlacementType::ChestReward);
            if (g > 0)
                myAnalyticsManager->OnItemTransaction(
                    ChestRewardController::PremiumIsGems() ? GameItemType::Gem : GameItemType::Skipit, g,
                    PlacementType::ChestReward);
            if (t > 0)
                myAnalyticsManager->OnItemTransaction(GameItemType::Ticket, t, PlacementType::ChestReward);
        },
        3.5f, false);
    if (liveEventManager != nullptr) liveEventManager->CompleteEvent();
    InvokeActionAfterSeconds([this] { ExitEvent(); }, ExitDelaySeconds);
}

void LevelEndEventCollectables::ShowRewardWithoutChest() {
    // This path only displays the amounts: it raises no payment event and fades in the continue
    // button where the chest path offers the claim.
    if (auto* d = desc.get()) d->gameObject()->SetActive(false);
    Engine::Transform* parent = rewardContainer.get() ? rewardContainer->transform() : nullptr;
    if (coinReward > 0) MakeRow(static_cast<int>(CurrencyType::CoinsOutline), coinReward, parent);
    if (gemReward > 0) MakeRow(static_cast<int>(CurrencyType::GemsOutline), gemReward, parent);
    if (ticketReward > 0) MakeRow(static_cast<int>(CurrencyType::PlaneTicketsOutline), ticketReward, parent);
    Fade(rewardContainer, 1.0f, 0.5f);
    SetInteractable(continueButton, true);
    Fade(continueButtonCanvasGroup, 1.0f, 0.5f);
}

void LevelEndEventCollectables::RestartEvent() {
    // Goes to the scene that is already active, which starts the level over.
    if (transitionsManager != nullptr && scenesManager != nullptr)
        transitionsManager->PlayTransitionOutAndGoToScene(scenesManager->GetActiveScenePath(), false);
}

void LevelEndEventCollectables::ExitEvent() {
    if (scenesManager != nullptr) scenesManager->GoToCurrentLevelCounterLevel();
}

void LiveEventCoinSpriteChanger::OnEnable() {
    GameBehaviour::OnEnable();
    // The event is static and can outlive this object, while the callback uses its members, so the
    // subscription is held only while the component is enabled. A component that is disabled at
    // the moment of the win keeps its old picture.
    _finished = LevelEndEventCollectables::onEventFinished.Subscribe([this] {
        if (auto* image = SpriteToChange.get())
            if (auto sprite = Managers::Currency::CurrencyLibrary::GetSprite("Coins"))
                image->SetSprite(sprite);
    });
}

void LiveEventCoinSpriteChanger::OnDisable() {
    _finished = {};
    GameBehaviour::OnDisable();
}

}  // namespace Game::UI::Others
