#pragma once
// SlingshotRopeVisual: the drawn rope of one slingshot pole, a LineRenderer on the pole's rope
// anchor. While the plane rests on the slingshot or is pulled back, the rope runs from the anchor
// to the plane's rope attachment point with a slight sag; once a launched plane passes the place
// it rested at (or is gone), the rope lets go for good and hangs from the pole. The rope
// simulation of the slingshot tiers replaces it when it is in the game.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector3.h"

namespace Engine {
class LineRenderer;
class Transform;
}  // namespace Engine
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Content::Levels {

class SlingshotRopeVisual : public Engine::Clonable<SlingshotRopeVisual, Engine::Behaviour> {
public:
    /// The plane's rope attachment point (the model's connectionPoint).
    Engine::Ref<Engine::Transform> target;
    /// The plane whose launch releases the rope.
    Engine::Ref<Features::PlaneFlight::PlaneVehicle> plane;
    Engine::Ref<Engine::LineRenderer> line;
    /// Metres the middle of a held rope hangs below the straight line.
    float sag = 0.25f;
    /// Length of the rope hanging from the pole once released.
    float hangingLength = 2.5f;

    /// Whether the rope still holds the plane (updated by Refresh).
    bool IsHolding() const { return !_released && static_cast<bool>(target); }
    /// Lays the rope out now (LateUpdate does the same every frame).
    void Refresh();

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void LateUpdate() override { Refresh(); }

private:
    bool _released = false;
    bool _hasRestZ = false;
    float _restZ = 0.0f;
};

}  // namespace Game::Content::Levels
