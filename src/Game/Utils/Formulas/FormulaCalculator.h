#pragma once
// Evaluates the economy formulas of the remote configuration (upgrade prices, the income
// multiplier, the coin value of a collectible, the reward of a flight) to a double.
//
// A formula substitutes game values for its placeholders ("{englvl}" and the others below),
// expands the functions min, max, pow and floor, and computes the remaining arithmetic with a
// strictly arithmetic evaluator. Formulas come from outside the game, so nothing in them can do
// anything but compute a number, and every number is read and written locale-independently.
//
// A formula that cannot be computed (a syntax error, an unknown placeholder, a result that is not
// finite, functions nested too deep, a text longer than MaxFormulaLength, a placeholder whose
// value needs this same formula again) is logged with the formula and gives 0 from GetValue;
// TryGetValue reports it as nothing instead, for callers to whom 0 would mean "free".
//
// Results are cached by formula and substituted values, so refreshing the upgrade cards with
// unchanged game values costs a substitution and a lookup. The cache is bounded: past
// CacheCapacity entries the least recently used one is dropped. Failures are never cached.
//
// An entry point of the composition root; its initialise hook does nothing. Main thread only.

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Game/Utils/Formulas/ArithmeticEvaluator.h"
#include "Game/Utils/Formulas/CachedData.h"
#include "Game/Utils/Formulas/FormulaFunctions.h"
#include "Game/Utils/Formulas/IFormulaVariableSource.h"

namespace Game::Utils::Formulas {

class FormulaCalculator {
public:
    static constexpr std::string_view Level = "{lvl}";
    static constexpr std::string_view Universe = "{unv}";
    static constexpr std::string_view EngineUpgradeLevel = "{englvl}";
    static constexpr std::string_view SlingshotUpgradeLevel = "{slglvl}";
    static constexpr std::string_view IncomeUpgradeLevel = "{inclvl}";
    static constexpr std::string_view IncomeMultiplier = "{incmult}";
    static constexpr std::string_view UpgradeTierCount = "{upgtiers}";
    static constexpr std::string_view FlightDistance = "{dist}";

    static constexpr size_t CacheCapacity = 512;
    static constexpr size_t MaxFormulaLength = 4096;
    /// Evaluations running inside one another (a placeholder whose value is itself a formula).
    static constexpr int MaxReentrancy = 4;

    /// variables is not owned and may be null until the game values exist.
    explicit FormulaCalculator(IFormulaVariableSource* variables = nullptr) : _variables(variables) {
        _index.reserve(CacheCapacity + 1);
    }
    FormulaCalculator(const FormulaCalculator&) = delete;
    FormulaCalculator& operator=(const FormulaCalculator&) = delete;

    void Initialize() {}
    /// Where placeholder values come from (not owned; null for none).
    void SetVariableSource(IFormulaVariableSource* variables) { _variables = variables; }

    /// The formula's value; 0, after a log line, when it cannot be computed.
    double GetValue(std::string_view expression);
    /// The formula's value, or nothing (after the same log line) when it cannot be computed.
    std::optional<double> TryGetValue(std::string_view expression);

    /// Added to the three upgrade-level placeholders; callers set it to price a later level and
    /// set it back to 0 afterwards.
    int UpgradeLevelOffset = 0;

    size_t CacheSize() const { return _cache.size(); }
    void ClearCache();

    /// Why expression would fail with every placeholder at typical game values (a fresh player
    /// and one well into the game), or nothing when it computes. With a minimum, the value must
    /// also be finite and at least that much over the whole range of upgrade levels (each of the
    /// first 40, then every eighth up to SampledUpgradeLevels, with the levels, universes and
    /// distances that go with them).
    /// Logs nothing; used to vet remote formulas before the game relies on them.
    static std::optional<std::string> FindProblem(std::string_view expression,
                                                  std::optional<double> minimum = std::nullopt);
    static constexpr int SampledUpgradeLevels = 200;

private:
    std::string PlaceholderValue(std::string_view placeholder);
    void Remember(std::string key, double result);

    IFormulaVariableSource* _variables = nullptr;
    ArithmeticEvaluator _evaluator;
    FormulaFunctions _functions{_evaluator};
    std::list<CachedData> _cache;  // most recently used first
    std::unordered_map<std::string_view, std::list<CachedData>::iterator> _index;
    std::string _key;      // lookup buffer, reused between evaluations
    std::string _working;  // the formula with its values substituted, likewise
    int _depth = 0;
};

}  // namespace Game::Utils::Formulas
