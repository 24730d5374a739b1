// Cost of one headless frame of the engine loop against a bare loop over the same virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Routine.h"

using namespace Engine;

namespace {

// The baselines make real virtual calls: without this GCC guesses the one override it can see and
// inlines it behind a type check, which no engine loop over many behaviour types could do.
#if defined(__GNUC__) && !defined(__clang__)
#define PLAIN_VIRTUAL_CALLS __attribute__((optimize("no-devirtualize-speculatively")))
#else
#define PLAIN_VIRTUAL_CALLS
#endif

constexpr int kBehaviours = 10000;
constexpr int kRoutines = 1000;
constexpr double kFrame = 0.02;  // exactly one fixed step per frame

}  // namespace

// Outside the anonymous namespace: otherwise the compiler knows no class derives from them and
// turns the baselines' virtual calls into plain increments.
namespace bench {

class Ticker : public Behaviour {
public:
    int fixedTicks = 0;
    int ticks = 0;

    // Public so the baseline can call them directly.
    void FixedUpdate() override { ++fixedTicks; }
    void Update() override { ++ticks; }
};

/// Two virtual calls on small objects allocated back to back (best case for the cache).
struct BareBase {
    virtual ~BareBase() = default;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
};
struct BareTicker : BareBase {
    int fixedTicks = 0;
    int ticks = 0;
    void FixedUpdate() override { ++fixedTicks; }
    void Update() override { ++ticks; }
};

PLAIN_VIRTUAL_CALLS void BM_BareLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<BareBase>> owned;
    std::vector<BareBase*> items;
    for (int i = 0; i < kBehaviours; ++i) {
        owned.push_back(std::make_unique<BareTicker>());
        items.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (BareBase* b : items) b->FixedUpdate();
        for (BareBase* b : items) b->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_BareLoop);

/// The baseline of the target: the same behaviours' virtual functions called in a bare loop.
PLAIN_VIRTUAL_CALLS void BM_BareLoopSameBehaviours(benchmark::State& state) {
    FrameLoop::Reset();
    std::vector<Ticker*> items;
    for (int i = 0; i < kBehaviours; ++i) items.push_back(GameObject::Create("T")->AddComponent<Ticker>());
    for (auto _ : state) {
        for (Ticker* b : items) b->FixedUpdate();
        for (Ticker* b : items) b->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    FrameLoop::Reset();
}
BENCHMARK(BM_BareLoopSameBehaviours);

void BM_FrameLoop10kBehaviours(benchmark::State& state) {
    FrameLoop::Reset();
    for (int i = 0; i < kBehaviours; ++i) GameObject::Create("T")->AddComponent<Ticker>();
    FrameLoop::Tick(kFrame);  // Start phase out of the way
    for (auto _ : state) {
        FrameLoop::Tick(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    FrameLoop::Reset();
}
BENCHMARK(BM_FrameLoop10kBehaviours);

Routine EveryFrame(int& counter) {
    while (true) {
        ++counter;
        co_await NextFrame{};
    }
}

void BM_FrameLoop1kRoutines(benchmark::State& state) {
    FrameLoop::Reset();
    Behaviour* host = GameObject::Create("Host")->AddComponent<Ticker>();
    static int counter = 0;
    for (int i = 0; i < kRoutines; ++i) host->StartCoroutine(EveryFrame(counter));
    FrameLoop::Tick(kFrame);
    for (auto _ : state) {
        FrameLoop::Tick(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRoutines);
    FrameLoop::Reset();
}
BENCHMARK(BM_FrameLoop1kRoutines);

void BM_EmptyFrame(benchmark::State& state) {
    FrameLoop::Reset();
    for (auto _ : state) FrameLoop::Tick(kFrame);
    FrameLoop::Reset();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace bench
