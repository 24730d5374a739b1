/*
 * Answers upgrade questions from four public fields that a test sets directly, with fixed replies
 * for the rest. The fields are independent: raising the tier changes neither the price, the total
 * nor the at-max flag, so a test must set each one its case depends on. Nothing is bought or
 * stored here.
 */
#pragma once
// An upgrades manager that answers what the level pieces ask: the engine price and tier, the
// total of the next prices, and whether the engine is at its last tier.

#include "Game/Managers/Upgrades/IUpgradesManager.h"

namespace LevelGameplayTest {

class FakeUpgrades : public Game::Managers::Upgrades::IUpgradesManager {
public:
    using UpgradeType = Game::Managers::Upgrades::UpgradeType;
    Price enginePrice = Engine::BigInteger(1000);
    int engineTier = 1;
    bool engineAtMax = false;
    // Returned as it stands by GetAllUpgradesTotalPrice; it is not summed from enginePrice.
    Engine::BigInteger total;

    Price GetCurrentLevelUpgradePrice(UpgradeType type) override {
        // Only the engine has a price a test can set; other upgrade types cost zero.
        return type == UpgradeType::Engine ? enginePrice : Price(Engine::BigInteger(0));
    }
    // The type is ignored, so all upgrade types share the engine's tier here and in the two other
    // tier getters that take a type.
    int GetUpdateTierPersistent(UpgradeType) override { return engineTier; }
    int GetUpgradeTierForScene(UpgradeType) override { return engineTier; }
    // Integer division puts five levels in a tier: levels 0 to 4 give tier 0, level 5 gives 1 and
    // level 12 gives 2. It does not look at engineTier.
    int GetUpgradeTierAtLevel(int level) override { return level / 5; }
    bool UpgradeLevelIsFirstInTier(UpgradeType) override { return false; }
    bool IsWingsEnabled() override { return true; }
    Engine::Template GetCurrenSlingshotConnectionTemplate() override { return {}; }
    float GetCurrentIncomeMultiplier() override { return 1.0f; }
    float GetPreviousIncomeMultiplier() override { return 1.0f; }
    std::optional<Game::Data::EngineTierUpgradeData> GetCurrentEngineTierUpgradeDataTemplate() override {
        return std::nullopt;
    }
    bool IsCurrentEngineTierUpgradeAtMax() override { return engineAtMax; }
    Engine::BigInteger GetAllUpgradesTotalPrice() override { return total; }
    int GetCurrentLevelUpgradeTier(UpgradeType) override { return engineTier; }
    int GetCurrentLevelUpgradeLevel(UpgradeType) override { return 0; }
    bool UnlockedRockets() override { return false; }
    bool UnlockedGoldenWings() override { return false; }
    std::string GetCurrentEngineUpgradeTierSprite() override { return {}; }
    std::optional<Game::Data::TierUpgradeData::Tier> GetCurrentUpgradeTierSpriteByType(int&,
                                                                                       UpgradeType) override {
        return std::nullopt;
    }
    int GetStepsTiersCount() override { return 5; }
    std::string GetCurrentIncomeUpgradeSprite() override { return {}; }
    std::string GetIncomeUpgradeSpriteWithIndex(int) override { return {}; }
    int GetCurrentIncomeUpgradeSpriteIndex() override { return 0; }
    std::vector<std::pair<UpgradeType, Engine::BigInteger>> GetAffordableUpgrades() override { return {}; }
    // engineTier counts from 1 and the index from 0, so the default tier 1 is index 0 and tier 5
    // is index 4, the last of the five tiers.
    int GetCurrentEngineTierIndex() override { return engineTier - 1; }
    int GetEngineTiersCount() override { return 5; }
};

}  // namespace LevelGameplayTest
