#pragma once
// UIOptimizer: the low-end mode's user interface. When it starts (with the optimisation on) the
// screen-space-camera canvases become overlay canvases drawn 250 orders later, on-screen particle
// effects get an override-sorted overlay canvas just above the canvas they sit in, the UI camera
// is switched off, and every canvas group is watched: after each frame's updates a group faded to
// canvasCullThreshold or less switches its canvas and raycaster off (no drawing, no hit tests)
// and back on once it shows again. Canvases only change state when a group crosses the threshold.
//
// World-space canvases (the labels over the level) stay in the world.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class UIParticle;
}  // namespace Engine::UI

namespace Game::OGOptimization {

class UIOptimizer : public Engine::Clonable<UIOptimizer, Engine::Behaviour> {
public:
    struct CanvasCullData {
        Engine::Ref<Engine::UI::CanvasGroup> cg;
        Engine::Ref<Engine::UI::Canvas> canvas;
        Engine::Ref<Engine::UI::GraphicRaycaster> raycaster;
        bool isCulled = false;
    };

    /// Sorting orders a screen-space-camera canvas moves up by when it becomes an overlay.
    static constexpr int CameraCanvasOrderOffset = 250;

    bool includeInactive = true;
    Engine::Ref<Engine::GameObject> uiCamera;
    float canvasCullThreshold = 0.01f;
    std::vector<Engine::Ref<Engine::UI::UIParticle>> uiParticles;
    std::vector<Engine::Ref<Engine::UI::Canvas>> canvases;
    std::vector<CanvasCullData> canvasCullDatas;

    /// What Start does when the optimisation is on.
    void Optimize();
    /// One pass over the watched groups (what LateUpdate does).
    void CullCanvases();

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace Game::OGOptimization
