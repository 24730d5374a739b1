/*
 * Extends the base timer with a gem payout and its delayed analytics report. The config decides in
 * Start whether the object stays, and DoRewardAction wraps the base action and the gem grant in
 * one save batch before scheduling the report.
 */
#include "Game/Others/Others/GemRVTimer.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Shop/ShopHandler.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::Others::Others {

using Core::Config::ABConfigsHandler;

void GemRVTimer::Inject(Engine::Resolver& resolver) {
    RVTimer::Inject(resolver);
    myAnalyticsManager = resolver.Resolve<Managers::Analytics::MyAnalyticsManager>();
}

void GemRVTimer::Awake() {
    RVTimer::Awake();
    // A shop assigned beforehand is kept; otherwise the search begins at the parent, not at this
    // object.
    if (shop.get() == nullptr && transform()->parent() != nullptr)
        shop = Engine::Ref<Shop::ShopHandler>(
            transform()->parent()->GetComponentInParent<Shop::ShopHandler>(true));
    if (giveGemAmount <= 0) Engine::Debug::LogError("GemRVTimer: giveGemAmount <= 0");
}

void GemRVTimer::Start() {
    RVTimer::Start();
    const auto& gems = ABConfigsHandler::gemConfig;
    if (!gems.useGems) {
        // Without gems the object is only deactivated, and the return skips the destroy check
        // below.
        gameObject()->SetActive(false);
        return;
    }
    if (gems.disableGemTimer) Engine::GameObject::Destroy(gameObject());
}

void GemRVTimer::DoRewardAction() {
    // With nothing to give or nowhere to store it, the base action still runs, but no batch is
    // opened and no gems are reported.
    if (giveGemAmount <= 0 || persistentDataManager == nullptr) {
        RVTimer::DoRewardAction();
        return;
    }
    // The cooldown and the gems reach the save together: a game stopped in between neither loses
    // the watched video's gems nor keeps them without the cooldown.
    persistentDataManager->BeginSaveBatch();
    RVTimer::DoRewardAction();
    persistentDataManager->AddGems(Engine::BigInteger(giveGemAmount));
    persistentDataManager->EndSaveBatch();
    // The report waits on the analytics manager, which outlives the shop's scene.
    if (Managers::Analytics::MyAnalyticsManager* analytics = myAnalyticsManager) {
        // The callback captures the amount and the manager by value and not this timer, so it can
        // run after the timer is destroyed.
        const int gems = giveGemAmount;
        analytics->InvokeActionAfterSeconds(
            [analytics, gems] {
                analytics->OnItemTransaction(GameItemType::Gem, gems, PlacementType::ShopGemRV);
                analytics->OnGetGemRV();
            },
            AnalyticsDelaySeconds);
    }
}

void GemRVTimer::OnCloned(const Engine::CloneMap& map) {
    RVTimer::OnCloned(map);
    map.Remap(shop);
}

}  // namespace Game::Others::Others
