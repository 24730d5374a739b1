#pragma once
// RVPlaneTicketsShopButton: the ticket shop's video button. Each paid video gives
// ticketsAmountAds tickets (the ticket shop pays on onRVButtonRewardAction); after rvsUseAmount
// videos the button cools down until its recharge timer (rvRechargeSeconds, UTC, from the first
// video) fires, which gives every use back, or with fillRVUsesOneByOne one use per whole lapse,
// never below zero. A skipit badge (rvSkipitIconTemplate under rvSkipitIconParent) marks that a
// skipit pays instead of the video; once one is spent a fresh badge takes its place.

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Others::Others {
class TimerListener;
}
namespace Game::UI::Others {
class RVSkipitIcon;
}

namespace Game::UI::Buttons::Others {

class RVButton;

class RVPlaneTicketsShopButton : public Engine::Clonable<RVPlaneTicketsShopButton, Core::GameBehaviour>,
                                 public Engine::IInjectable {
public:
    static inline Engine::Event<RVPlaneTicketsShopButton*> onRVButtonRewardAction;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<RVButton> rvButton;
    Engine::Ref<Engine::UI::Text> fullRechargeTimeText;
    Engine::Ref<Engine::UI::Text> oneByOneRechargeTimeText;
    Engine::Ref<Engine::UI::Text> remainingRVsText;
    Engine::Ref<::Game::Others::Others::TimerListener> timerListener;
    Engine::Ref<Engine::Transform> rvSkipitIconParent;
    /// A badge: an RVSkipitIcon on its root.
    Engine::Template rvSkipitIconTemplate;

    void Inject(Engine::Resolver& resolver) override;

    /// Uses of the current window (saved).
    int Used() const;
    void AddUsedBeforeTimerFinishedAmount(int amount);
    void SetUsedBeforeTimerFinishedAmount(int amount);
    bool IsCoolingDown() const { return _coolingDown; }
    /// The badge on the button now (null before start, without a template, or while replaced).
    ::Game::UI::Others::RVSkipitIcon* skipitBadge() const { return _badge.get(); }
    void ToggleCooldown(bool on);
    std::string GetRemainingTimeTimeFormattedString() const;
    /// A video was paid.
    void OnVideoPaid();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void CooldownTest();
    void RefreshLabels();
    void CreateSkipitBadge();

    Engine::Ref<::Game::UI::Others::RVSkipitIcon> _badge;
    bool _coolingDown = false;
    bool _restartNextFrame = false;
};

}  // namespace Game::UI::Buttons::Others
