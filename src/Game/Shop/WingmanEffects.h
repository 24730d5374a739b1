#pragma once
// WingmanEffects: the small feedback routines the wingman views share, all in real time so a
// paused game still answers a press: a shake that fades out and ends at its rest position, a
// colour flash there and back that ends on the initial colour, and a punch of the scale that
// eases out and springs back. Each routine belongs to the behaviour that starts it and holds its
// target weakly, so a destroyed target ends it quietly.

#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

namespace Engine {
class Transform;
}
namespace Engine::UI {
class Graphic;
class RectTransform;
}  // namespace Engine::UI

namespace Game::Shop {

class WingmanEffects {
public:
    /// Seconds the punch takes to spring back to the base scale.
    static constexpr float PunchReturnSeconds = 0.12f;

    /// Each frame rest plus a random offset of magnitude × (1 − t ÷ duration) per axis (UI units).
    static Engine::Routine Shake(Engine::Ref<Engine::UI::RectTransform> target, Engine::Vector2 rest,
                                 float magnitude, float duration);
    /// Linear to flash in half of duration, back to initial in the other half.
    static Engine::Routine Flash(Engine::Ref<Engine::UI::Graphic> graphic, Engine::Color initial,
                                 Engine::Color flash, float duration);
    /// base × PunchGrowth over duration, then linearly back to base in PunchReturnSeconds.
    static Engine::Routine Punch(Engine::Ref<Engine::Transform> target, Engine::Vector3 base, float to,
                                 float duration);
    /// 1 + (to − 1) × (1 − 2^(−10 × t)), t the fraction of the duration gone.
    static float PunchGrowth(float to, float t);
};

}  // namespace Game::Shop
