#pragma once
// Sideways steering of one flight parameter set: moving along x instead of turning, with its speed,
// acceleration and roll.

namespace Game::Features::PlaneFlight::Config {

struct PlaneFlightControllerHorizontalInput {
    bool UseXAxisMovementInsteadOfTurning = false;
    float Speed = 0.0f;
    float Acceleration = 0.0f;
    float RollMaxAngle = 0.0f;
    float RollChangeSpeed = 0.0f;

    static void Fields(auto& self, auto& v) {
        v("UseXAxisMovementInsteadOfTurning", self.UseXAxisMovementInsteadOfTurning);
        v("Speed", self.Speed);
        v("Acceleration", self.Acceleration);
        v("RollMaxAngle", self.RollMaxAngle);
        v("RollChangeSpeed", self.RollChangeSpeed);
    }
};

}  // namespace Game::Features::PlaneFlight::Config
