/*
 * Keeps the one shared render state and runs each frame through it. Install builds the pipeline
 * and hooks RenderFrame into the frame loop; RenderFrame then gathers renderers, particle systems,
 * the sun, cameras and contributors into the shared scene, has the pipeline draw it and empties
 * it. Overlay shapes and outside draws go into that same scene beforehand, so they have to be
 * added before RenderFrame runs.
 */
#include "engine/Rendering/RenderSystem.h"

#include <map>

#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/Rendering/ParticleSystemRenderer.h"
#include "engine/Rendering/Renderer.h"
#include "engine/Rendering/Screen.h"
#include "engine/Rendering/Shader.h"

namespace Engine {

namespace {

class Contributors final : public Detail::SubscriptionSource {
public:
    void Unsubscribe(uint64_t id) override { entries.erase(id); }
    // Ids only grow and the map is ordered by them, so contributors are called in the order they
    // were added.
    std::map<uint64_t, RenderSystem::Contributor> entries;
    uint64_t next = 1;
};

struct State {
    std::unique_ptr<RenderPipeline> pipeline;
    Subscription frame;
    FrameTarget target;
    RenderScene scene;
    std::vector<CameraDraw> cameras;
    RenderStats stats;
    std::shared_ptr<Contributors> contributors = std::make_shared<Contributors>();
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void RenderSystem::Install(std::unique_ptr<RenderBackend> backend) {
    State& s = S();
    s.pipeline = std::make_unique<RenderPipeline>(std::move(backend));
    // Installing again swaps only the pipeline; a second subscription would draw each frame twice.
    if (!s.frame.active())
        s.frame = FrameLoop::AddSystem(FramePhase::Render, DrawOrder, [] { RenderFrame(); });
    Screen::SetSize(s.target.width, s.target.height);
}

void RenderSystem::Uninstall() {
    State& s = S();
    // The frame hook goes before the pipeline it draws with. The frame target, the last counters
    // and the contributors are kept for a later Install.
    s.frame.Reset();
    s.pipeline.reset();
    s.scene.Clear();
    s.cameras.clear();
}

bool RenderSystem::installed() {
    return S().pipeline != nullptr;
}

RenderPipeline* RenderSystem::pipeline() {
    return S().pipeline.get();
}

bool RenderSystem::drawsNothing() {
    RenderPipeline* p = S().pipeline.get();
    // Without a pipeline this is false, so callers cannot read it as "not installed".
    return p != nullptr && !p->backend().takesFrameContent();
}

void RenderSystem::SetFrameTarget(const FrameTarget& target) {
    S().target = target;
    Screen::SetSize(target.width, target.height);
}

const FrameTarget& RenderSystem::frameTarget() {
    return S().target;
}

Draw2DList& RenderSystem::overlay() {
    return S().scene.overlay;
}

RenderScene* RenderSystem::pendingScene() {
    State& s = S();
    return s.pipeline ? &s.scene : nullptr;
}

Subscription RenderSystem::AddContributor(Contributor contributor) {
    auto& c = S().contributors;
    uint64_t id = c->next++;
    c->entries.emplace(id, std::move(contributor));
    return Subscription(c, id);
}

void RenderSystem::Gather(RenderScene& scene, std::vector<CameraDraw>& cameras) {
    for (Renderer* r : Renderer::all()) {
        if (r->isDrawn()) r->Submit(scene);
    }
    // Particle systems without a renderer of their own draw with the defaults.
    for (ParticleSystem* p : ParticleSystem::all()) {
        if (!p->isActiveAndEnabled() || p->GetComponent<ParticleSystemRenderer>() != nullptr) continue;
        ParticleSystemRenderer::SubmitSystem(*p, nullptr, scene);
    }
    Light* sun = Light::FirstDirectional();
    scene.sun = sun != nullptr ? sun->ToSun() : RenderSettings::sun;
    for (Camera* c : Camera::allCameras()) {
        if (c->isActiveAndEnabled()) cameras.push_back(c->ToDraw());
    }
    // Copy: a contributor may remove itself.
    auto entries = S().contributors->entries;
    // Working from the copy, a contributor added during this loop is first called at the next
    // gathering, and one removed by an earlier contributor is still called this time.
    for (auto& [id, fn] : entries) fn(scene, cameras);
}

void RenderSystem::RenderFrame() {
    State& s = S();
    if (!s.pipeline) return;
    // Cameras are cleared at the start, but the scene is not: it may already hold this frame's
    // overlay and outside draws.
    s.cameras.clear();
    Shader::SetGlobalVector("_Time", Vector4(Time::time(), 0.0f, 0.0f, 0.0f));
    // A backend that only takes frames gets an empty scene: nothing to gather for it.
    if (s.pipeline->backend().takesFrameContent()) Gather(s.scene, s.cameras);
    s.pipeline->Render(s.scene, s.cameras, s.target);
    // Copied out of the pipeline, so the counters can still be read after Uninstall.
    s.stats = s.pipeline->stats();
    s.scene.Clear();
}

const RenderStats& RenderSystem::stats() {
    return S().stats;
}

}  // namespace Engine
