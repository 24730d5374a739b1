#pragma once
// CharacterPreviewRotator: turns the pilot shop's preview about the world's vertical axis while
// the player drags horizontally; a drag counts only when it starts inside this rectangle.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector2.h"

namespace Engine {
class Transform;
}

namespace Game::Shop {

class PreviewCameraFitter;

class CharacterPreviewRotator : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> pivot;
    /// Degrees per screen width of pointer movement.
    float speed = 200.0f;
    Engine::Ref<PreviewCameraFitter> fitter;

    void SetPivot(Engine::Transform* t) { pivot = t; }
    bool dragging() const { return _dragging; }
    /// Degrees for a horizontal move of dx pixels on a screen screenWidth pixels wide.
    static float TurnDegrees(float dx, float screenWidth, float speed);
    /// One frame of the pointer: down, held and up as the input reports them.
    void Step(bool down, bool held, bool up, Engine::Vector2 position);

protected:
    void Update() override;

private:
    bool _dragging = false;
    Engine::Vector2 _dragStartPos;
};

}  // namespace Game::Shop
