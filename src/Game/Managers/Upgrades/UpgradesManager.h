#pragma once
// UpgradesManager: prices the next step of each upgrade from the economy formulas and turns
// upgrade levels into tiers, templates and pictures (see IUpgradesManager). The steps per tier are
// worked out at each call, from the tutorial state and the A/B steps record, so a tier depends on
// the level played at that moment.
//
// A steps entry below 1 in the A/B record is logged and read as the regular 5: every tier is a
// division by this number (and the formulas' "{upgtiers}" may divide by it too).

#include <memory>
#include <string>
#include <vector>

#include "Game/Managers/Base/BaseManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Data {
class LevelData;
}
namespace Game::Utils::Formulas {
class FormulaCalculator;
}
namespace Game::Managers {
class PersistentDataManager;
namespace RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Scenes {
class IScenesManager;
}
namespace Universes {
class IUniversesManager;
}
}  // namespace Game::Managers

namespace Game::Managers::Upgrades {

class UpgradesManager : public Base::BaseManager, public IUpgradesManager, public Engine::IInjectable {
public:
    static constexpr int LEVELS_AMOUNT_PER_TIER_REGULAR = 5;
    static constexpr int LEVELS_AMOUNT_PER_TIER_TUTO = 1;

    // Injected.
    Scenes::IScenesManager* scenesManager = nullptr;
    Engine::Resolver* resolver = nullptr;
    Universes::IUniversesManager* universesManager = nullptr;
    PersistentDataManager* persistentDataManager = nullptr;
    RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = nullptr;
    Utils::Formulas::FormulaCalculator* formulaCalculator = nullptr;

    // Set in the scene.
    /// The slingshot ropes by slingshot tier.
    std::vector<Engine::Template> persistentSlingshotConnectionTemplates;
    /// The income card's pictures (sprite names) for the default and the improved interface.
    std::vector<std::string> defaultIncomeIcons;
    std::vector<std::string> improvedUiIncomeIcons;

    static constexpr UpgradeType upgradeTypes[] = {UpgradeType::Engine, UpgradeType::Slingshot,
                                                   UpgradeType::Income};

    void Inject(Engine::Resolver& resolver) override;

    Price GetCurrentLevelUpgradePrice(UpgradeType upgradeType) override;
    int GetUpdateTierPersistent(UpgradeType upgradeType) override;
    int GetUpgradeTierForScene(UpgradeType upgradeType) override;
    int GetUpgradeTierAtLevel(int upgradeLevel) override;
    bool UpgradeLevelIsFirstInTier(UpgradeType upgradeType) override;
    bool IsWingsEnabled() override;
    Engine::Template GetCurrenSlingshotConnectionTemplate() override;
    float GetCurrentIncomeMultiplier() override;
    float GetPreviousIncomeMultiplier() override;
    std::optional<Data::EngineTierUpgradeData> GetCurrentEngineTierUpgradeDataTemplate() override;
    bool IsCurrentEngineTierUpgradeAtMax() override;
    Engine::BigInteger GetAllUpgradesTotalPrice() override;
    int GetCurrentLevelUpgradeTier(UpgradeType upgradeType) override {
        return GetUpgradeTierForScene(upgradeType);
    }
    int GetCurrentLevelUpgradeLevel(UpgradeType upgradeType) override;
    bool UnlockedRockets() override;
    bool UnlockedGoldenWings() override;
    std::string GetCurrentEngineUpgradeTierSprite() override;
    std::optional<Data::TierUpgradeData::Tier> GetCurrentUpgradeTierSpriteByType(int& level,
                                                                                 UpgradeType type) override;
    int GetStepsTiersCount() override;
    std::string GetCurrentIncomeUpgradeSprite() override;
    std::string GetIncomeUpgradeSpriteWithIndex(int index) override;
    int GetCurrentIncomeUpgradeSpriteIndex() override;
    std::vector<std::pair<UpgradeType, Engine::BigInteger>> GetAffordableUpgrades() override;
    int GetCurrentEngineTierIndex() override { return GetUpgradeTierForScene(UpgradeType::Engine); }
    int GetEngineTiersCount() override;

    /// The engine tier of an engine level on the level of a scene path; nothing (logged) when the
    /// path has no level data.
    std::optional<Data::EngineTierUpgradeData> GetEngineTierUpgradeDataAtEngineUpgradeLevel(
        int engineLevel, const std::string& path);
    /// A formula's value as a price: rounded half to even; nothing for no value.
    static Price PriceFromFormulaValue(std::optional<double> value);

protected:
    void Awake() override;

private:
    std::string ActivePath() const;
    std::shared_ptr<Data::LevelData> LevelDataForPath(const std::string& path);
    float IncomeMultiplierWithOffset(int offset);
    const std::vector<std::string>& IncomeUpgradeIconList();

    std::vector<std::string> _incomeUpgradeIconList;
    bool _isIncomeUpgradeIconListSet = false;
    bool _warnedBadSteps = false;
};

}  // namespace Game::Managers::Upgrades
