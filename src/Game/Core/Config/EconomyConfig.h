#pragma once
// The economy as six formulas (see FormulaCalculator for the language): the prices of the next
// engine, slingshot and income upgrades, the income multiplier, the coin value of a collectible
// and the coin reward of a flight. All are empty unless the built-in asset or the remote item
// sets them.
//
// A remote formula that is blank or cannot be computed at ordinary game values is replaced, when
// the configuration is resolved, by the built-in formula of the same field (logged): a broken push
// must not make upgrades free or flights worthless. A blank collectible formula is a valid choice
// (the collectible group's own amount then applies) and is kept.

#include <memory>
#include <string>
#include <string_view>

#include "Game/Core/Config/JsonRemoteConfig.h"
#include "Game/Core/Config/SORemoteConfig.h"

namespace Game::Core::Config {

class EconomyConfig : public JsonRemoteConfig {
public:
    static constexpr std::string_view ClassName = "EconomyConfig";

    std::string EngineUpgradePriceFormula;
    std::string SlingshotUpgradePriceFormula;
    std::string IncomeUpgradePriceFormula;
    std::string IncomeMultiplierFormula;
    std::string CollectibleCoinFormula;
    std::string LevelRewardFormula;

    static void Fields(auto& self, auto& v) {
        BaseFields(self, v);
        v("EngineUpgradePriceFormula", self.EngineUpgradePriceFormula);
        v("SlingshotUpgradePriceFormula", self.SlingshotUpgradePriceFormula);
        v("IncomeUpgradePriceFormula", self.IncomeUpgradePriceFormula);
        v("IncomeMultiplierFormula", self.IncomeMultiplierFormula);
        v("CollectibleCoinFormula", self.CollectibleCoinFormula);
        v("LevelRewardFormula", self.LevelRewardFormula);
    }

    /// The resolved configuration with every broken formula replaced by the built-in one (a new
    /// object when something was replaced; the same one otherwise).
    static std::shared_ptr<const EconomyConfig> AfterResolve(
        std::shared_ptr<const EconomyConfig> resolved, const std::shared_ptr<const EconomyConfig>& builtIn);
};

class SOEconomyConfig : public SORemoteConfig<EconomyConfig> {};

}  // namespace Game::Core::Config
