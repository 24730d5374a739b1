/*
 * Fills its lists once at start and then works from them each frame. Optimize gathers the
 * particles and canvases first, changes them, and records the canvas groups last, so a canvas
 * added to an object on the way is found when its group is recorded. LateUpdate only walks those
 * records. When Start skips Optimize, nothing here fills them and the pass has no work.
 */
#include "Game/OGOptimization/UIOptimizer.h"

#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/UIParticle.h"

namespace Game::OGOptimization {

using Engine::UI::Canvas;
using Engine::UI::RenderMode;

void UIOptimizer::Start() {
    if (SabanaLevelOptimizer::IsOptimizationEnabled()) Optimize();
}

void UIOptimizer::Optimize() {
    uiParticles.clear();
    canvases.clear();
    canvasCullDatas.clear();
    for (auto* particle : Engine::GameObject::FindObjectsOfType<Engine::UI::UIParticle>(includeInactive))
        uiParticles.emplace_back(particle);
    for (Canvas* canvas : Engine::GameObject::FindObjectsOfType<Canvas>(includeInactive))
        canvases.emplace_back(canvas);

    for (const auto& ref : uiParticles) {
        Engine::UI::UIParticle* particle = ref.get();
        if (particle == nullptr) continue;
        // The order of the canvas it sits in, taken before it gets one of its own.
        Engine::GameObject* go = particle->gameObject();
        Canvas* own = go->GetComponent<Canvas>();
        Canvas* around = own != nullptr ? own : go->GetComponentInParent<Canvas>(true);
        int order = around != nullptr ? around->sortingOrder() + 1 : 1;
        if (own == nullptr) {
            own = go->AddComponent<Canvas>();
            canvases.emplace_back(own);
        }
        own->overrideSorting = true;
        own->renderMode = RenderMode::ScreenSpaceOverlay;
        own->SetSortingOrder(order);
    }
    for (const auto& ref : canvases) {
        Canvas* canvas = ref.get();
        if (canvas == nullptr || canvas->renderMode != RenderMode::ScreenSpaceCamera) continue;
        canvas->SetSortingOrder(canvas->sortingOrder() + CameraCanvasOrderOffset);
        // The new mode also marks the canvas as done: another Optimize finds an overlay and skips
        // it, so an order of 3 becomes 253 and does not climb to 503.
        canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    }
    if (Engine::GameObject* camera = uiCamera.get()) camera->SetActive(false);
    for (auto* group : Engine::GameObject::FindObjectsOfType<Engine::UI::CanvasGroup>(includeInactive)) {
        Engine::GameObject* go = group->gameObject();
        // Only components on the group's own object are recorded, and either may be null. Starting
        // from false means a group that is already faded gets switched off by the first pass,
        // while a visible group's canvas keeps its enabled state until the group first fades.
        canvasCullDatas.push_back(
            {group, go->GetComponent<Canvas>(), go->GetComponent<Engine::UI::GraphicRaycaster>(), false});
    }
}

void UIOptimizer::LateUpdate() {
    CullCanvases();
}

void UIOptimizer::CullCanvases() {
    // Runs backwards so that erasing entry i shifts only entries this pass has already handled.
    for (size_t i = canvasCullDatas.size(); i-- > 0;) {
        CanvasCullData& data = canvasCullDatas[i];
        Engine::UI::CanvasGroup* group = data.cg.get();
        if (group == nullptr) {
            canvasCullDatas.erase(canvasCullDatas.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        bool culled = group->alpha() <= canvasCullThreshold;
        if (culled == data.isCulled) continue;
        if (Canvas* canvas = data.canvas.get()) canvas->SetEnabled(!culled);
        if (Engine::UI::GraphicRaycaster* raycaster = data.raycaster.get()) raycaster->SetEnabled(!culled);
        data.isCulled = culled;
    }
}

}  // namespace Game::OGOptimization
