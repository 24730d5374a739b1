/*
 * Applies the two ticket upgrades, faster refill and larger capacity, and words the texts that
 * describe them. Each upgrade is written to the persistent data first, then announced through
 * IShopEvents, so that listeners read the new value, and last confirmed to the player in a window.
 * The confirmation and the card share one helper that fills numbers into a localised text. Each
 * dependency may be null, in which case its step is skipped.
 */
#include <cmath>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/UI/IUIManager.h"
#include "Game/Shop/IShopEvents.h"
#include "Game/Shop/IShopTicketUpgradesService.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Shop {

ShopTicketUpgradesService::ShopTicketUpgradesService(Engine::Resolver& resolver)
    : ShopTicketUpgradesService(resolver.Resolve<Managers::PersistentDataManager>(),
                                resolver.Resolve<Managers::UI::IUIManager>(),
                                resolver.Resolve<IShopEvents>()) {}

void ShopTicketUpgradesService::ApplyX2Speed() {
    if (_persistentDataManager != nullptr) _persistentDataManager->SetFillTicketsSpeed(2.0f);
    if (_shopEvents != nullptr) _shopEvents->OnTicketsAdjustmentPurchased();
    // This message passes no real amounts; the zeros would appear only if its text held a {0} or
    // {1} mark.
    Show("Shop.TicketSpeedBought", 0, 0);
}

void ShopTicketUpgradesService::ApplyIncreaseCapacity() {
    if (_persistentDataManager != nullptr)
        _persistentDataManager->SetTicketsCapacityFactor(IncreasedCapacityFactor);
    if (_shopEvents != nullptr) _shopEvents->OnTicketsAdjustmentPurchased();
    // The real capacities: the base is a remote value, so a fixed "20 to 30" would be wrong.
    int base = Core::Config::ABConfigsHandler::planeTicketsConfig.maxTickets;
    // Read after the factor is stored, so the window reports the capacity now in force; without a
    // data manager both numbers are the base.
    int now = _persistentDataManager != nullptr ? _persistentDataManager->GetNewMaxTickets(base) : base;
    Show("Shop.TicketCapacityBought", base, now);
}

namespace {

// Replaces the first {0} and the first {1}, each three characters long, and leaves a text without
// a mark unchanged. For example "{0} to {1}" with 20 and 30 becomes "20 to 30".
std::string Capacities(const char* key, int from, int to) {
    std::string text = Platform::PublisherSdk::PublisherSdk::Get().Localization().GetLocalizedText(key);
    for (auto [mark, value] : {std::pair{"{0}", from}, std::pair{"{1}", to}})
        if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

}  // namespace

// Computed from the factor alone, so the card can show the raised capacity before the upgrade is
// bought. A product of 22.5, for instance, shows as 23.
std::string ShopTicketUpgradesService::CapacityCardText() {
    const int base = Core::Config::ABConfigsHandler::planeTicketsConfig.maxTickets;
    // Rounded up, as the ticket counter rounds the raised capacity.
    const int raised = static_cast<int>(std::ceil(IncreasedCapacityFactor * static_cast<float>(base)));
    return Capacities("Shop.TicketCapacityFromTo", base, raised);
}

void ShopTicketUpgradesService::Show(const char* key, int from, int to) {
    std::string text = Capacities(key, from, to);
    Engine::Debug::Log("[Shop] " + text);
    if (_uiManager != nullptr) _uiManager->ShowConfirmationWindow(text);
}

}  // namespace Game::Shop
