/*
 * Ties the UI to the frame loop through three hooks, whose subscriptions sit with the optional
 * draw target in one function-local static. Input events are processed in PreUpdate, canvases,
 * layouts and selectables are brought up to date in LateUpdate, and the Render hook builds the
 * draw list for the target that drawTarget picks.
 */
#include "engine/UI/UISystem.h"

#include <vector>

#include "engine/Core/FrameLoop.h"
#include "engine/Core/ScratchCopy.h"
#include "engine/Rendering/Draw2DList.h"
#include "engine/Rendering/RenderSystem.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasDrawList.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/Selectable.h"

namespace Engine::UI {

namespace {
struct Hooks {
    Subscription events;
    Subscription canvases;
    Subscription render;
    Draw2DList* target = nullptr;
};
Hooks& State() {
    static Hooks hooks;
    return hooks;
}
}  // namespace

void UISystem::EnsureInstalled() {
    Hooks& h = State();
    // The first subscription stands for all three, so repeated calls do not add a second set of
    // hooks.
    if (h.events.active()) return;
    h.events = FrameLoop::AddSystem(FramePhase::PreUpdate, 0, [] {
        if (EventSystem* es = EventSystem::current()) es->Process();
    });
    h.canvases = FrameLoop::AddSystem(FramePhase::LateUpdate, LateUpdateOrder, [] { UpdateCanvases(); });
    h.render = FrameLoop::AddSystem(FramePhase::Render, RenderOrder, [] {
        if (Draw2DList* target = drawTarget()) CanvasDrawList::Build(*target);
    });
}

void UISystem::SetDrawTarget(Draw2DList* target) {
    State().target = target;
}

Draw2DList* UISystem::drawTarget() {
    // A target set by hand wins even when no render system is installed.
    if (Draw2DList* target = State().target) return target;
    // A backend that only takes frames never sees the 2D layer: nothing is built for it.
    if (!RenderSystem::installed() || RenderSystem::drawsNothing()) return nullptr;
    return &RenderSystem::overlay();
}

void UISystem::UpdateCanvases() {
    // Root canvases go first, so that pending layouts are rebuilt against the current screen size.
    Canvas::UpdateRootCanvases();
    LayoutRebuilder::RebuildPending();
    // Copy: a state change may enable or disable selectables.
    struct Site;
    ScratchCopy<Selectable*, Site> selectables(Selectable::allSelectables());
    for (Selectable* s : selectables) s->RefreshState(false);
}

}  // namespace Engine::UI
