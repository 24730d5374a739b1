/*
 * Shows the ticket amount and recharges tickets over time. Init fills the display and starts a
 * loop that ticks twice a second; Tick turns elapsed time into tickets and updates the countdown.
 * Amount changes come back as an event, which shows or hides the timer, restarts the wait when the
 * amount leaves the maximum and plans the local notification. Spending a ticket also sets off a
 * chain: launch animation, pause, fade-out, then the reset animation. The timer is kept by the
 * save game under TIMER_KEY, so waiting time counts even while the loop is stopped.
 */
#include "Game/UI/CurrencyCounters/PlaneTicketsCurrencyCounter.h"

#include "Game/Managers/Analytics/MyAnalyticsManager.h"

#include <algorithm>
#include <cstdio>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/UI/Handlers/Others/Seams/IPlaneDragHandlerContext.h"
#include "Game/Utils/Others/AnimationEventListener.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "platform/Notifications/LocalNotifications.h"

namespace Game::UI::CurrencyCounters {

using Core::Config::ABConfigsHandler;
using Platform::Notifications::LocalNotifications;

void PlaneTicketsCurrencyCounter::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    remoteConfigsManager = resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>();
    // A scope without analytics keeps the reporter it was given.
    if (auto* analytics = resolver.Resolve<Managers::Analytics::MyAnalyticsManager>()) myAnalyticsManager = analytics;
}

void PlaneTicketsCurrencyCounter::OnEnable() {
    GameBehaviour::OnEnable();
    SubscribeToEvents();
    // Routines stop with the component; a counter enabled again picks the recharge up again.
    if (_started) Init();
}

void PlaneTicketsCurrencyCounter::OnDisable() {
    UnsubscribeFromEvents();
    GameBehaviour::OnDisable();
}

void PlaneTicketsCurrencyCounter::Start() {
    // Leaves the first Init to Start; from then on each enable runs it again.
    _started = true;
    Init();
}

void PlaneTicketsCurrencyCounter::SubscribeToEvents() {
    // The save game is required even for the two static events, so either all of the subscriptions
    // are made or none is.
    if (_subscribed || persistentDataManager == nullptr) return;
    _subscribed = true;
    persistentDataManager->OnPlaneTicketsAmountChanged.Subscribe(
        this, &PlaneTicketsCurrencyCounter::OnPlaneTicketsAmountChanged);
    Utils::Others::AnimationEventListener::onPlaneTicketsCounterLaunchPlaneTicketAnimationFinished.Subscribe(
        this, &PlaneTicketsCurrencyCounter::OnLaunchAnimationFinished);
    CurrencyCounter::onFinishedFading.Subscribe(this, &PlaneTicketsCurrencyCounter::OnCounterFaded);
}

void PlaneTicketsCurrencyCounter::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    if (persistentDataManager != nullptr)
        persistentDataManager->OnPlaneTicketsAmountChanged.Unsubscribe(
            this, &PlaneTicketsCurrencyCounter::OnPlaneTicketsAmountChanged);
    Utils::Others::AnimationEventListener::onPlaneTicketsCounterLaunchPlaneTicketAnimationFinished
        .Unsubscribe(this, &PlaneTicketsCurrencyCounter::OnLaunchAnimationFinished);
    CurrencyCounter::onFinishedFading.Unsubscribe(this, &PlaneTicketsCurrencyCounter::OnCounterFaded);
}

// The save game may alter the configured time. The floor of 1 second keeps zero or negative
// settings out of the division in Tick.
int PlaneTicketsCurrencyCounter::newRechargeTime() const {
    const int base = ABConfigsHandler::planeTicketsConfig.rechargeTime;
    return persistentDataManager != nullptr ? std::max(1, persistentDataManager->GetNewRechargeTime(base))
                                            : std::max(1, base);
}

int PlaneTicketsCurrencyCounter::newMaxTickets() const {
    const int base = ABConfigsHandler::planeTicketsConfig.maxTickets;
    return persistentDataManager != nullptr ? persistentDataManager->GetNewMaxTickets(base) : base;
}

bool PlaneTicketsCurrencyCounter::NotificationsEnabled() const {
    if (remoteConfigsManager == nullptr) return false;
    auto config = remoteConfigsManager->NotificationsConfig();
    // A missing manager or config counts as notifications off.
    return config && config->existingNotificationsEnabled;
}

