// Frame cost at 1080x1920, of the renderer's demo scene and of the game's busiest level.
//   BM_RenderFrameGl/<msaa>: the demo scene (257x257 heightfield in chunks, ~200 props, water, a
//     plane of primitives, trails, three particle systems) drawn by the OpenGL backend.
//   BM_RenderFramePipeline: the demo's CPU side alone (culling, batching, sorting), null backend.
//   BM_EmptyFrameGl: the sky alone, the floor under every frame of the same machine.
//   BM_LevelFrameGl/<camera>/<lowEnd>: Level_1 (the most props; RENDER_FRAME_LEVEL=Level_5 measures
//     another level file) with its plane, without
//     multisampling, seen by the upgrade camera (0) or the flight camera (1), built in the
//     default (0) or the low-end mode (1); x_empty is the frame against the sky-only frame
//     measured in the same run (target at most 3), draw_calls under 300, grass_calls the grass's
//     share (one draw at any density in the low-end mode). cpu_ms is the process's CPU time per
//     frame over all threads (the software renderer's workers included) and x_empty_cpu its
//     ratio: steadier than the wall clock while other work shares the machine.
//     RENDER_FRAME_SHADOWS=0 draws the level frames without the sun's shadows (to see their share).
//   BM_LevelFrameCpu: one whole frame of Level_1 in the low-end mode (grass, blob shadows, every
//     prop, the plane flying) through the frame loop with the null backend: the game's updates
//     plus the renderer's CPU side (target under 2 ms).
//   BM_DecalShadowBatch: the blob shadows' raycast batch of one frame, scheduled and completed;
//     allocs_per_frame must be 0 once warm.
// GL benchmarks need a display (a virtual one under xvfb-run, or SDL's offscreen driver) and are
// skipped with a message without one. Counters: median_ms, draw_calls, batches, shadow_calls,
// triangles per frame.
// For profiling the level frame: RENDER_FRAME_HIDE=1,4,9 hides parts of the level (LevelBench::Part:
// 1 grass, 2 trees, 3 other props, 4 water, 5 blob shadows, 6 pickups, 7 all but the plane,
// 8 the ground, 9 the sun's shadow map); RENDER_FRAME_PNG=prefix writes each level frame's
// picture to prefix-fly<0|1>-low<0|1>.png, to compare pictures before and after a change.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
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
#include "Halvorn/SignalHub/SignalHub.h"
#include "LevelBench.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/GL/GlRenderBackend.h"
#include "engine/Rendering/ImageFile.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/NullRenderBackend.h"
#include "engine/Rendering/Primitives.h"
#include "engine/Rendering/RenderDemoScene.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/RenderSystem.h"
#include "engine/Rendering/Screen.h"
#include "engine/Rendering/Terrain.h"
#include "engine/Window/Window.h"

using namespace Engine;

namespace {

constexpr int Width = 1080;
constexpr int Height = 1920;

/// The process's CPU time in milliseconds, over all its threads (the software renderer's workers
/// included): steadier than the wall clock when other work shares the cores.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void ReportFrames(benchmark::State& state, std::vector<double>& ms, const RenderStats& stats) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["batches"] = stats.batches;
    state.counters["shadow_calls"] = stats.shadowDrawCalls;
    state.counters["triangles"] = stats.triangles;
}

/// The window of a GL benchmark, or null (and the benchmark skipped) without a display.
std::unique_ptr<Window> OpenWindow(benchmark::State& state, const char* title) {
    WindowSettings settings;
    settings.width = Width;
    settings.height = Height;
    settings.resizable = false;
    settings.vsync = false;
    settings.allowOffscreen = true;
    settings.title = title;
    std::string error;
    auto window = Window::Create(settings, error);
    if (window == nullptr) {
        state.SkipWithError(("no display: " + error).c_str());
        return nullptr;
    }
    FrameTarget target = window->frameTarget();
    if (target.width != Width || target.height != Height) {
        state.SkipWithError("the display cannot hold a 1080x1920 window");
        return nullptr;
    }
    return window;
}

