/*
 * Moves the power bar frame by frame from the state of its two animation players: the arrow's
 * player decides whether the swing advances, and the canvas player's last clip starts the fade.
 */
#include "Game/Content/Screens/PowerBarMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

namespace Game::Content::Screens {

float PowerBarMotion::SwingAngle(float seconds) {
    return MaxAngle * std::sin(2.0f * std::numbers::pi_v<float> * SwingsPerSecond * seconds);
}

void PowerBarMotion::Update() {
    qmr::PowerBar* powerBar = bar.get();
    if (powerBar == nullptr) return;
    const float dt = Engine::Time::deltaTime();
    const qmr::Seams::AnimationPlayer* arrowClip = powerBar->arrowAnimation.get();
    if (!powerBar->stopped && (arrowClip == nullptr || arrowClip->playing)) {
        // Time adds up only while the arrow swings, so after a pause it goes on from the same
        // angle.
        _swing += dt;
        if (Engine::Transform* arrow = powerBar->arrowUI.get())
            arrow->SetLocalEulerAngles({0.0f, 0.0f, SwingAngle(_swing)});
    }
    const qmr::Seams::AnimationPlayer* canvasClip = powerBar->canvasAnimation.get();
    // A negative _fade means no fade has begun. Once started it runs on by itself: 0.15 s in,
    // alpha is 0.5.
    if (_fade < 0.0f && canvasClip != nullptr && canvasClip->lastPlayedClip == "UIOff") _fade = 0.0f;
    if (_fade < 0.0f) return;
    _fade += dt;
    const float alpha = std::clamp(1.0f - _fade / FadeSeconds, 0.0f, 1.0f);
    if (Engine::UI::CanvasGroup* g = group.get()) g->SetAlpha(alpha);
    if (alpha <= 0.0f) gameObject()->SetActive(false);
}

}  // namespace Game::Content::Screens
