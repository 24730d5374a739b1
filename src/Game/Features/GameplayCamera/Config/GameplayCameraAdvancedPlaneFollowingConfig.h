#pragma once
// Settings of the advanced follow mode: which rotation axes follow the plane and the position and
// rotation damping.

#include "engine/Math/Vector3.h"

namespace Game::Features::GameplayCamera::Config {

struct GameplayCameraAdvancedPlaneFollowingConfig {
    Engine::Vector3 RotationAxis = Engine::Vector3(1.0f, 1.0f, 1.0f);
    Engine::Vector3 PositionDamping = Engine::Vector3(0.3f, 0.45f, 0.3f);
    Engine::Vector3 RotationDamping = Engine::Vector3(0.2f, 0.2f, 0.25f);
    bool EnableCrashHorizonAlignment = true;

    static void Fields(auto& self, auto& v) {
        v("RotationAxis", self.RotationAxis);
        v("PositionDamping", self.PositionDamping);
        v("RotationDamping", self.RotationDamping);
        v("EnableCrashHorizonAlignment", self.EnableCrashHorizonAlignment);
    }
};

}  // namespace Game::Features::GameplayCamera::Config
