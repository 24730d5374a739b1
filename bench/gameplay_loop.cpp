// The gameplay loop's costs.
//
// BM_WholeAttempt: the real game as `plane_game --headless` runs it (boot, the publisher SDK, the
// services, Level_1 with its pickups, rings and gates), played by the input script of one attempt:
// tap, full pull, release, a dive, collect, and the reload that follows. realtime_factor is game
// seconds per wall-clock second (target: at least 100). attempt_realtime_factor is the same ratio
// for the attempt alone: from the moment the level hands over to play (tap to fly) until the
// reloaded level hands over again, without the boot and the first load. boot_ms, first_load_ms,
// reload_ms and teardown_ms split the run's wall clock (see RunPhases).
//
// BM_FlyingFrame: one 1/60 s frame of a plane flying down Level_1 (built as the game builds it,
// every pickup, ring and gate in place), with the gameplay handler running the flight. Heap
// allocations per frame are reported (target 0); the time per frame is the gameplay logic and the
// physics (target: gameplay logic under 1 ms).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <string>

#include "Game/Automation/ScriptedPlayer.h"
#include "Game/Content/GameContent.h"
#include "Game/Content/Levels/GameplayTemplates.h"
#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Levels/LevelScenes.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Core/EventSubscriber.h"
#include "Game/Core/Startup/GameStartScene.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/Others/CurrencyCollectible.h"
#include "Game/Objects/Others/RingCollectible.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/AppRunner.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Subscription.h"
#include "engine/Core/Templates.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Window/HeadlessPlatform.h"
#include "platform/PublisherSdk/LocalPublisherSdk.h"

#include "AllocationCounter.h"

