#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"

#include <string>

#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

namespace Game::UI::Panel::Upgrades {

using Managers::Analytics::MyAnalyticsManager;

namespace {

const char* Title(Managers::Upgrades::UpgradeType type) {
    switch (type) {
        case Managers::Upgrades::UpgradeType::Slingshot:
            return "Slingshot";
        case Managers::Upgrades::UpgradeType::Engine:
            return "Engine";
        case Managers::Upgrades::UpgradeType::Income:
            return "Income";
        case Managers::Upgrades::UpgradeType::Rocket:
            return "Rocket";
        default:
            return "Golden wings";
    }
}

MyAnalyticsManager::PlacementType Placement(Managers::Upgrades::UpgradeType type) {
    switch (type) {
        case Managers::Upgrades::UpgradeType::Slingshot:
            return MyAnalyticsManager::PlacementType::Slingshot;
        case Managers::Upgrades::UpgradeType::Income:
            return MyAnalyticsManager::PlacementType::Income;
        default:
            return MyAnalyticsManager::PlacementType::Engine;
    }
}

MyAnalyticsManager::GameItemType Item(Managers::Upgrades::UpgradeType type) {
    switch (type) {
        case Managers::Upgrades::UpgradeType::Slingshot:
            return MyAnalyticsManager::GameItemType::Slingshot;
        case Managers::Upgrades::UpgradeType::Income:
            return MyAnalyticsManager::GameItemType::Income;
        default:
            return MyAnalyticsManager::GameItemType::Engine;
    }
}

}  // namespace

void UpgradesPanel::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    myAnalyticsManager = resolver.Resolve<MyAnalyticsManager>();
}

void UpgradesPanel::Start() {
    for (BuyButton& entry : buyButtons) {
        Engine::UI::Button* button = entry.button.get();
        if (button == nullptr) continue;
        const UpgradeType type = entry.type;
        button->onClick.Subscribe(this, [this, type] { TryBuy(type); });
    }
    SubscribeServices();
    Refresh();
}

void UpgradesPanel::SubscribeServices() {
    if (_subscribed || persistentDataManager == nullptr) return;
    _subscribed = true;
    persistentDataManager->OnCoinsAmountChanged.Subscribe(
        this, [this](const Engine::BigInteger&, const Engine::BigInteger&) { Refresh(); });
    persistentDataManager->OnUpgradeLevelChanged.Subscribe(this, [this](UpgradeType) { Refresh(); });
}

void UpgradesPanel::Open() {
    _open = true;
    gameObject()->SetActive(true);
    Refresh();
}

void UpgradesPanel::Close() {
    _open = false;
    gameObject()->SetActive(false);
}

void UpgradesPanel::SetLocked(bool locked) {
    _locked = locked;
    Refresh();
}

bool UpgradesPanel::TryBuy(UpgradeType type) {
    if (_locked || upgradesManager == nullptr || persistentDataManager == nullptr) return false;
    auto price = upgradesManager->GetCurrentLevelUpgradePrice(type);
    if (!price || persistentDataManager->GetCoinsAmount() < *price) return false;
    const std::string path = scenesManager != nullptr ? scenesManager->GetActiveScenePath() : std::string();
    persistentDataManager->AddCoinsAmount(-*price, false);
    // Raising the level saves the wallet with it.
    persistentDataManager->AddUpgradeLevel(type, 1, path);
    if (myAnalyticsManager != nullptr) {
        myAnalyticsManager->OnItemTransaction(Item(type), 1.0, Placement(type));
        myAnalyticsManager->OnItemTransaction(MyAnalyticsManager::GameItemType::Coin, -price->ToDouble(),
                                              Placement(type));
    }
    Engine::Debug::Log(std::string("[UpgradesPanel] bought ") + Title(type) + " for " + price->ToString() +
                       " coins");
    Refresh();
    return true;
}

void UpgradesPanel::Refresh() {
    for (BuyButton& entry : buyButtons) {
        Engine::UI::Button* button = entry.button.get();
        Engine::UI::Text* label = entry.label.get();
        std::optional<Engine::BigInteger> price;
        int level = 0;
        if (upgradesManager != nullptr) {
            price = upgradesManager->GetCurrentLevelUpgradePrice(entry.type);
            level = upgradesManager->GetCurrentLevelUpgradeLevel(entry.type);
        }
        const bool affordable =
            price && persistentDataManager != nullptr && persistentDataManager->GetCoinsAmount() >= *price;
        if (button != nullptr) button->SetInteractable(!_locked && affordable);
        if (label != nullptr)
            label->SetText(std::string(Title(entry.type)) + "  Lv " + std::to_string(level + 1) + "\n" +
                           (price ? Utils::Others::Extensions::ToStringWithLetter(*price) + " coins" : "-"));
    }
}

}  // namespace Game::UI::Panel::Upgrades
