#pragma once
// BestDistanceWall: the see-through wall that stands where the player's best flight on the level
// ended, bent onto the ground by its deformer (its picture carries the see-through look, so the
// material fades between alpha 0 and 1). The gameplay handler places it when the level
// starts and again after a new record, and fades it; a best of less than 10 m is no mark worth
// showing, so the wall hides.

#include <array>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Tweening/Tween.h"

namespace Engine {
class MeshConformDeformer;
class MeshRenderer;
}  // namespace Engine

namespace Game::Objects::Others {

class BestDistanceWall : public Engine::Clonable<BestDistanceWall, Core::GameBehaviour> {
public:
    /// The shortest best distance (metres) that shows the wall.
    static constexpr float kMinShownDistance = 10.0f;

    Engine::Ref<Engine::MeshConformDeformer> meshConformDeformer;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;

    /// Whether a best distance is shown at all.
    static bool ShouldShow(float bestDistance) { return bestDistance >= kMinShownDistance; }
    /// Metres above the wall where the ground probe starts when nothing lies below the wall
    /// itself (a wall placed under a hill).
    static constexpr float kProbeLift = 500.0f;

    /// Sets the wall's z to bestDistance + slingshotZ, gives the deformer the mask and, as its
    /// target, the object of the nearest collider straight below that is not a trigger (a pickup
    /// or a weather volume is no ground; none when nothing is hit), stands the wall on that
    /// point and bends it there; hides the wall when bestDistance is under kMinShownDistance.
    /// Reuses one buffer of hits, so placing it again allocates nothing.
    void Place(float bestDistance, float slingshotZ, int raycastMask = ~0);
    /// Fades the material's alpha to alpha over seconds (0: at once); the tween to wait for, dead
    /// when there is nothing to fade or it was done at once.
    Engine::Tweening::Tween FadeTo(float alpha, float seconds);
    /// Lets the deformer bend the wall anew every frame (while it is moved), or stops that.
    void SetAlwaysChanging(bool on);

    void OnCloned(const Engine::CloneMap& map) override;

private:
    /// The nearest ground hit below origin, or null.
    const Engine::RaycastHit* GroundBelow(Engine::Vector3 origin, int raycastMask);

    std::array<Engine::RaycastHit, 16> _hits{};
};

}  // namespace Game::Objects::Others
