#pragma once
// BestDistanceWall: the see-through wall that stands where the player's best flight on the level
// ended, bent onto the ground by its deformer. The gameplay handler places it when the level
// starts and again after a new record, and fades it; a best of less than 10 m is no mark worth
// showing, so the wall hides.

#include <array>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/RaycastHit.h"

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
    /// Sets the wall's z to bestDistance + slingshotZ, gives the deformer the mask and, as its
    /// target, the object of the nearest collider straight below (none when nothing is hit),
    /// and bends it there; hides the wall when bestDistance is under kMinShownDistance. Reuses
    /// one buffer of hits, so placing it again allocates nothing.
    void Place(float bestDistance, float slingshotZ, int raycastMask = ~0);
    /// Material alpha to the value over seconds (0: at once).
    void FadeTo(float alpha, float seconds);

    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::array<Engine::RaycastHit, 16> _hits{};
};

}  // namespace Game::Objects::Others