void BM_RenderFrameGl(benchmark::State& state) {
    QualitySettings::antiAliasing = static_cast<int>(state.range(0));
    auto window = OpenWindow(state, "render_frame");
    if (window == nullptr) return;
    FrameTarget target = window->frameTarget();
    Screen::SetSize(target.width, target.height);
    RenderPipeline pipeline(std::make_unique<GlRenderBackend>());
    RenderDemoScene demo;
    RenderScene scene;
    std::vector<WindowEvent> events;
    // Uploads and shader compilation happen in the first frames.
    for (int i = 0; i < 3; ++i) {
        scene.Clear();
        demo.Update(1.0f / 60.0f);
        demo.Fill(scene);
        pipeline.Render(scene, {demo.Camera(target.width, target.height)}, target);
        window->Swap();
    }
    glFinish();
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        window->PollEvents(events);
        scene.Clear();
        demo.Update(1.0f / 60.0f);
        demo.Fill(scene);
        pipeline.Render(scene, {demo.Camera(target.width, target.height)}, target);
        window->Swap();
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    ReportFrames(state, ms, pipeline.stats());
}
BENCHMARK(BM_RenderFrameGl)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_RenderFramePipeline(benchmark::State& state) {
    Screen::SetSize(Width, Height);
    RenderPipeline pipeline(std::make_unique<NullRenderBackend>());
    RenderDemoScene demo;
    RenderScene scene;
    FrameTarget target;
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scene.Clear();
        demo.Update(1.0f / 60.0f);
        demo.Fill(scene);
        pipeline.Render(scene, {demo.Camera(Width, Height)}, target);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    ReportFrames(state, ms, pipeline.stats());
}
BENCHMARK(BM_RenderFramePipeline)->Unit(benchmark::kMicrosecond);

// ---- the game's level ------------------------------------------------------------------------

/// Level_1 unless RENDER_FRAME_LEVEL names another level file (to profile it the same way).
std::string BenchLevel() {
    const char* level = std::getenv("RENDER_FRAME_LEVEL");
    return level != nullptr && *level != '\0' ? level : "Level_1";
}
constexpr const char* BenchScene = "Bench/Level";

/// A clean engine with the game's content, then Level_1 (with its plane) loaded as a scene.
Game::Content::Levels::LevelSceneReferences* LoadLevel(bool lowEnd) {
    return LevelBench::LoadLevel(BenchLevel(), lowEnd, BenchScene);
}

/// The plane flies on at a steady speed along the course, clear of the ground.
void Fly(Game::Content::Levels::LevelSceneReferences& level) {
    LevelBench::Fly(level, {0.0f, 2.0f, 40.0f});
}

void FollowPlane(Game::Content::Levels::LevelSceneReferences& level) {
    LevelBench::FollowPlane(level);
}

/// Hides the parts RENDER_FRAME_HIDE lists (numbers of LevelBench::Part, comma-separated).
void HideListedParts(Game::Content::Levels::LevelSceneReferences& level) {
    const char* list = std::getenv("RENDER_FRAME_HIDE");
    if (list == nullptr) return;
    for (const char* p = list; *p != '\0';) {
        char* end = nullptr;
        long part = std::strtol(p, &end, 10);
        if (end == p) {
            ++p;
            continue;
        }
        if (part > 0 && part <= static_cast<long>(LevelBench::Part::SunShadows))
            LevelBench::Hide(level, static_cast<LevelBench::Part>(part));
        p = end;
    }
}

/// Draws one more frame after the warm-up and writes it to RENDER_FRAME_PNG's prefix with the
/// benchmark's arguments (the same frame on every run).
void WriteFramePicture(bool flying, bool lowEnd) {
    const char* prefix = std::getenv("RENDER_FRAME_PNG");
    RenderPipeline* pipeline = RenderSystem::pipeline();
    if (prefix == nullptr || *prefix == '\0' || pipeline == nullptr) return;
    FrameLoop::Tick(1.0 / 60.0);
    std::vector<Color32> pixels;
    int width = 0, height = 0;
    if (pipeline->backend().ReadPixels(pixels, width, height))
        ImageFile::WritePng(
            std::string(prefix) + "-fly" + (flying ? "1" : "0") + "-low" + (lowEnd ? "1" : "0") + ".png",
            pixels, width, height);
}

