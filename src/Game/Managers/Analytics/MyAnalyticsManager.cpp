/*
 * Connects gameplay signals, button events and shop events to the reporting methods, and builds
 * the item-transaction records sent to the publisher SDK. Injection has to come before enabling,
 * because subscribing passes over any service that is still null and does not come back for it
 * later. A transaction, whether called directly or raised through the scenes manager's event, goes
 * through OnItemTransaction, which adds the category and the current balance before handing the
 * record over.
 */
#include "Game/Managers/Analytics/MyAnalyticsManager.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Scenes/ScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Shop/IShopEvents.h"
#include "Game/Signals/CollectCoinsPressedSignal.h"
#include "Game/Signals/CrashDistanceSignal.h"
#include "Game/Signals/PlaneReachedFinishLineSignal.h"
#include "Game/UI/Buttons/Others/UniversesMapButtons.h"
#include "Game/UI/Buttons/Others/UseGoldenWingsButton.h"
#include "Game/UI/Buttons/UseRocketButton/UseRocketButton.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/Utils/InvariantNumber.h"
#include "Game/Utils/Serialization/EnumNames.h"
#include "Game/qmr/EventTokens.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Di/Resolver.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Managers::Analytics {

using Others::Others::GameItemType;
using Upgrades::UpgradeType;

namespace {

// Limits a big amount to the int32 range: 3,000,000,000 comes out as 2,147,483,647. Gems, skipits
// and tickets pass through here, while coins are converted straight to double and keep their
// larger magnitudes.
double ClampedInt32(const Engine::BigInteger& value) {
    const int64_t v = value.ToInt64();
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<double>(v);
}

// The 9.0e15 bound lies just below 2^53, up to which a double holds each integer exactly, so the
// cast to int64_t neither overflows nor loses digits. The finiteness test is needed because
// infinity equals its own floor. 150.0 takes the integer path, 0.5 the floating-point one.
std::string NumberText(double value) {
    // Whole amounts go out without a fraction, like the SDK's own integer fields.
    if (std::isfinite(value) && std::abs(value) < 9.0e15 && value == std::floor(value))
        return Utils::InvariantNumber::Format(static_cast<int64_t>(value));
    return Utils::InvariantNumber::Format(value);
}

}  // namespace

void MyAnalyticsManager::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<PersistentDataManager>();
    scenesManager = resolver.Resolve<Scenes::IScenesManager>();
    upgradesManager = resolver.Resolve<Upgrades::IUpgradesManager>();
    shopEvents = resolver.Resolve<::Game::Shop::IShopEvents>();
    // A token table that was set beforehand is kept; the resource is loaded only when there is
    // none.
    if (!attributionEventTokens)
        attributionEventTokens = qmr::EventTokens::FromResource("Analytics/EventTokens");
}

// All three funnels receive the same step here, so each has an app_open entry whether or not the
// player goes further into it.
void MyAnalyticsManager::Start() {
    for (FunnelName funnel : {FunnelName::upgrade_funnel, FunnelName::meta_funnel, FunnelName::event_funnel})
        TrackFunnel(funnel, "app_open");
}

void MyAnalyticsManager::OnEnable() {
    GameBehaviour::OnEnable();
    SubscribeToEvents();
}

void MyAnalyticsManager::OnDisable() {
    UnsubscribeFromEvents();
    GameBehaviour::OnDisable();
}

void MyAnalyticsManager::SubscribeToEvents() {
    // SubscribeToEvents is public as well as called by OnEnable. Without this flag a second call
    // would add every listener again and each event would be reported twice.
    if (_subscribed) return;
    _subscribed = true;
    using Halvorn::SignalHub::SignalHub;
    // Two kinds of listener are set up. Event subscriptions return handles, which are kept in
    // _subscriptions and released together by clearing it; SignalHub listeners are bound by object
    // and method and need a matching RemoveListener. A new signal listener therefore needs a line
    // in UnsubscribeFromEvents, a new handle does not.
    _subscriptions.push_back(::Game::UI::Handlers::Others::PlaneDragHandler::onLaunchedPlane.Subscribe(
        [this] { OnLevelStarted(); }));
    SignalHub::Get<Signals::CrashDistanceSignal>().AddListener(this, &MyAnalyticsManager::OnLevelFailed);
    SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().AddListener(
        this, &MyAnalyticsManager::OnLevelCompleted);
    SignalHub::Get<Signals::CollectCoinsPressedSignal>().AddListener(
        this, &MyAnalyticsManager::OnCollectCoinsPressed);
    if (shopEvents != nullptr) {
        _subscriptions.push_back(shopEvents->Opened().Subscribe([this] { OnOpenedShop(); }));
        _subscriptions.push_back(shopEvents->Closed().Subscribe([this] { OnClosedShop(); }));
    }
    // The button passed by the event is ignored; the generic parameter spares naming its type in
    // each of these lambdas.
    _subscriptions.push_back(::Game::UI::Buttons::UseRocketButton::UseRocketButton::onPressed.Subscribe(
        [this](auto*) { OnUseRocketPressed(); }));
    _subscriptions.push_back(::Game::UI::Buttons::Others::UseGoldenWingsButton::onPressed.Subscribe(
        [this](auto*) { OnUseGoldenWingsPressed(); }));
    using ::Game::UI::Buttons::Others::OpenUniversesCanvasButton;
    using ::Game::UI::Buttons::Others::UniversesCanvasBackButton;
    _subscriptions.push_back(
        OpenUniversesCanvasButton::onPressed.Subscribe([this](auto*) { OnOpenUniversePressed(); }));
    _subscriptions.push_back(
        UniversesCanvasBackButton::onPressed.Subscribe([this](auto*) { OnCloseUniversePressed(); }));
    if (persistentDataManager != nullptr)
        _subscriptions.push_back(persistentDataManager->OnUpgradeLevelChanged.Subscribe(
            [this](UpgradeType type) { OnUpgradeLevelChanged(type); }));
    // The transaction event is reached through the concrete ScenesManager, not the injected
    // interface. With a null pointer or another implementation the cast yields null and this one
    // subscription is left out.
    if (auto* scenes = dynamic_cast<Scenes::ScenesManager*>(scenesManager))
        _subscriptions.push_back(scenes->AnalyticsItemTransactionRequested.Subscribe(
            [this](GameItemType item, double amount, PlacementType placement) {
                OnItemTransaction(item, amount, placement);
            }));
}

