// Frame cost of a level-like scene (257x257 heightfield in chunks, ~200 props, water, a plane of
// primitives, trails and three particle systems) at 1080x1920.
//   BM_RenderFrameGl/<msaa>: drawn by the OpenGL backend (needs a display, a virtual one under
//     xvfb-run, or SDL's offscreen driver); each iteration is one whole frame, finished and shown.
//   BM_RenderFramePipeline: the CPU side alone (culling, batching, sorting) into the null backend.
// Counters: median_ms of the frames, draw_calls, batches, shadow_calls and triangles per frame.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/Rendering/GL/GlRenderBackend.h"
#include "engine/Rendering/NullRenderBackend.h"
#include "engine/Rendering/RenderDemoScene.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/Screen.h"
#include "engine/Window/Window.h"

using namespace Engine;

namespace {

constexpr int Width = 1080;
constexpr int Height = 1920;

void ReportFrames(benchmark::State& state, std::vector<double>& ms, const RenderStats& stats) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["batches"] = stats.batches;
    state.counters["shadow_calls"] = stats.shadowDrawCalls;
    state.counters["triangles"] = stats.triangles;
}

void BM_RenderFrameGl(benchmark::State& state) {
    WindowSettings settings;
    settings.width = Width;
    settings.height = Height;
    settings.resizable = false;
    settings.vsync = false;
    QualitySettings::antiAliasing = static_cast<int>(state.range(0));
    settings.allowOffscreen = true;
    settings.title = "render_frame";
    std::string error;
    auto window = Window::Create(settings, error);
    if (window == nullptr) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    FrameTarget target = window->frameTarget();
    if (target.width != Width || target.height != Height) {
        state.SkipWithError("the display cannot hold a 1080x1920 window");
        return;
    }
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

}  // namespace
