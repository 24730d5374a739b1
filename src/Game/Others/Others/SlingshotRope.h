#pragma once
// The slingshot's physical rope: its blueprint (thickness, resolution, the path it is generated
// from), the particle simulation made from that blueprint and the attachments that hold particle
// groups to transforms. A blueprint has two particle groups: the rope's first particle and its
// last one. An attachment whose target transform is gone lets go, as if it had been destroyed.

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector3.h"
#include "engine/Ropes/RopeSimulation.h"

namespace Game::Others::Others {

/// One control point of a rope path, in the rope's local space.
struct RopeControlPoint {
    std::string name;
    Engine::Vector3 position;
    Engine::Vector3 inTangent;
    Engine::Vector3 outTangent;
    Engine::Vector3 normal;
    float mass = 0.1f;
    float rotationalMass = 0.1f;
    float thickness = 1.0f;
    int filter = 1;
    Engine::Color color = Engine::Color::white();
};

struct RopeBlueprint {
    float thickness = 0.015f;
    /// Particles per thickness: the particle spacing is thickness / resolution.
    float resolution = 0.02f;
    int pooledParticles = 0;
    std::vector<RopeControlPoint> path;

    static constexpr int FirstParticleGroup = 0;
    static constexpr int SecondParticleGroup = 1;
    float ParticleSpacing() const;
};

/// Holds one particle group of a rope on a transform.
struct RopeAttachment {
    Engine::Ref<Engine::Transform> target;
    int particleGroup = RopeBlueprint::FirstParticleGroup;
};

/// The rope itself: set a blueprint, then Regenerate; Step follows the attachments.
class SlingshotRope {
public:
    /// Ends of a rope longer than this are capped (keeps a broken set-up cheap).
    static constexpr int MaxParticles = 128;

    std::unique_ptr<RopeBlueprint> blueprint;
    Engine::RopeSimulation simulation;

    /// Builds the particles along the path's first to last point (local to space; null: world).
    void Regenerate(const Engine::Transform* space);
    /// Pins each group held by a live attachment to its target, frees the others, then steps.
    void Step(float dt, Engine::Vector3 gravity, const RopeAttachment* first, const RopeAttachment* second);
    /// The particle index of a group (-1 without particles).
    int ParticleOfGroup(int group) const;
    bool IsGroupPinned(int group) const { return simulation.IsPinned(ParticleOfGroup(group)); }

private:
    void Follow(const RopeAttachment* attachment, int group);
};

}  // namespace Game::Others::Others