bool PlaneTicketsCurrencyCounter::NotificationsDebug() const {
    if (remoteConfigsManager == nullptr) return false;
    auto config = remoteConfigsManager->NotificationsConfig();
    return config && config->existingNotificationsDebug;
}

// Hours appear only when there are any: 3725 gives "1:02:05", 125 gives "02:05" and a negative
// value gives "00:00".
std::string PlaneTicketsCurrencyCounter::FormatCountdown(int seconds) {
    seconds = std::max(0, seconds);
    const int hours = seconds / 3600, minutes = (seconds / 60) % 60, secs = seconds % 60;
    char text[32];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, secs);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
    return text;
}

void PlaneTicketsCurrencyCounter::SetCountdown(int seconds) {
    if (Engine::UI::Text* text = rechargeTimerText.get()) text->SetText(FormatCountdown(seconds));
}

void PlaneTicketsCurrencyCounter::Init() {
    if (persistentDataManager == nullptr) return;
    if (NotificationsEnabled()) LocalNotifications::CancelAllDelivered();
    if (CurrencyCounter* counter = currencyCounter.get())
        counter->SetText(persistentDataManager->PlaneTicketsAmount(), false);
    // Decides whether tickets apply at all right now. When they do not, the object is hidden and
    // no recharge loop starts.
    const bool active = UI::Handlers::Others::Seams::PlaneTicketsShouldBeActive(*persistentDataManager);
    gameObject()->SetActive(active);
    if (!active) return;
    if (Engine::GameObject* holder = rechargeTimerHolder.get())
        holder->SetActive(persistentDataManager->PlaneTicketsAmount() < newMaxTickets());
    // Init can run many times, and this leaves a single loop. It stops the component's other
    // routines as well.
    StopAllCoroutines();
    StartRoutine(TimerCR());
}

Engine::Routine PlaneTicketsCurrencyCounter::TimerCR() {
    // Raised before the timer is initialised, so listeners can act first.
    onAboutToInitializeTimer.Invoke();
    if (persistentDataManager != nullptr) persistentDataManager->InitializeTimer(TIMER_KEY);
    // Read once per loop: a changed recharge time reaches the running countdown at the next Init,
    // while the maximum is read afresh on each tick.
    _interval = newRechargeTime();
    while (true) {
        Tick();
        co_await Engine::WaitForSeconds(0.5f);
    }
}

void PlaneTicketsCurrencyCounter::Tick() {
    Managers::PersistentDataManager* data = persistentDataManager;
    if (data == nullptr) return;
    const int max = newMaxTickets();
    // When full, the timer is left alone and elapsed time keeps growing, which is why leaving the
    // maximum has to restart it.
    if (data->PlaneTicketsAmount() >= max) return;
    const int interval = std::max(1, _interval);
    int elapsed = data->GetTimerElapsed(TIMER_KEY);
    if (elapsed < 0) {
        // The clock was set back: start the wait again from now rather than crediting a guess.
        data->SetTimer(TIMER_KEY);
        elapsed = 0;
    }
    // Credits several tickets at once after a long absence. With a 600 s interval, a maximum of 5
    // and 2 tickets, 1300 s elapsed gives room 3 and earned 2, so 2 are added. The timer moves on
    // by 1200 s, 100 s remain elapsed and the countdown shows 500 s, "08:20".
    if (elapsed >= interval) {
        const Engine::BigInteger room = Engine::BigInteger(max) - data->PlaneTicketsAmount();
        const Engine::BigInteger earned(elapsed / interval);
        // Capped by the free room, so waiting never lifts the amount above the maximum.
        const Engine::BigInteger n = room < earned ? room : earned;
        data->AddPlaneTickets(n);
        // Advances by whole intervals instead of resetting, so the part of the next ticket already
        // waited for is kept.
        data->IncrementTimer(TIMER_KEY, static_cast<double>(n.ToInt64()) * interval);
        elapsed = data->GetTimerElapsed(TIMER_KEY);
        if (myAnalyticsManager != nullptr)
            myAnalyticsManager->OnItemTransaction(
                Managers::Analytics::MyAnalyticsManager::GameItemType::Ticket, n.ToDouble(),
                Managers::Analytics::MyAnalyticsManager::PlacementType::TimerCharge);
    }
    SetCountdown(interval - elapsed);
}

