#pragma once
// PhysicMaterial: the surface of a collider: friction while sliding and at rest, bounciness, and
// how each combines with the other collider's material. Colliders share materials through
// std::shared_ptr; a change to a material applies to every collider using it from the next
// contact on. A collider without a material uses Default() values.

#include <memory>
#include <string>

#include "engine/Physics/PhysicsTypes.h"

namespace Engine {

class PhysicMaterial {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string materialName) : name(std::move(materialName)) {}

    static std::shared_ptr<PhysicMaterial> Create(std::string name = {}) {
        return std::make_shared<PhysicMaterial>(std::move(name));
    }
    /// The values a collider without a material uses (friction 0.6, no bounce, averaged).
    static const PhysicMaterial& Default();

    std::string name;
    /// Friction while sliding, usually 0 to 1.
    float dynamicFriction = 0.6f;
    /// Friction at rest (relative sliding speed under 1 cm/s), usually 0 to 1.
    float staticFriction = 0.6f;
    /// 0: no bounce, 1: no energy lost on impact.
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    /// Combines two coefficients; the higher of the two modes decides.
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

}  // namespace Engine
