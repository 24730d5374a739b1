#pragma once
// MeshConformDeformer: bends its object's mesh onto the colliders below it, so a wall or a banner
// follows the ground. Every vertex keeps its height above the mesh's lowest row; that row is
// moved down or up, column by column, onto the nearest collider a downward ray finds under it
// (triggers ignored), or onto the target object's colliders only when a target is set. Vertices
// with nothing below stay where the mesh put them. With keepTop the mesh stretches instead: its
// highest row stays and the rows between follow the foot in proportion (a banner's curtain that
// must reach the ground without rising past the banner). Ground under groundFloor (the water line,
// whose surface the rays pass through) reads as groundFloor, and so does nothing below at all.
//
// It conforms when it starts and again every time it is enabled after that, so switching it off
// and on (after the ground changed, or with a new ray mask) conforms anew. While alwaysChanging
// is set it conforms every frame, for a mesh that moves; otherwise it costs nothing per frame.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Mathf.h"
#include "engine/Math/Vector3.h"

namespace Engine {

class GameObject;

class MeshConformDeformer : public Clonable<MeshConformDeformer, Behaviour> {
public:
    /// Layers the downward rays hit (every layer by default).
    int raycastMask = ~0;
    /// The ground to conform to (its colliders and its children's); none: any collider.
    Ref<GameObject> target;
    /// Metres above the highest vertex where the rays start.
    float rayStartHeight = 500.0f;
    /// Metres the lowest row is lifted above the hit, so it does not flicker into the ground.
    float groundOffset = 0.05f;
    /// Stretch between the foot and the highest row, which stays, instead of moving whole columns.
    bool keepTop = false;
    /// World height the foot never goes below (minus infinity: none).
    float groundFloor = -Mathf::Infinity;

    /// Bends the mesh now; false when there is no mesh to bend.
    bool Conform();
    bool alwaysChanging() const { return _alwaysChanging; }
    /// On: conforms every frame until switched off again.
    void SetAlwaysChanging(bool on);
    /// How many times the mesh was bent (for tests and the render stats).
    int conformCount() const { return _conformCount; }

    /// The rest pose is not copied: a clone captures its own mesh.
    MeshConformDeformer(const MeshConformDeformer& other);
    MeshConformDeformer() = default;

protected:
    void Start() override;
    void OnEnable() override;

private:
    Routine AlwaysChangingRoutine();

    bool GroundBelow(Vector3 origin, float& groundY);

    std::vector<Vector3> _rest;  // local vertices as the mesh came, captured at the first bend
    bool _started = false;
    bool _alwaysChanging = false;
    int _conformCount = 0;
    Coroutine _routine;
};

}  // namespace Engine
