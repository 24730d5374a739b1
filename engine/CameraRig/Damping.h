#pragma once
// Frame-rate independent damping. A damping time T means that after T seconds 99 % of a still
// gap is covered, whatever the frame steps; 0 means no damping (the gap closes at once).

namespace Engine {

struct Damping {
    /// The part of a still gap left after dt seconds, in [0, 1] (0 for T <= 0).
    static float Residual(float dampTime, float dt);
    /// amount times the part of it covered in dt.
    static float Damp(float amount, float dampTime, float dt) {
        return amount * (1.0f - Residual(dampTime, dt));
    }
    /// The gap left after dt to a target that moved by `moved` during the step (assumed at an
    /// even speed), starting from a gap `gap` measured to the target's new position. Exact for
    /// still and evenly moving targets, so a chase lags by the same distance at any frame rate.
    static float ResidualGapMoving(float gap, float moved, float dampTime, float dt);
};

}  // namespace Engine
