// Signal dispatch cost: one dispatch to 1, 10 and 1,000 component listeners added the usual way
// (AddListener(this, &Listener::OnScore)), each owned by its own game object. Reports the time per
// listener call and the heap allocations per dispatch, counted by a replaced operator new.
// Goal: under 30 ns per listener call, no allocation per dispatch.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "Halvorn/SignalHub/ASignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"

#include "AllocationCounter.h"

namespace {

using Halvorn::SignalHub::ASignal;
using Halvorn::SignalHub::SignalHub;

class ScoreSignal : public ASignal<int> {};
class QuietSignal : public ASignal<int> {};

class ScoreListener : public Engine::Behaviour {
public:
    int total = 0;
    void OnScore(int score) { total += score; }
};

void BM_Dispatch(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::FrameLoop::Reset();
    SignalHub::Reset();
    const int count = static_cast<int>(state.range(0));
    std::vector<ScoreListener*> listeners;
    for (int i = 0; i < count; ++i) {
        auto* listener = Engine::GameObject::Create("listener")->AddComponent<ScoreListener>();
        SignalHub::Get<ScoreSignal>().AddListener(listener, &ScoreListener::OnScore);
        listeners.push_back(listener);
    }
    SignalHub::Get<ScoreSignal>().Dispatch(0);  // warm up (the hash and the tables)

    long long allocationsBefore = AllocationCount();
    for (auto _ : state) {
        SignalHub::Get<ScoreSignal>().Dispatch(1);
    }
    long long allocations = AllocationCount() - allocationsBefore;

    benchmark::DoNotOptimize(listeners.front()->total);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_listener"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    Engine::FrameLoop::Reset();
    SignalHub::Reset();
}
BENCHMARK(BM_Dispatch)->Arg(1)->Arg(10)->Arg(1000);

/// A dispatch nobody listens to, with 1,000 owners bound to another signal.
void BM_DispatchWithoutListeners(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::FrameLoop::Reset();
    SignalHub::Reset();
    for (int i = 0; i < 1000; ++i) {
        auto* listener = Engine::GameObject::Create("listener")->AddComponent<ScoreListener>();
        SignalHub::Get<ScoreSignal>().AddListener(listener, &ScoreListener::OnScore);
    }
    SignalHub::Get<QuietSignal>().Dispatch(0);
    long long allocationsBefore = AllocationCount();
    for (auto _ : state) {
        SignalHub::Get<QuietSignal>().Dispatch(1);
    }
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
    Engine::FrameLoop::Reset();
    SignalHub::Reset();
}
BENCHMARK(BM_DispatchWithoutListeners);

}  // namespace
