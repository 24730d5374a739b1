// What loading a level costs, piece by piece (CPU time is the figure to watch: the wall clock of
// the job system's share depends on how busy the machine is).
//
// BM_TerrainGenerate: Level_1's heightfield and colour layer made anew (a seed of its own each
// iteration, so the kept copy of the last level's ground never answers).
// BM_TerrainReload: the same ground asked for again, as a reload of the level does.
// BM_LevelSceneLoad: Level_1 loaded as the game loads it (every builder, pickups and screens),
// then its first frame (the Starts); alternately with Level_2, so nothing of the last load is
// reused, and BM_LevelSceneReload: Level_1 again and again, as every attempt reloads it.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "Game/Content/GameContent.h"
#include "Game/Content/Levels/LevelScenes.h"
#include "Game/Content/Levels/LevelTerrain.h"
#include "Game/Core/EventSubscriber.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Templates.h"

namespace {

using namespace Engine;
using Game::Content::Levels::LevelScenes;
using Game::Content::Levels::LevelTerrain;

std::optional<Game::Content::Levels::LevelDescription> Level1() {
    Debug::SetConsoleEnabled(false);
    return LevelScenes::LoadDescription("Level_1");
}

void BM_TerrainGenerate(benchmark::State& state) {
    auto level = Level1();
    if (!level) {
        state.SkipWithError("no Level_1");
        return;
    }
    auto settings = level->terrain;
    for (auto _ : state) {
        ++settings.seed;
        LevelTerrain t = LevelTerrain::Generate(settings, level->look.ground);
        benchmark::DoNotOptimize(t.maxHeight());
    }
    state.counters["samples"] = static_cast<double>(settings.resolutionX) * settings.resolutionZ;
}
BENCHMARK(BM_TerrainGenerate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

void BM_TerrainReload(benchmark::State& state) {
    auto level = Level1();
    if (!level) {
        state.SkipWithError("no Level_1");
        return;
    }
    LevelTerrain::Generate(level->terrain, level->look.ground);
    for (auto _ : state) {
        LevelTerrain t = LevelTerrain::Generate(level->terrain, level->look.ground);
        benchmark::DoNotOptimize(t.maxHeight());
    }
}
BENCHMARK(BM_TerrainReload)->Unit(benchmark::kMillisecond);

/// A clean engine with the game's content registered, as the game has it before its first level.
void PrepareGame() {
    Debug::SetConsoleEnabled(false);
    FrameLoop::Reset();
    Templates::Clear();
    Halvorn::SignalHub::SignalHub::Reset();
    GameObject* subscriber = GameObject::Create("EventSubscriber");
    subscriber->AddComponent<Game::Core::EventSubscriber>()->Init();
    Object::DontDestroyOnLoad(subscriber);
    Game::Content::GameContent::Register();
}

void LoadLevels(benchmark::State& state, bool alternate) {
    PrepareGame();
    const std::string first = LevelScenes::ScenePath("Level_1"), second = LevelScenes::ScenePath("Level_2");
    SceneManager::LoadScene(first);
    FrameLoop::Tick(1.0 / 60.0);
    long long loads = 0;
    for (auto _ : state) {
        SceneManager::LoadScene(alternate && loads % 2 == 0 ? second : first);
        FrameLoop::Tick(1.0 / 60.0);  // the load
        FrameLoop::Tick(1.0 / 60.0);  // the first frame: every Start
        ++loads;
    }
    SceneManager::Reset();
}

void BM_LevelSceneLoad(benchmark::State& state) {
    LoadLevels(state, true);
}
BENCHMARK(BM_LevelSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_LevelSceneReload(benchmark::State& state) {
    LoadLevels(state, false);
}
BENCHMARK(BM_LevelSceneReload)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace
