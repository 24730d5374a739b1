#pragma once
// Pose and lens of one virtual camera: local position, local Euler angles in degrees and field of
// view in degrees. A new record is all zeros.

#include "engine/Math/Vector3.h"

namespace Game::Features::GameplayCamera::Config {

struct GameplayCameraTransformConfig {
    Engine::Vector3 Position;
    Engine::Vector3 Rotation;
    float FieldOfView = 0.0f;

    GameplayCameraTransformConfig() = default;
    GameplayCameraTransformConfig(Engine::Vector3 position, Engine::Vector3 rotation, float fieldOfView)
        : Position(position), Rotation(rotation), FieldOfView(fieldOfView) {}

    static void Fields(auto& self, auto& v) {
        v("Position", self.Position);
        v("Rotation", self.Rotation);
        v("FieldOfView", self.FieldOfView);
    }
};

}  // namespace Game::Features::GameplayCamera::Config
