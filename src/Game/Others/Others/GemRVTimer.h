#pragma once
// GemRVTimer: the shop's free gem video. After the video it gives giveGemAmount gems at once
// (saved with its cooldown) and reports them two seconds later through the analytics manager.
// Shown only when gems are in use and the gem timer is not disabled.

#include "Game/Others/Others/RVTimer.h"

namespace Game::Managers::Analytics {
class MyAnalyticsManager;
}
namespace Game::Shop {
class ShopHandler;
}

namespace Game::Others::Others {

class GemRVTimer : public Engine::Clonable<GemRVTimer, RVTimer> {
public:
    static constexpr float AnalyticsDelaySeconds = 2.0f;

    Managers::Analytics::MyAnalyticsManager* myAnalyticsManager = nullptr;
    int giveGemAmount = 1;
    Engine::Ref<Shop::ShopHandler> shop;

    void Inject(Engine::Resolver& resolver) override;
    void DoRewardAction() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Game::Others::Others