void PlaneTicketsCurrencyCounter::OnPlaneTicketsAmountChanged(const Engine::BigInteger& previous,
                                                              const Engine::BigInteger& amount) {
    if (CurrencyCounter* counter = currencyCounter.get()) counter->OnCurrencyAmountChanged(previous, amount);
    // A drop means a ticket was spent. The fade normally waits for the launch animation to finish;
    // without an animator the end step is called directly, so the counter still fades.
    if (amount < previous) {
        if (Engine::Animator* a = animator.get())
            a->Play(LAUNCH_PLANE_TICKET_ANIMATION_NAME, 0, 0.0f);
        else
            OnLaunchAnimationEnded();
    }
    const int max = newMaxTickets();
    const bool notifications = NotificationsEnabled();
    if (amount < max) {
        if (Engine::GameObject* holder = rechargeTimerHolder.get()) holder->SetActive(true);
        // The wait starts when the amount leaves the maximum. With a maximum of 5, going from 5 to
        // 4 restarts the timer, while 4 to 3 leaves the wait in progress untouched.
        if (previous == max && persistentDataManager != nullptr) {
            persistentDataManager->SetTimer(TIMER_KEY);
            SetCountdown(newRechargeTime());
        }
        if (notifications) {
            // Announces the refill when at most half the tickets are left, or at any lower amount
            // in debug mode. Integer division rounds down: with a maximum of 5 the limit is 2, so
            // 3 tickets cancel the notification. At 2 tickets and 600 s each, it is planned 3 x
            // 600 = 1800 s from now.
            if (NotificationsDebug() || amount <= Engine::BigInteger(max / 2)) {
                // The same id is cancelled first, so a newer plan replaces the older one.
                LocalNotifications::Cancel(NotificationId);
                const Engine::BigInteger missing = Engine::BigInteger(max) - amount;
                const double seconds =
                    static_cast<double>(newRechargeTime()) * static_cast<double>(missing.ToInt64());
                // Prefers the save game's clock, with the system clock as the fallback.
                const Engine::DateTime now = persistentDataManager != nullptr ? persistentDataManager->Now()
                                                                              : Engine::DateTime::SystemNow();
                LocalNotifications::Schedule(
                    {NotificationId, NotificationTitle, NotificationText, now.AddSeconds(seconds)});
            } else {
                LocalNotifications::Cancel(NotificationId);
            }
        }
    } else {
        // At the maximum there is no refill left to announce.
        if (notifications) LocalNotifications::Cancel(NotificationId);
        if (Engine::GameObject* holder = rechargeTimerHolder.get()) holder->SetActive(false);
    }
}

void PlaneTicketsCurrencyCounter::OnLaunchAnimationFinished(Utils::Others::AnimationEventListener*) {
    OnLaunchAnimationEnded();
}

void PlaneTicketsCurrencyCounter::OnLaunchAnimationEnded() {
    // The delayed fade is started on this component, so a hidden or disabled counter skips it.
    if (!isActiveAndEnabled()) return;
    Engine::Ref<PlaneTicketsCurrencyCounter> self(this);
    InvokeActionAfterSeconds(
        [self] {
            if (PlaneTicketsCurrencyCounter* c = self.get())
                if (CurrencyCounter* counter = c->currencyCounter.get()) counter->Fade(false);
        },
        1.0f);
}

void PlaneTicketsCurrencyCounter::OnCounterFaded(CurrencyCounter* counter, bool on) {
    // The event is shared by all counters, so only the fade-out of this one's widget counts.
    // Resetting the animation after that fade keeps the jump back to its first pose out of sight.
    if (on || counter != currencyCounter.get()) return;
    if (Engine::Animator* a = animator.get()) a->Play(RESET_ANIMATION_NAME, 0, 0.0f);
}

void PlaneTicketsCurrencyCounter::OnCloned(const Engine::CloneMap& map) {
    map.Remap(currencyCounter);
    map.Remap(animator);
    map.Remap(rechargeTimerHolder);
    map.Remap(rechargeTimerText);
    // The clone has made no subscriptions and run no Start. Copied flags would make it skip
    // subscribing and call Init too early.
    _subscribed = _started = false;
}

}  // namespace Game::UI::CurrencyCounters
