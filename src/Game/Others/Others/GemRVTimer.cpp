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
    if (shop.get() == nullptr && transform()->parent() != nullptr)
        shop = Engine::Ref<Shop::ShopHandler>(
            transform()->parent()->GetComponentInParent<Shop::ShopHandler>(true));
    if (giveGemAmount <= 0) Engine::Debug::LogError("GemRVTimer: giveGemAmount <= 0");
}

void GemRVTimer::Start() {
    RVTimer::Start();
    const auto& gems = ABConfigsHandler::gemConfig;
    if (!gems.useGems) {
        gameObject()->SetActive(false);
        return;
    }
    if (gems.disableGemTimer) Engine::GameObject::Destroy(gameObject());
}

void GemRVTimer::DoRewardAction() {
    RVTimer::DoRewardAction();
    if (giveGemAmount <= 0 || persistentDataManager == nullptr) return;
    // The gems are the player's from now on; what follows is display and report.
    persistentDataManager->AddGems(Engine::BigInteger(giveGemAmount));
    persistentDataManager->Save();
    StartRoutine(ReportLater(giveGemAmount));
}

Engine::Routine GemRVTimer::ReportLater(int gems) {
    co_await Engine::WaitForSeconds{AnalyticsDelaySeconds};
    if (myAnalyticsManager == nullptr) co_return;
    myAnalyticsManager->OnItemTransaction(GameItemType::Gem, gems, PlacementType::ShopGemRV);
    myAnalyticsManager->OnGetGemRV();
}

void GemRVTimer::OnCloned(const Engine::CloneMap& map) {
    RVTimer::OnCloned(map);
    map.Remap(shop);
}

}  // namespace Game::Others::Others
