/*
 * Turns a formula text into a number by pasting game values over its placeholders and passing the
 * text to the function expander, which uses the arithmetic evaluator. TryGetValue gathers the
 * values, builds a cache key from them, and substitutes and computes only on a miss. The cache is
 * a list in order of use plus an index of views into its entries, so both must change together.
 * Failures travel as exceptions and end in TryGetValue as a log line and an empty result.
 * FindProblem runs the same substitution on sample values, with its own evaluator and no cache.
 */
#include "Game/Utils/Formulas/FormulaCalculator.h"

#include <array>
#include <cmath>
#include <exception>

#include "Game/Utils/Formulas/FormulaError.h"
#include "Game/Utils/InvariantNumber.h"
#include "engine/Core/Debug.h"

namespace Game::Utils::Formulas {

namespace {

using Managers::Upgrades::UpgradeType;

// The order here fixes the order of the values in a cache key. No entry is a prefix of another, so
// at most one can match at a given brace.
constexpr std::array<std::string_view, 8> kPlaceholders{
    FormulaCalculator::Level,
    FormulaCalculator::Universe,
    FormulaCalculator::EngineUpgradeLevel,
    FormulaCalculator::SlingshotUpgradeLevel,
    FormulaCalculator::IncomeUpgradeLevel,
    FormulaCalculator::IncomeMultiplier,
    FormulaCalculator::UpgradeTierCount,
    FormulaCalculator::FlightDistance,
};

// The search resumes after the inserted text, so a replacement is never scanned again. The text to
// replace must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Leaves the depth counter as it found it, whatever way the evaluation ends.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

// Game values for vetting formulas: a fresh player, and one several universes in.
struct SampleValues {
    // Filled by position, here and in FindProblem, so a field added or moved must be matched in
    // both places.
    int level, universe, upgradeLevel, tiers, distance;
    float incomeMultiplier;
};
constexpr std::array<SampleValues, 2> kSamples{{{0, 0, 0, 5, 0, 1.0f}, {5, 3, 40, 5, 2500, 6.5f}}};

}  // namespace

double FormulaCalculator::GetValue(std::string_view expression) {
    return TryGetValue(expression).value_or(0.0);
}

std::optional<double> FormulaCalculator::TryGetValue(std::string_view expression) {
    // A plain number needs neither the cache nor the evaluator.
    if (auto number = InvariantNumber::ParseDouble(expression)) return number;

    // The depth is tested before the guard raises it: four evaluations may be open at once, and a
    // fifth is refused here, which breaks the cycle of a value that needs its own formula.
    if (_depth >= MaxReentrancy) {
        Engine::Debug::LogError("Formula evaluation nested " + std::to_string(_depth) +
                                " deep (a placeholder needs this formula again) " + std::string(expression));
        return std::nullopt;
    }
    DepthGuard guard(_depth);
    try {
        if (expression.size() > MaxFormulaLength)
            throw FormulaError("Formula longer than " + std::to_string(MaxFormulaLength) + " characters");
        // The values of the placeholders the formula uses, in table order. A value may itself be
        // computed from a formula, so all are known before the shared buffers are touched.
        std::array<std::string, kPlaceholders.size()> values;
        // Marks each placeholder once however often it occurs, so its value is asked for once and
        // appears once in the key. An unknown name in braces marks nothing and stays in the text,
        // where the evaluator refuses it.
        std::array<bool, kPlaceholders.size()> present{};
        bool any = false;
        for (size_t brace = expression.find('{'); brace != std::string_view::npos;
             brace = expression.find('{', brace + 1)) {
            for (size_t i = 0; i < kPlaceholders.size(); ++i) {
                if (!present[i] && expression.substr(brace, kPlaceholders[i].size()) == kPlaceholders[i]) {
                    present[i] = any = true;
                    break;
                }
            }
        }
        if (any) {
            // A nested evaluation started from here overwrites _key and _working, which is why the
            // values wait in a local array.
            for (size_t i = 0; i < kPlaceholders.size(); ++i)
                if (present[i]) values[i] = PlaceholderValue(kPlaceholders[i]);
        }
        // For "100*{englvl}" at upgrade level 3 the key is the formula, the separator and "3".
        // With UpgradeLevelOffset at 1 it ends in "4", so changing the offset needs no clearing of
        // the cache.
        _key.assign(expression);
        for (size_t i = 0; i < kPlaceholders.size(); ++i) {
            if (!present[i]) continue;
            _key += CachedData::Separator;
            _key += values[i];
        }
        if (auto hit = _index.find(_key); hit != _index.end()) {
            // Splicing moves the entry to the front without copying it, so the iterator and the
            // key view held by the index stay valid.
            _cache.splice(_cache.begin(), _cache, hit->second);
            return hit->second->Result;
        }

        std::string& working = _working;
        working.assign(expression);
        // Substitution is purely textual: a value takes no parentheses and joins whatever stands
        // beside it, so "2{lvl}" at level 5 reads as 25.
        for (size_t i = 0; i < kPlaceholders.size(); ++i)
            if (present[i]) ReplaceAll(working, kPlaceholders[i], values[i]);
        // A failure throws here, before Remember is reached, so only computed results enter the
        // cache.
        double result = _functions.Compute(working);
        Remember(std::string(_key), result);
        return result;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(error.what()) + " " + std::string(expression));
        return std::nullopt;
    }
}

