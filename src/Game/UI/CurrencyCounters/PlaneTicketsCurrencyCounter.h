#pragma once
// PlaneTicketsCurrencyCounter: the ticket counter, and the ticket recharge itself. Every half
// second (game time) it credits the tickets the time since the save game's key timer
// "PlaneTicketsRechargeTimer" has earned, one per interval T, up to the capacity, and shows the
// time to the next ticket ("09:10", "1:01:40" from an hour up). A clock set back (the key lies in
// the future) restarts the timer at now and credits nothing. Below half the capacity it keeps its
// one "tickets full" notification scheduled; it cancels only its own notification.

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"
#include "engine/UI/Text.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Game::Utils::Others {
class AnimationEventListener;
}

namespace Game::Managers::Analytics {
class MyAnalyticsManager;
}
namespace Game::UI::CurrencyCounters {

class PlaneTicketsCurrencyCounter : public Engine::Clonable<PlaneTicketsCurrencyCounter, Core::GameBehaviour>,
                                    public Core::IEventSubscriberDeclarator,
                                    public Engine::IInjectable {
public:
    static constexpr const char* RESET_ANIMATION_NAME = "Reset";
    static constexpr const char* LAUNCH_PLANE_TICKET_ANIMATION_NAME = "LaunchPlaneTicket";
    static constexpr const char* TIMER_KEY = "PlaneTicketsRechargeTimer";
    /// The id of this counter's notification (the notification manager uses others).
    static constexpr int NotificationId = 6111;
    static constexpr const char* NotificationTitle = "Ready for takeoff!";
    static constexpr const char* NotificationText = "Plane tickets fully recharged";

    /// Raised just before a run of the timer routine creates the key timer (when absent).
    static inline Engine::Event<> onAboutToInitializeTimer;

    Engine::Ref<CurrencyCounter> currencyCounter;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> rechargeTimerHolder;
    Engine::Ref<Engine::UI::Text> rechargeTimerText;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Analytics::MyAnalyticsManager* myAnalyticsManager = nullptr;
    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    /// Fills the counter and (re)starts the recharge; also after a ticket upgrade.
    void Init();
    /// One tick of the recharge: credits what the time earned and refreshes the countdown.
    void Tick();
    int newRechargeTime() const;
    int newMaxTickets() const;
    /// "{mm:ss}", or "h:mm:ss" from an hour up; negative durations read as 0.
    static std::string FormatCountdown(int seconds);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Engine::Routine TimerCR();
    void OnPlaneTicketsAmountChanged(const Engine::BigInteger& previous, const Engine::BigInteger& amount);
    void OnLaunchAnimationFinished(Utils::Others::AnimationEventListener* listener);
    void OnCounterFaded(CurrencyCounter* counter, bool on);
    void OnLaunchAnimationEnded();
    bool NotificationsEnabled() const;
    bool NotificationsDebug() const;
    void SetCountdown(int seconds);

    int _interval = 600;
    bool _subscribed = false;
    bool _started = false;
};

}  // namespace Game::UI::CurrencyCounters
