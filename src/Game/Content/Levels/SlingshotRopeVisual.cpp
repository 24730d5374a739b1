/*
 * Recomputes the rope's points from the plane's mode and position, and latches the release. The
 * latch is never reset here, so a released rope stays hanging.
 */
#include "Game/Content/Levels/SlingshotRopeVisual.h"

#include <vector>

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "engine/Core/Transform.h"
#include "engine/Rendering/LineRenderer.h"

namespace Game::Content::Levels {

using Engine::Vector3;
using PhysicsMode = Features::PlaneFlight::PlaneVehicle::PhysicsMode;

namespace {
constexpr int kPoints = 9;
}

void SlingshotRopeVisual::Refresh() {
    Engine::LineRenderer* l = line.get();
    if (l == nullptr) return;
    if (!_released && target) {
        const Features::PlaneFlight::PlaneVehicle* p = plane.get();
        PhysicsMode mode = p != nullptr ? p->physicsMode : PhysicsMode::None;
        float z = target->position().z;
        // The rest position is recorded while the plane is not in play, and a missing plane counts
        // as None. Dragging leaves it alone, so the pulled-back plane must return to within 0.05
        // of it before the rope lets go.
        if (mode == PhysicsMode::None || mode == PhysicsMode::Attached) {
            _restZ = z;
            _hasRestZ = true;
        } else if (mode != PhysicsMode::Dragging && (!_hasRestZ || z >= _restZ - 0.05f)) {
            _released = true;
        }
    }
    Vector3 a = transform()->position();
    Vector3 b = IsHolding() ? target->position() : a + Vector3{0.0f, -hangingLength, 0.0f};
    float drop = IsHolding() ? sag : 0.0f;
    std::vector<Vector3> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(kPoints - 1);
        Vector3 p = Vector3::Lerp(a, b, t);
        // A parabola that is zero at both ends: t = 0.5 drops by the full sag, 0.25, and t = 0.25
        // by 0.1875.
        p.y -= drop * 4.0f * t * (1.0f - t);
        points.push_back(p);
    }
    l->SetPositions(std::move(points));
}

void SlingshotRopeVisual::OnCloned(const Engine::CloneMap& map) {
    map.Remap(target);
    map.Remap(plane);
    map.Remap(line);
}

}  // namespace Game::Content::Levels