std::string FormulaCalculator::PlaceholderValue(std::string_view placeholder) {
    // Reached only for formulas that use a placeholder, so others still compute without a variable
    // source. The exception is caught in TryGetValue.
    if (!_variables) throw FormulaError("No game values available for " + std::string(placeholder));
    IFormulaVariableSource& v = *_variables;
    if (placeholder == Level) return InvariantNumber::Format(v.GetActiveSceneLevelDataIndexInUniverse());
    if (placeholder == Universe) return InvariantNumber::Format(v.GetCurrentCompletedUniversesAmount());
    if (placeholder == EngineUpgradeLevel)
        return InvariantNumber::Format(v.GetCurrentLevelUpgradeLevel(UpgradeType::Engine) +
                                       UpgradeLevelOffset);
    if (placeholder == SlingshotUpgradeLevel)
        return InvariantNumber::Format(v.GetCurrentLevelUpgradeLevel(UpgradeType::Slingshot) +
                                       UpgradeLevelOffset);
    if (placeholder == IncomeUpgradeLevel)
        return InvariantNumber::Format(v.GetCurrentLevelUpgradeLevel(UpgradeType::Income) +
                                       UpgradeLevelOffset);
    if (placeholder == IncomeMultiplier) return InvariantNumber::Format(v.GetCurrentIncomeMultiplier());
    if (placeholder == UpgradeTierCount) return InvariantNumber::Format(v.GetStepsTiersCount());
    // The flight distance is what remains after the tests above. A placeholder added to the table
    // needs its own test before this line, and its own replacement in FindProblem.
    return InvariantNumber::Format(v.GetFlightDistance());
}

void FormulaCalculator::Remember(std::string key, double result) {
    _cache.push_front(CachedData{std::move(key), result});
    // The index key is a view of the string inside the list entry, not of the parameter, which has
    // been moved from. List entries keep their address, so the view lasts as long as the entry.
    _index.emplace(_cache.front().Key, _cache.begin());
    if (_cache.size() > CacheCapacity) {
        // The index entry goes first, because its key views the string that pop_back destroys. The
        // 513th entry is what triggers this.
        _index.erase(_cache.back().Key);
        _cache.pop_back();
    }
}

void FormulaCalculator::ClearCache() {
    // Index before list, for the same reason: its keys point into the list's strings.
    _index.clear();
    _cache.clear();
}

std::optional<std::string> FormulaCalculator::FindProblem(std::string_view expression,
                                                          std::optional<double> minimum) {
    // Gives a problem only when a minimum was asked for. The finite test is separate because an
    // infinite value would pass the comparison.
    auto outOfRange = [&](double value, const SampleValues* at) -> std::optional<std::string> {
        if (!minimum || (std::isfinite(value) && value >= *minimum)) return std::nullopt;
        std::string where = at == nullptr ? std::string()
                                          : " at upgrade level " + std::to_string(at->upgradeLevel) +
                                                ", universe " + std::to_string(at->universe);
        return "the value " + InvariantNumber::Format(value) + where + " is below " +
               InvariantNumber::Format(*minimum);
    };
    if (auto number = InvariantNumber::ParseDouble(expression)) return outOfRange(*number, nullptr);
    if (expression.size() > MaxFormulaLength)
        return "Formula longer than " + std::to_string(MaxFormulaLength) + " characters";
    ArithmeticEvaluator evaluator;
    // Quiet makes too many expansions throw, so that the problem is returned by check rather than
    // logged.
    FormulaFunctions functions(evaluator, /*quiet=*/true);
    auto check = [&](const SampleValues& sample) -> std::optional<std::string> {
        std::string working(expression);
        ReplaceAll(working, Level, InvariantNumber::Format(sample.level));
        ReplaceAll(working, Universe, InvariantNumber::Format(sample.universe));
        ReplaceAll(working, EngineUpgradeLevel, InvariantNumber::Format(sample.upgradeLevel));
        ReplaceAll(working, SlingshotUpgradeLevel, InvariantNumber::Format(sample.upgradeLevel));
        ReplaceAll(working, IncomeUpgradeLevel, InvariantNumber::Format(sample.upgradeLevel));
        ReplaceAll(working, IncomeMultiplier, InvariantNumber::Format(sample.incomeMultiplier));
        ReplaceAll(working, UpgradeTierCount, InvariantNumber::Format(sample.tiers));
        ReplaceAll(working, FlightDistance, InvariantNumber::Format(sample.distance));
        try {
            return outOfRange(functions.Compute(working), &sample);
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    };
    // These two points are tried with or without a minimum, and the first problem found ends the
    // search.
    for (const SampleValues& sample : kSamples) {
        if (auto problem = check(sample)) return problem;
    }
    if (!minimum) return std::nullopt;
    // A value that must stay above a floor is checked at every upgrade level a player reaches:
    // a price can turn negative (or divide by zero) far from the two typical points.
    // Every early level (where most play happens), then every eighth.
    for (int upgradeLevel = 0; upgradeLevel <= SampledUpgradeLevels;
         upgradeLevel += upgradeLevel < 40 ? 1 : 8) {
        // Derives a plausible game state from the upgrade level alone. Level 56 gives level 2,
        // universe 2, 5 tiers, distance 2800 and multiplier 15. The loop visits 0 to 39 singly,
        // then 40, 48 and so on to 200, 61 points in total.
        SampleValues sample{upgradeLevel % 6,  upgradeLevel / 20,
                            upgradeLevel,      5,
                            upgradeLevel * 50, 1.0f + 0.25f * static_cast<float>(upgradeLevel)};
        if (auto problem = check(sample)) return problem;
    }
    return std::nullopt;
}

}  // namespace Game::Utils::Formulas