void MyAnalyticsManager::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    using Halvorn::SignalHub::SignalHub;
    // The lambdas behind these handles capture this, so they must be released while the object is
    // still alive.
    _subscriptions.clear();
    SignalHub::Get<Signals::CrashDistanceSignal>().RemoveListener(this, &MyAnalyticsManager::OnLevelFailed);
    SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().RemoveListener(
        this, &MyAnalyticsManager::OnLevelCompleted);
    SignalHub::Get<Signals::CollectCoinsPressedSignal>().RemoveListener(
        this, &MyAnalyticsManager::OnCollectCoinsPressed);
}

// The three card upgrades and the rocket count as persistent, and the purchasable packs share one
// category.
std::string MyAnalyticsManager::ItemCategory(GameItemType item) {
    switch (item) {
        case GameItemType::Slingshot:
        case GameItemType::Engine:
        case GameItemType::Income:
        case GameItemType::Rocket:
            return "persistent";
        case GameItemType::Gem:
            return "hard_currency";
        case GameItemType::SmallPack:
        case GameItemType::MediumPack:
        case GameItemType::LargePack:
        case GameItemType::StarterPack:
            return "other";
        case GameItemType::Coin:
            return "soft_currency";
        case GameItemType::Skipit:
            return "consumable";
        default:
            return "unknown";
    }
}

// Gives the balance at the moment of the call. Upgrade and rocket levels are stored from zero, so
// a stored 0 is reported as 1. Items without a balance of their own, such as the packs, give 0, as
// does a missing data manager.
double MyAnalyticsManager::GetItemBalance(GameItemType item) const {
    const PersistentDataManager* data = persistentDataManager;
    if (data == nullptr) return 0.0;
    switch (item) {
        case GameItemType::Slingshot:
            return data->GetDisplayingUpgradeLevel(UpgradeType::Slingshot) + 1;
        case GameItemType::Engine:
            return data->GetDisplayingUpgradeLevel(UpgradeType::Engine) + 1;
        case GameItemType::Income:
            return data->GetDisplayingUpgradeLevel(UpgradeType::Income) + 1;
        case GameItemType::Rocket:
            return data->RocketLevel() + 1;
        case GameItemType::Coin:
            return data->GetCoinsAmount().ToDouble();
        case GameItemType::Gem:
            return ClampedInt32(data->GemAmount());
        case GameItemType::Skipit:
            return ClampedInt32(data->SkipitsAmount());
        case GameItemType::Ticket:
            return ClampedInt32(data->PlaneTicketsAmount());
        default:
            return 0.0;
    }
}

// The sign of the amount survives only as the direction: -50 gems with 120 left becomes amount
// "50", direction "Out", balance "120". The balance is read here and not passed in, so a caller
// that wants the balance after the transaction must change it before reporting.
void MyAnalyticsManager::OnItemTransaction(GameItemType item, double amount, PlacementType placement) {
    Platform::PublisherSdk::ItemTransaction record;
    record.itemName = Utils::Serialization::EnumText::ToString(item);
    record.itemCategory = ItemCategory(item);
    record.amount = NumberText(std::abs(amount));
    // An amount of exactly zero falls on the "Out" side.
    record.direction = amount > 0.0 ? "In" : "Out";
    record.balance = NumberText(GetItemBalance(item));
    record.placement = Utils::Serialization::EnumText::ToString(placement);
    Platform::PublisherSdk::PublisherSdk::Get().Analytics().TrackItemTransaction(record);
}

}  // namespace Game::Managers::Analytics
