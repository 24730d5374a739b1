#pragma once
// FixedRotation: keeps its object at one world rotation whatever its parent does (a flag or a
// label that must stay upright on something that turns).

#include "engine/Core/Behaviour.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Game::Others::Others {

class FixedRotation : public Engine::Clonable<FixedRotation, Engine::Behaviour> {
public:
    /// Euler angles in degrees.
    Engine::Vector3 rotation;

    void Start() override;
    void Update() override;

private:
    Engine::Quaternion _rotation = Engine::Quaternion::identity();
};

}  // namespace Game::Others::Others