namespace {

using namespace Engine;

constexpr double kAttemptSeconds = 30.0;

/// The wall-clock phases of one run: boot (the start-up scene, the publisher SDK and the services,
/// until the first level starts loading), each level load (from the end of the frame that asked
/// for it until the level hands over to play: building, the Start frame, the prewarm), and the
/// teardown after the last frame.
struct RunPhases {
    using Clock = std::chrono::steady_clock;
    Clock::time_point runStart, lastFrameEnd, pendingLoadStart;
    bool loadPending = false, booted = false;
    double bootMs = 0.0, firstLoadMs = 0.0, reloadMs = 0.0, teardownMs = 0.0;
    static double Ms(Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    }
};

void BM_WholeAttempt(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "plane_game_bench_gameplay_loop";
    double wall = 0.0;
    RunPhases phases;
    // The attempt: from the first level's hand-off to the reloaded level's. The level's handler is
    // looked up once after each load through the references on the level's root (the watch must
    // not cost what it measures).
    Ref<Game::Handlers::GameplayHandler> watched;
    bool sceneLoaded = true;
    Subscription loads = SceneManager::sceneLoaded.Subscribe([&](Scene, LoadSceneMode) {
        sceneLoaded = true;
        phases.pendingLoadStart = phases.lastFrameEnd;
        phases.loadPending = true;
    });
    Ref<Game::Handlers::GameplayHandler> handedOff;
    int handOffs = 0;
    double attemptGame = 0.0, attemptWall = 0.0, startGame = 0.0;
    auto startWall = std::chrono::steady_clock::now();
    RunPhases::Clock::time_point loadStart;
    Subscription watch = FrameLoop::AddSystem(FramePhase::EndOfFrame, 0, [&] {
        if (sceneLoaded) {
            auto* level = Game::Content::Levels::LevelSceneReferences::FindInScene();
            watched = level != nullptr ? level->gameplayHandler.get() : nullptr;
            sceneLoaded = false;
            // A level's load: the boot ends where the first one begins.
            if (watched && phases.loadPending) {
                loadStart = phases.pendingLoadStart;
                if (!phases.booted) phases.bootMs += RunPhases::Ms(phases.runStart, loadStart);
                phases.booted = true;
            }
            phases.loadPending = false;
        }
        Game::Handlers::GameplayHandler* handler = watched.get();
        if (handler == nullptr || handedOff == handler || !handler->loadingHandedOff()) return;
        handedOff = handler;
        const auto now = std::chrono::steady_clock::now();
        (handOffs == 0 ? phases.firstLoadMs : phases.reloadMs) += RunPhases::Ms(loadStart, now);
        if (++handOffs == 1) {
            startGame = Time::timeAsDouble();
            startWall = now;
        } else if (handOffs == 2) {
            attemptGame += Time::timeAsDouble() - startGame;
            attemptWall += std::chrono::duration<double>(now - startWall).count();
        }
    });
    // Last in the frame: when it ended.
    Subscription frameEnds = FrameLoop::AddSystem(FramePhase::EndOfFrame, std::numeric_limits<int>::max(),
                                                  [&] { phases.lastFrameEnd = RunPhases::Clock::now(); });
    for (auto _ : state) {
        watched = nullptr;
        sceneLoaded = true;
        handedOff = nullptr;
        handOffs = 0;
        phases.booted = false;
        std::filesystem::remove_all(folder);
        Game::Content::GameContent::Register();
        Game::Core::Startup::GameStartScene::Register();
        Game::Automation::ScriptedPlayer::Configure(
            {"tap\npull 1\nrelease\nsteer 0 -1 4\ncollect\ntap\n", false});
        Platform::PublisherSdk::LocalPublisherSdk::Instance().Initialize();
        // The headless platform the game installs: frames go to a backend that draws nothing.
        AppRunner::SetWindowFactory([](const AppOptions& o) -> std::unique_ptr<WindowBackend> {
            return std::make_unique<HeadlessPlatform>(o);
        });
        AppOptions options;
        options.headless = true;
        options.seconds = kAttemptSeconds;
        options.dataDir = folder.string();
        auto start = std::chrono::steady_clock::now();
        phases.runStart = phases.lastFrameEnd = start;
        AppRunner(options).Run();
        const auto end = std::chrono::steady_clock::now();
        phases.teardownMs += RunPhases::Ms(phases.lastFrameEnd, end);
        wall += std::chrono::duration<double>(end - start).count();
        Game::Automation::ScriptedPlayer::Reset();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["realtime_factor"] = kAttemptSeconds * runs / wall;
    state.counters["attempt_realtime_factor"] = attemptWall > 0.0 ? attemptGame / attemptWall : 0.0;
    state.counters["attempt_seconds"] = attemptGame / runs;
    state.counters["boot_ms"] = phases.bootMs / runs;
    state.counters["first_load_ms"] = phases.firstLoadMs / runs;
    state.counters["reload_ms"] = phases.reloadMs / runs;
    state.counters["teardown_ms"] = phases.teardownMs / runs;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WholeAttempt)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FlyingFrame(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    FrameLoop::Reset();
    Templates::Clear();
    Halvorn::SignalHub::SignalHub::Reset();
    Game::Content::Levels::LevelSceneBuilder::EnsureProjectLayers();
    Game::Content::Levels::GameplayTemplates::RegisterAll();
    Game::Content::Planes::PlaneTemplates::RegisterAll();
    GameObject* subscriber = GameObject::Create("EventSubscriber");
    subscriber->AddComponent<Game::Core::EventSubscriber>()->Init();
    Object::DontDestroyOnLoad(subscriber);
    Game::Content::GameContent::Register();
    SceneManager::LoadScene(Game::Content::Levels::LevelScenes::ScenePath("Level_1"));
    for (int i = 0; i < 5; ++i) FrameLoop::Tick(1.0 / 60.0);
    auto* level = Game::Content::Levels::LevelSceneReferences::FindInScene();
    Game::Handlers::GameplayHandler* handler = level != nullptr ? level->gameplayHandler.get() : nullptr;
    // As a player flies: once the loading (prewarm and the frame-rate sample) has handed over.
    for (int i = 0; i < 600 && handler != nullptr && !handler->loadingHandedOff(); ++i)
        FrameLoop::Tick(1.0 / 60.0);
    if (handler == nullptr || !level->planeDragHandler ||
        !level->planeDragHandler->TryAutoLaunchFromPull(1.0f)) {
        state.SkipWithError("Level_1 did not come up with a plane on the slingshot");
        return;
    }
    // Launched, off the platform, flying on the flight model.
    for (int i = 0; i < 180 && !handler->planeLeftLaunchPlatform; ++i) FrameLoop::Tick(1.0 / 60.0);
    auto* plane = handler->plane.get();
    Rigidbody* body = plane != nullptr ? plane->GetPlaneModel()->mainRigidbody.get() : nullptr;
    if (body == nullptr) {
        state.SkipWithError("no plane");
        return;
    }
    const size_t pickups =
        GameObject::FindObjectsOfType<Game::Objects::Others::CurrencyCollectible>().size() +
        GameObject::FindObjectsOfType<Game::Objects::Others::RingCollectible>().size();
    int taken = 0;
    Subscription coins = Game::Objects::Others::CurrencyCollectible::onCollected.Subscribe([&] { ++taken; });
    Subscription rings = Game::Objects::Others::RingCollectible::onCollected.Subscribe([&] { ++taken; });
    long long allocations = 0;
    long long frames = 0;
    long long allocatingFrames = 0;
    long long flyingFrames = 0;
    long long flyingAllocations = 0;
    long long flyingAllocatingFrames = 0;
    for (auto _ : state) {
        long long before = AllocationCount();
        FrameLoop::Tick(1.0 / 60.0);
        const long long made = AllocationCount() - before;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        // A frame that ends before the crash is a flying one (pickups taken in it included).
        if (!handler->planeCrashed) {
            ++flyingFrames;
            flyingAllocations += made;
            flyingAllocatingFrames += made > 0 ? 1 : 0;
        }
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocations"] = static_cast<double>(allocations);
    // Frames that allocated at all (target 0, frames where a coin or ring is taken included), and
    // the share of the measured frames flown before a crash.
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["flying_share"] = static_cast<double>(flyingFrames) / static_cast<double>(frames);
    // The same for the flying frames alone (target 0): a crash within the measured frames starts
    // its sequence (routines, log lines, the plane coming apart), which is no flying frame.
    state.counters["flying_allocations"] = static_cast<double>(flyingAllocations);
    state.counters["flying_allocating_frames"] = static_cast<double>(flyingAllocatingFrames);
    // Waiting pickups cost nothing per frame: they are not among the behaviours the frame calls.
    state.counters["pickups"] = static_cast<double>(pickups);
    state.counters["pickups_taken"] = taken;
    state.counters["ticking_behaviours"] = static_cast<double>(
        FrameLoop::fixedUpdateCount() + FrameLoop::updateCount() + FrameLoop::lateUpdateCount());
    SceneManager::Reset();
}
// A second and a half of the flight right after the platform, unsteered: the plane may come down
// within it (flying_share says how much of it was flown; the flying_ counters leave the crash out).
BENCHMARK(BM_FlyingFrame)->Iterations(84)->Unit(benchmark::kMicrosecond);

}  // namespace
