#pragma once
// The iris overlay's drawing: a canvas above the screens with a dark cover that has a round hole.
// The hole image is a square the size of the longer screen side, opaque outside its inscribed
// circle; four plain rectangles (IrisFrame) cover what lies beyond the square as it shrinks, so
// the cover stays whole at every scale.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {
class Canvas;
class RectTransform;
}  // namespace Engine::UI

namespace Game::Managers::Transitions {

class Transition;

class IrisFrame : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::RectTransform> hole;
    Engine::Ref<Engine::UI::RectTransform> top, bottom, left, right;

protected:
    void LateUpdate() override;
};

class IrisOverlay {
public:
    static constexpr int SortingOrder = 800;

    struct Parts {
        Engine::UI::Canvas* canvas = nullptr;
        Transition* transition = nullptr;
    };
    /// Builds the overlay under parent, inactive until the first transition out.
    static Parts Build(Engine::Transform* parent);
};

}  // namespace Game::Managers::Transitions