void Teardown() {
    RenderSystem::Uninstall();
    SceneManager::Reset();
    FrameLoop::Reset();
    Game::OGOptimization::SabanaLevelOptimizer::ResetLowEndMode();
    Game::OGOptimization::DecalShadowManager::ResetStatics();
    QualitySettings::Reset();
    Debug::SetConsoleEnabled(true);
}

struct FrameCost {
    /// Median wall-clock milliseconds.
    double ms = 0.0;
    /// Mean CPU milliseconds of the process.
    double cpuMs = 0.0;
};

/// Cost of frames of the sky alone in the window (after a short warm-up).
FrameCost EmptyFrameCost(Window& window, int frames) {
    FrameLoop::Reset();
    SceneManager::Reset();
    RenderSettings::Reset();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->AddComponent<Camera>();
    std::vector<double> ms;
    double cpuStart = 0.0;
    for (int i = 0; i < frames + 3; ++i) {
        if (i == 3) cpuStart = CpuMs();
        auto start = std::chrono::steady_clock::now();
        FrameLoop::Tick(1.0 / 60.0);
        window.Swap();
        glFinish();
        if (i >= 3)
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    FrameCost cost;
    cost.cpuMs = frames > 0 ? (CpuMs() - cpuStart) / frames : 0.0;
    Object::DestroyImmediate(eye);
    std::sort(ms.begin(), ms.end());
    cost.ms = ms.empty() ? 0.0 : ms[ms.size() / 2];
    return cost;
}

void BM_EmptyFrameGl(benchmark::State& state) {
    QualitySettings::antiAliasing = 0;
    auto window = OpenWindow(state, "render_frame");
    if (window == nullptr) return;
    RenderSystem::SetFrameTarget(window->frameTarget());
    RenderSystem::Install(std::make_unique<GlRenderBackend>());
    GameObject* eye = GameObject::Create("Main Camera");
    eye->AddComponent<Camera>();
    std::vector<WindowEvent> events;
    std::vector<double> ms;
    double cpuStart = CpuMs();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        window->PollEvents(events);
        FrameLoop::Tick(1.0 / 60.0);
        window->Swap();
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (!ms.empty()) state.counters["cpu_ms"] = (CpuMs() - cpuStart) / static_cast<double>(ms.size());
    ReportFrames(state, ms, RenderSystem::stats());
    Teardown();
}
BENCHMARK(BM_EmptyFrameGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LevelFrameGl(benchmark::State& state) {
    const bool flying = state.range(0) == 1;
    const bool lowEnd = state.range(1) == 1;
    QualitySettings::antiAliasing = 0;
    auto window = OpenWindow(state, "render_frame");
    if (window == nullptr) return;
    RenderSystem::SetFrameTarget(window->frameTarget());
    RenderSystem::Install(std::make_unique<GlRenderBackend>());
    FrameCost empty = EmptyFrameCost(*window, 40);
    auto* level = LoadLevel(lowEnd);
    if (level == nullptr) {
        state.SkipWithError("Level_1 did not build");
        Teardown();
        return;
    }
    QualitySettings::antiAliasing = 0;
    if (const char* shadows = std::getenv("RENDER_FRAME_SHADOWS"); shadows != nullptr && *shadows == '0')
        QualitySettings::shadows = false;
    if (flying) {
        if (auto* brain = level->cameraBrain.get()) brain->SetEnabled(false);
        Fly(*level);
    }
    HideListedParts(*level);
    std::vector<WindowEvent> events;
    // Uploads and shader compilation happen in the first frames.
    for (int i = 0; i < 5; ++i) {
        if (flying) FollowPlane(*level);
        FrameLoop::Tick(1.0 / 60.0);
        window->Swap();
    }
    if (flying) FollowPlane(*level);
    WriteFramePicture(flying, lowEnd);
    glFinish();
    std::vector<double> ms;
    int grassCalls = 0;
    double cpuStart = CpuMs();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        window->PollEvents(events);
        if (flying) FollowPlane(*level);
        FrameLoop::Tick(1.0 / 60.0);
        window->Swap();
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    double cpu = ms.empty() ? 0.0 : (CpuMs() - cpuStart) / static_cast<double>(ms.size());
    if (auto* grass = level->terrainScatterGrass.get()) grassCalls = grass->argsBuffer() ? 1 : 0;
    if (auto* terrain = level->drawnTerrain.get()) grassCalls += terrain->detailTilesDrawn();
    ReportFrames(state, ms, RenderSystem::stats());
    state.counters["grass_calls"] = grassCalls;
    state.counters["empty_ms"] = empty.ms;
    state.counters["cpu_ms"] = cpu;
    state.counters["empty_cpu_ms"] = empty.cpuMs;
    if (empty.ms > 0.0 && !ms.empty()) state.counters["x_empty"] = state.counters["median_ms"] / empty.ms;
    if (empty.cpuMs > 0.0 && cpu > 0.0) state.counters["x_empty_cpu"] = cpu / empty.cpuMs;
    Teardown();
}
BENCHMARK(BM_LevelFrameGl)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"fly", "lowEnd"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

void BM_LevelFrameCpu(benchmark::State& state) {
    RenderSystem::Install(std::make_unique<NullRenderBackend>());
    auto* level = LoadLevel(true);
    if (level == nullptr) {
        state.SkipWithError("Level_1 did not build");
        Teardown();
        return;
    }
    if (auto* brain = level->cameraBrain.get()) brain->SetEnabled(false);
    Fly(*level);
    for (int i = 0; i < 5; ++i) {
        FollowPlane(*level);
        FrameLoop::Tick(1.0 / 60.0);
    }
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        FollowPlane(*level);
        FrameLoop::Tick(1.0 / 60.0);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    ReportFrames(state, ms, RenderSystem::stats());
    state.counters["blob_shadows"] =
        static_cast<double>(Game::OGOptimization::DecalShadowManager::Shadows.size());
    state.counters["grass_blades"] =
        level->terrainScatterGrass ? static_cast<double>(level->terrainScatterGrass->bladeCount()) : 0.0;
    Teardown();
}
BENCHMARK(BM_LevelFrameCpu)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DecalShadowBatch(benchmark::State& state) {
    FrameLoop::Reset();
    Physics::ResetSettings();
    Debug::SetConsoleEnabled(false);
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>(Vector3::zero(), Vector3{400.0f, 1.0f, 400.0f});
    auto* manager = GameObject::Create("Shadows")->AddComponent<Game::OGOptimization::DecalShadowManager>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* target = GameObject::Create("Coin");
        target->transform()->SetPosition(
            {static_cast<float>(i % 20) * 5.0f - 50.0f, 12.0f, static_cast<float>(i / 20) * 5.0f});
        GameObject* blob =
            Primitives::CreateWithMesh("Blob", MeshFactory::Quad(), Material::Create(Color::black()));
        auto* shadow = blob->AddComponent<Game::OGOptimization::DecalShadow>();
        shadow->localOffsets = {Vector3::up(), Vector3::up() + Vector3::forward(),
                                Vector3::up() + Vector3::left(), Vector3::up() + Vector3::right(),
                                Vector3::up() + Vector3::back()};
        shadow->Init(target->transform(), Vector3::zero());
    }
    FrameLoop::Tick(1.0 / 60.0);
    for (int i = 0; i < 3; ++i) {
        manager->ScheduleBatch();
        manager->LateUpdate();
    }
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        long long before = AllocationCount();
        manager->ScheduleBatch();
        manager->LateUpdate();
        allocations += AllocationCount() - before;
        ++frames;
    }
    state.counters["rays"] = count * 5;
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    SceneManager::Reset();
    FrameLoop::Reset();
    Game::OGOptimization::DecalShadowManager::ResetStatics();
    Debug::SetConsoleEnabled(true);
}
BENCHMARK(BM_DecalShadowBatch)->Arg(60)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
