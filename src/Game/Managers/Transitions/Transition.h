#pragma once
// Transition: the iris on the overlay object. The overlay covers its parent; the hole is an image
// whose uniform scale is the size of the opening: at invertedMaskImageMaxLocalScale (the diagonal
// over the longer side) the opening uncovers the whole overlay, at 0 the screen is covered. The
// iris moves on real time, so it goes on while the game is paused.
//
// The in-transition takes as long as the last out-transition did (transitionSeconds).

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/CancellationToken.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Task.h"

namespace Engine::UI {
class RectTransform;
}

namespace Game::Managers::Transitions {

class Transition : public Core::GameBehaviour {
public:
    /// The overlay's rectangle.
    Engine::Ref<Engine::UI::RectTransform> rectTransform;
    /// The hole: its scale is the size of the opening.
    Engine::Ref<Engine::UI::RectTransform> invertedMaskImage;
    float transitionSeconds = 0.5f;
    float invertedMaskImageMaxLocalScale = 1.0f;

    /// Closes the iris over seconds; ends when it is closed (at once for a cancelled token).
    Engine::Task<> PlayTransitionOutAsync(float seconds, Engine::CancellationToken token);
    /// Opens it over transitionSeconds, then deactivates the overlay (unless cancelled meanwhile).
    Engine::Task<> PlayTransitionInAsync(Engine::CancellationToken token);

    /// The hole's current scale.
    float holeScale() const;
    /// Diagonal over the longer side of a w x h rectangle.
    static float MaxScaleFor(float width, float height);

protected:
    void Awake() override;

private:
    Engine::Task<> TweenHole(float to, float seconds, bool in, Engine::CancellationToken token);
};

}  // namespace Game::Managers::Transitions
