#pragma once
// LevelEndEventCollectables: the live event's panel at the finish line of its level. Short of
// the collectables needed it offers a retry or the way back; at or above, it leaves event mode
// and plays the chest, shows the event's reward and pays it through the chest-reward event the
// gameplay handler answers. A completed event that cannot be claimed again only shows the reward.
//
// The completion is written into the save before the payment is raised, so the handler's credit
// saves it with the reward: a game killed after the payment can never pay the event twice. A
// reward pays once per panel (a second claim does nothing).

#include "Game/UI/Others/ALevelEndEvent.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"

namespace Engine {
class Animator;
}
namespace Engine::UI {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::LiveEvent {
class ILiveEventManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Transitions {
class ITransitionsManager;
}
namespace Game::Objects::Others::Seams {
class IItemTransactionReporter;
}

namespace Game::UI::Others {

class LevelEndEventCollectables : public ALevelEndEvent, public Engine::IInjectable {
public:
    static constexpr float ExitDelaySeconds = 5.0f;

    /// Raised when the event is won.
    static inline Engine::Event<> onEventFinished;

    Managers::Transitions::ITransitionsManager* transitionsManager = nullptr;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::LiveEvent::ILiveEventManager* liveEventManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Objects::Others::Seams::IItemTransactionReporter* myAnalyticsManager = nullptr;

    Engine::Ref<Engine::UI::CanvasGroup> background;
    Engine::Ref<Engine::GameObject> winPanel;
    Engine::Ref<Engine::GameObject> losePanel;
    /// The chest, with the triggers "Start" and "Open".
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::UI::Text> desc;
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Button> claimButton;
    Engine::Ref<Engine::UI::Button> continueButton;
    Engine::Ref<Engine::UI::CanvasGroup> claimButtonCanvasGroup;
    Engine::Ref<Engine::UI::CanvasGroup> continueButtonCanvasGroup;
    Engine::Ref<Engine::UI::CanvasGroup> rewardContainer;
    /// A ChestRewardObjectView row.
    Engine::Template rewardTemplate;
    int coinReward = 0;
    int gemReward = 0;
    int ticketReward = 0;
    bool win = false;

    void Inject(Engine::Resolver& resolver) override;

    void Show() override;
    void OpenChest();
    void ClaimFunc();
    /// Retry: the transition out and the event level again (an interstitial may show).
    void RestartEvent();
    /// The regular level of the level counter.
    void ExitEvent();
    /// Collectables picked so far (entries equal to 1 in the saved flags).
    int PickedCount() const;
    bool claimed() const { return _claimed; }

protected:
    void Start() override;

private:
    void CopyReward();
    Engine::Routine ChestRoutine();
    Engine::Routine RewardRoutine();
    void ShowRewardWithoutChest();
    Engine::GameObject* MakeRow(int kind, int amount, Engine::Transform* parent);

    bool _copied = false;
    bool _claimed = false;
};

/// LiveEventCoinSpriteChanger: once the event is won, its image takes the regular coin icon.
class LiveEventCoinSpriteChanger : public Core::GameBehaviour {
public:
    Engine::Ref<Engine::UI::Image> SpriteToChange;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription _finished;
};

}  // namespace Game::UI::Others
