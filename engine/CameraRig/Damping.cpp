#include "engine/CameraRig/Damping.h"

#include <cmath>

namespace Engine {

namespace {
// -ln(0.01): after the damping time 1 % of the gap is left.
constexpr float kRate = 4.60517019f;
}  // namespace

float Damping::Residual(float dampTime, float dt) {
    if (dampTime <= 0.0f) return 0.0f;
    if (dt <= 0.0f) return 1.0f;
    return std::exp(-kRate * dt / dampTime);
}

float Damping::ResidualGapMoving(float gap, float moved, float dampTime, float dt) {
    if (dampTime <= 0.0f) return 0.0f;
    if (dt <= 0.0f) return gap;
    // Gap g(t) to a target moving at v: g' = v - k g, starting from g0 = gap - moved.
    float k = kRate / dampTime;
    float e = std::exp(-k * dt);
    float v = moved / dt;
    float steady = v / k;
    return steady + (gap - moved - steady) * e;
}

}  // namespace Engine
