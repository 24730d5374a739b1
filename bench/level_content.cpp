// What each level puts on screen, and what it costs to draw on this machine, part by part:
//   BM_LevelContent/<level>/<hidden>: the level (0-11: Level_1-12, 12: the event level) built in
//     the low-end mode, its picture at the low-end path's smallest size, seen from behind its
//     plane flying down the course, with one part of its content hidden (0 nothing, 1 grass,
//     2 trees, 3 other props, 4 water, 5 blob and tree shadows, 6 pickups and rings, 7 all of
//     the level but its plane: the frame's floor).
// Counters: cpu_ms, the process's CPU time per frame over all its threads (a software renderer's
// workers included; steadier than the wall clock on a shared machine), median_ms (wall),
// triangles and draw_calls. A part costs what hiding it saves against hidden=0 of the same level.
// Needs a display (a virtual one under xvfb-run); skipped with a message without one.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Game/Content/Levels/GameplayTemplates.h"
#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Levels/LevelScenes.h"
#include "Game/Content/Pickups/PickupTemplates.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Core/EventSubscriber.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/OGOptimization/DecalShadow.h"
#include "Game/OGOptimization/DecalShadowManager.h"
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "Game/OGOptimization/TerrainScatterGrass.h"
#include "Game/OGOptimization/TerrainStaticDecalShadows.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "LevelBench.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/GL/GlRenderBackend.h"
#include "engine/Rendering/RenderPipelineSettings.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/RenderSystem.h"
#include "engine/Rendering/Terrain.h"
#include "engine/Window/Window.h"
#include "platform/AssetDelivery/AssetBundle.h"

using namespace Engine;
using Game::Content::Levels::LevelSceneReferences;

namespace {

struct BenchLevel {
    const char* name;
    const char* pack;
};
constexpr BenchLevel Levels[] = {
    {"Level_1", ""},
    {"Level_2", ""},
    {"Level_3", ""},
    {"Level_4", ""},
    {"Level_5", ""},
    {"Level_6", ""},
    {"Level_7", "level_mountain"},
    {"Level_8", "level_viking"},
    {"Level_9", "level_beach"},
    {"Level_10", "level_jurassic"},
    {"Level_11", "level_clouds"},
    {"Level_12", "level_nightcity"},
    {"Level_Spring", ""},
};
constexpr const char* SceneName = "Bench/LevelContent";

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

LevelSceneReferences* Load(const BenchLevel& level) {
    Platform::AssetDelivery::AssetBundles::Reset();
    if (level.pack[0] != '\0')
        Platform::AssetDelivery::AssetBundles::Load(
            level.pack, std::string(PLANE_GAME_CONTENT_DIR) + "/AssetPacks/" + level.pack);
    return LevelBench::LoadLevel(level.name, true, SceneName);
}

void BM_LevelContent(benchmark::State& state) {
    const BenchLevel& benchLevel = Levels[state.range(0)];
    const auto part = static_cast<LevelBench::Part>(state.range(1));
    state.SetLabel(benchLevel.name);
    WindowSettings settings;
    settings.width = 1080;
    settings.height = 1920;
    settings.resizable = false;
    settings.vsync = false;
    settings.allowOffscreen = true;
    settings.title = "level_content";
    std::string error;
    auto window = Window::Create(settings, error);
    if (window == nullptr) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    RenderSystem::SetFrameTarget(window->frameTarget());
    RenderSystem::Install(std::make_unique<GlRenderBackend>());
    LevelSceneReferences* level = Load(benchLevel);
    if (level == nullptr) {
        state.SkipWithError("the level did not build");
    } else {
        RenderPipelineSettings lowEnd = RenderPipelineSettings::current();
        lowEnd.renderScale = Game::OGOptimization::SabanaLevelOptimizer::MinimumRenderScale;
        RenderPipelineSettings::Select(lowEnd);
        if (auto* brain = level->cameraBrain.get()) brain->SetEnabled(false);
        LevelBench::Hide(*level, part);
        LevelBench::Fly(*level, {0.0f, 1.0f, 40.0f});
        std::vector<WindowEvent> events;
        for (int i = 0; i < 5; ++i) {  // uploads and shader compilation
            LevelBench::FollowPlane(*level);
            FrameLoop::Tick(1.0 / 60.0);
            window->Swap();
        }
        glFinish();
        std::vector<double> wall;
        double cpu = 0.0;
        for (auto _ : state) {
            double cpuStart = CpuMs();
            auto start = std::chrono::steady_clock::now();
            window->PollEvents(events);
            LevelBench::FollowPlane(*level);
            FrameLoop::Tick(1.0 / 60.0);
            window->Swap();
            glFinish();
            wall.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            cpu += CpuMs() - cpuStart;
        }
        if (!wall.empty()) {
            std::sort(wall.begin(), wall.end());
            state.counters["median_ms"] = wall[wall.size() / 2];
            state.counters["cpu_ms"] = cpu / static_cast<double>(wall.size());
        }
        state.counters["triangles"] = RenderSystem::stats().triangles;
        state.counters["draw_calls"] = RenderSystem::stats().drawCalls;
    }
    RenderSystem::Uninstall();
    SceneManager::Reset();
    FrameLoop::Reset();
    Game::OGOptimization::SabanaLevelOptimizer::ResetLowEndMode();
    Game::OGOptimization::DecalShadowManager::ResetStatics();
    Platform::AssetDelivery::AssetBundles::Reset();
    QualitySettings::Reset();
    Debug::SetConsoleEnabled(true);
}
BENCHMARK(BM_LevelContent)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 12, 1), benchmark::CreateDenseRange(0, 7, 1)})
    ->ArgNames({"level", "hidden"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace
