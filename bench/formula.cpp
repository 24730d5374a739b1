// The flight-reward formula evaluated for many distinct distances (every evaluation a cache miss,
// as at the end of each flight), and for one repeated distance (a cache hit, as when the upgrade
// cards refresh). The cache must stay within its capacity however many distances go through it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "Game/Utils/Formulas/IFormulaVariableSource.h"

namespace {

using Game::Utils::Formulas::FormulaCalculator;

class BenchVariables : public Game::Utils::Formulas::IFormulaVariableSource {
public:
    int distance = 0;
    int GetActiveSceneLevelDataIndexInUniverse() override { return 2; }
    int GetCurrentCompletedUniversesAmount() override { return 1; }
    int GetCurrentLevelUpgradeLevel(Game::Managers::Upgrades::UpgradeType) override { return 7; }
    float GetCurrentIncomeMultiplier() override { return 1.7f; }
    int GetStepsTiersCount() override { return 5; }
    int GetFlightDistance() override { return distance; }
};

// The built-in level-reward formula, so the benchmark measures what the game runs.
std::string LevelRewardFormula() {
    std::ifstream in(std::string(PLANE_GAME_CONTENT_DIR) + "/Configs/EconomyConfig.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object() && json.contains("LevelRewardFormula"))
        return json["LevelRewardFormula"].get<std::string>();
    return "floor(max(10, {dist}) * {incmult} * (1 + 0.25 * {lvl}) * pow(2, {unv}))";
}

void BM_LevelRewardDistinctDistances(benchmark::State& state) {
    const std::string formula = LevelRewardFormula();
    BenchVariables variables;
    FormulaCalculator calculator(&variables);
    constexpr int kDistances = 10000;
    size_t largestCache = 0;
    double sum = 0.0;
    for (auto _ : state) {
        for (int d = 0; d < kDistances; ++d) {
            variables.distance = d;
            sum += calculator.GetValue(formula);
        }
        largestCache = std::max(largestCache, calculator.CacheSize());
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kDistances);
    state.counters["ns_per_eval"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kDistances),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cache_entries"] = static_cast<double>(largestCache);
    state.counters["cache_capacity"] = static_cast<double>(FormulaCalculator::CacheCapacity);
    if (largestCache > FormulaCalculator::CacheCapacity) state.SkipWithError("cache grew past its capacity");
}
BENCHMARK(BM_LevelRewardDistinctDistances)->Unit(benchmark::kMillisecond);

void BM_LevelRewardRepeatedDistance(benchmark::State& state) {
    const std::string formula = LevelRewardFormula();
    BenchVariables variables;
    variables.distance = 321;
    FormulaCalculator calculator(&variables);
    for (auto _ : state) benchmark::DoNotOptimize(calculator.GetValue(formula));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelRewardRepeatedDistance);

}  // namespace
