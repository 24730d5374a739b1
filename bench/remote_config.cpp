// Reading remote_config.json: the parse of a file with ever more records grows linearly with the
// keys (10x the keys, about 10x the time), however many keys one object holds.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Core/Debug.h"
#include "platform/PublisherSdk/RemoteConfigService.h"

namespace {

// state.range(0) A/B records in one object, each a small object of its own.
std::string ManyRecords(int64_t count) {
    std::string text = R"({"remoteItems": {"EconomyConfig": {"Version": "1.0.0.0"}}, "abRecords": {)";
    for (int64_t i = 0; i < count; ++i)
        text += (i ? ",\"Record" : "\"Record") + std::to_string(i) + R"(": {"enabled": true, "value": 3})";
    return text + "}}";
}

void LoadRemoteConfig(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    const std::string text = ManyRecords(state.range(0));
    Platform::PublisherSdk::RemoteConfigService sdk;
    for (auto _ : state) benchmark::DoNotOptimize(sdk.LoadText(text, "remote_config.json"));
    state.SetComplexityN(state.range(0));
    state.counters["file_bytes"] = static_cast<double>(text.size());
}

}  // namespace

BENCHMARK(LoadRemoteConfig)
    ->RangeMultiplier(10)
    ->Range(3'000, 300'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
