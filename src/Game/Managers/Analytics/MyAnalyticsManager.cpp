#include "Game/Managers/Analytics/MyAnalyticsManager.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Utils/InvariantNumber.h"
#include "Game/Utils/Serialization/EnumNames.h"
#include "engine/Di/Resolver.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Managers::Analytics {

using Others::Others::GameItemType;
using Upgrades::UpgradeType;

namespace {

double ClampedInt32(const Engine::BigInteger& value) {
    const int64_t v = value.ToInt64();
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<double>(v);
}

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
}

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

void MyAnalyticsManager::OnItemTransaction(GameItemType item, double amount, PlacementType placement) {
    Platform::PublisherSdk::ItemTransaction record;
    record.itemName = Utils::Serialization::EnumText::ToString(item);
    record.itemCategory = ItemCategory(item);
    record.amount = NumberText(std::abs(amount));
    record.direction = amount > 0.0 ? "In" : "Out";
    record.balance = NumberText(GetItemBalance(item));
    record.placement = Utils::Serialization::EnumText::ToString(placement);
    Platform::PublisherSdk::PublisherSdk::Get().Analytics().TrackItemTransaction(record);
}

}  // namespace Game::Managers::Analytics
