#pragma once
// Upgrade prices, tiers and the pictures and templates that go with them. "For the scene" means
// the upgrade level of the active scene's path (slingshot and engine read 20 during a hangar
// replay). A price comes from the remote economy formula, rounded half to even; a price whose
// formula cannot be computed is nothing, meaning "not purchasable" — never 0, which would make the
// upgrade free.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/Data/EngineTierUpgradeData.h"
#include "Game/Data/TierUpgradeData.h"
#include "Game/Managers/Upgrades/UpgradeType.h"
#include "engine/Core/Templates.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Managers::Upgrades {

class IUpgradesManager {
public:
    using Price = std::optional<Engine::BigInteger>;

    virtual ~IUpgradesManager() = default;

    /// The next step's price; nothing when its formula fails (not purchasable). Rocket and
    /// GoldenWings cost 0 here. A type outside the enumeration throws std::out_of_range.
    virtual Price GetCurrentLevelUpgradePrice(UpgradeType upgradeType) = 0;
    /// Tier of the universe-wide running level (Slingshot, Engine, Income).
    virtual int GetUpdateTierPersistent(UpgradeType upgradeType) = 0;
    virtual int GetUpgradeTierForScene(UpgradeType upgradeType) = 0;
    /// upgradeLevel / steps per tier, truncating toward 0.
    virtual int GetUpgradeTierAtLevel(int upgradeLevel) = 0;
    /// The level for the scene is a multiple of the steps per tier (0 included).
    virtual bool UpgradeLevelIsFirstInTier(UpgradeType upgradeType) = 0;
    /// The engine tier for the scene is above 1.
    virtual bool IsWingsEnabled() = 0;
    /// The rope template of the slingshot tier; empty when there are none.
    virtual Engine::Template GetCurrenSlingshotConnectionTemplate() = 0;
    virtual float GetCurrentIncomeMultiplier() = 0;
    /// The multiplier one income level lower.
    virtual float GetPreviousIncomeMultiplier() = 0;
    /// The engine tier (plane template) for the scene's engine level; nothing without level data.
    virtual std::optional<Data::EngineTierUpgradeData> GetCurrentEngineTierUpgradeDataTemplate() = 0;
    virtual bool IsCurrentEngineTierUpgradeAtMax() = 0;
    /// The sum of the prices of the five types that are purchasable.
    virtual Engine::BigInteger GetAllUpgradesTotalPrice() = 0;
    virtual int GetCurrentLevelUpgradeTier(UpgradeType upgradeType) = 0;
    virtual int GetCurrentLevelUpgradeLevel(UpgradeType upgradeType) = 0;
    virtual bool UnlockedRockets() = 0;
    virtual bool UnlockedGoldenWings() = 0;
    /// The engine tier picture for the scene; empty without one.
    virtual std::string GetCurrentEngineUpgradeTierSprite() = 0;
    /// The tier pictures of Slingshot or Income; level receives the level for the scene.
    virtual std::optional<Data::TierUpgradeData::Tier> GetCurrentUpgradeTierSpriteByType(
        int& level, UpgradeType type) = 0;
    virtual int GetStepsTiersCount() = 0;
    virtual std::string GetCurrentIncomeUpgradeSprite() = 0;
    /// The income picture at index, else the last one (empty for no pictures).
    virtual std::string GetIncomeUpgradeSpriteWithIndex(int index) = 0;
    virtual int GetCurrentIncomeUpgradeSpriteIndex() = 0;
    /// Engine, Slingshot and Income, in that order, each with its price when the active coin
    /// wallet covers it.
    virtual std::vector<std::pair<UpgradeType, Engine::BigInteger>> GetAffordableUpgrades() = 0;
    /// The engine tier for the scene.
    virtual int GetCurrentEngineTierIndex() = 0;
    /// The active level's engine tier count; -1 (logged) without level data.
    virtual int GetEngineTiersCount() = 0;
};

}  // namespace Game::Managers::Upgrades
