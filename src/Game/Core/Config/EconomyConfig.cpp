#include "Game/Core/Config/EconomyConfig.h"

#include <optional>

#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "Game/Utils/InvariantNumber.h"
#include "engine/Core/Debug.h"

namespace Game::Core::Config {

namespace {

struct FormulaField {
    const char* name;
    std::string EconomyConfig::*field;
    bool blankAllowed;
};

constexpr FormulaField kFormulaFields[] = {
    {"EngineUpgradePriceFormula", &EconomyConfig::EngineUpgradePriceFormula, false},
    {"SlingshotUpgradePriceFormula", &EconomyConfig::SlingshotUpgradePriceFormula, false},
    {"IncomeUpgradePriceFormula", &EconomyConfig::IncomeUpgradePriceFormula, false},
    {"IncomeMultiplierFormula", &EconomyConfig::IncomeMultiplierFormula, false},
    {"CollectibleCoinFormula", &EconomyConfig::CollectibleCoinFormula, true},
    {"LevelRewardFormula", &EconomyConfig::LevelRewardFormula, false},
};

std::optional<std::string> Problem(const std::string& formula, bool blankAllowed) {
    if (Utils::InvariantNumber::Trim(formula).empty()) {
        if (blankAllowed) return std::nullopt;
        return std::string("the formula is empty");
    }
    return Utils::Formulas::FormulaCalculator::FindProblem(formula);
}

}  // namespace

std::shared_ptr<const EconomyConfig> EconomyConfig::AfterResolve(
    std::shared_ptr<const EconomyConfig> resolved, const std::shared_ptr<const EconomyConfig>& builtIn) {
    std::shared_ptr<EconomyConfig> repaired;
    for (const FormulaField& f : kFormulaFields) {
        const std::string& formula = (*resolved).*f.field;
        std::optional<std::string> problem = Problem(formula, f.blankAllowed);
        if (!problem) continue;
        const bool fromBuiltIn = resolved == builtIn;
        const bool builtInUsable = builtIn && !fromBuiltIn && !Problem((*builtIn).*f.field, f.blankAllowed);
        std::string message = "[RemoteConfigs] <b>EconomyConfig</b>." + std::string(f.name) + " '" + formula +
                              "' cannot be computed (" + *problem + "); ";
        if (builtInUsable) {
            if (!repaired) repaired = std::make_shared<EconomyConfig>(*resolved);
            (*repaired).*f.field = (*builtIn).*f.field;
            Engine::Debug::LogError(message + "using the built-in formula '" + (*builtIn).*f.field + "'");
        } else {
            Engine::Debug::LogError(message + "no working built-in formula to fall back on");
        }
    }
    if (repaired) return repaired;
    return resolved;
}

}  // namespace Game::Core::Config
