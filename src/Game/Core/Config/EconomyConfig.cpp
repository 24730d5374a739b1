/*
 * Checks the resolved economy formulas against a table of rules and swaps an unusable one for its
 * built-in counterpart. JsonRemoteConfig::GetItemOrDefault calls AfterResolve just before it
 * caches the result, so later requests get the repaired object without another check. A formula is
 * checked only if it has a row in the table.
 */
#include "Game/Core/Config/EconomyConfig.h"

#include <optional>

#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "Game/Utils/InvariantNumber.h"
#include "engine/Core/Debug.h"

namespace Game::Core::Config {

namespace {

struct FormulaField {
    const char* name;
    // A pointer to member, so one loop can read the same field from the resolved object and the
    // built-in one, and write it in the repaired copy.
    std::string EconomyConfig::*field;
    bool blankAllowed;
    /// Lowest value the formula may give anywhere in the game, if any.
    std::optional<double> minimum;
};

// Prices of at least one coin (a price rounds half to even, so 0.5 would be free) and rewards that
// never take coins away.
const FormulaField kFormulaFields[] = {
    {"EngineUpgradePriceFormula", &EconomyConfig::EngineUpgradePriceFormula, false, 1.0},
    {"SlingshotUpgradePriceFormula", &EconomyConfig::SlingshotUpgradePriceFormula, false, 1.0},
    {"IncomeUpgradePriceFormula", &EconomyConfig::IncomeUpgradePriceFormula, false, 1.0},
    {"IncomeMultiplierFormula", &EconomyConfig::IncomeMultiplierFormula, false, std::nullopt},
    {"CollectibleCoinFormula", &EconomyConfig::CollectibleCoinFormula, true, 0.0},
    {"LevelRewardFormula", &EconomyConfig::LevelRewardFormula, false, 0.0},
};

std::optional<std::string> Problem(const std::string& formula, const FormulaField& field) {
    // Blank text is settled before the calculator is asked, because blank is a valid choice for
    // CollectibleCoinFormula and a problem for the other fields.
    if (Utils::InvariantNumber::Trim(formula).empty()) {
        if (field.blankAllowed) return std::nullopt;
        return std::string("the formula is empty");
    }
    return Utils::Formulas::FormulaCalculator::FindProblem(formula, field.minimum);
}

}  // namespace

std::shared_ptr<const EconomyConfig> EconomyConfig::AfterResolve(
    std::shared_ptr<const EconomyConfig> resolved, const std::shared_ptr<const EconomyConfig>& builtIn) {
    // Stays null until the first replacement. The resolved object is const and may be shared, so
    // repairs go into one copy, and several broken formulas end up fixed in that same copy.
    std::shared_ptr<EconomyConfig> repaired;
    for (const FormulaField& f : kFormulaFields) {
        const std::string& formula = (*resolved).*f.field;
        std::optional<std::string> problem = Problem(formula, f);
        if (!problem) continue;
        // When the built-in configuration won, both pointers are the same object and its formula
        // has just failed, so it cannot replace itself. The text then stays as it is and only the
        // error is logged.
        const bool fromBuiltIn = resolved == builtIn;
        const bool builtInUsable = builtIn && !fromBuiltIn && !Problem((*builtIn).*f.field, f);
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
