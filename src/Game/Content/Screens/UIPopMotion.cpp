/*
 * Update watches the clip's play counter, restarts its clock when the counter changes, and sets
 * scale and alpha from that clock until the pop ends.
 */
#include "Game/Content/Screens/UIPopMotion.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

namespace Game::Content::Screens {

// Goes from 0.3 to 1.2 at 0.15 s, then back to 1 at 0.3 s.
float UIPopMotion::ScaleAt(float seconds) {
    if (seconds < GrowSeconds) return 0.3f + 0.9f * seconds / GrowSeconds;  // overshoots to 1.2
    if (seconds < 2.0f * GrowSeconds) return 1.2f - 0.2f * (seconds - GrowSeconds) / GrowSeconds;
    return 1.0f;
}

float UIPopMotion::AlphaAt(float seconds) {
    const float fadeFrom = ShowSeconds - 0.3f;
    if (seconds < 0.0f || seconds >= ShowSeconds) return 0.0f;
    if (seconds < fadeFrom) return 1.0f;
    return 1.0f - (seconds - fadeFrom) / 0.3f;
}

void UIPopMotion::Update() {
    const qmr::UIPop* owner = pop.get();
    const qmr::Seams::AnimationPlayer* clip = owner != nullptr ? owner->anim.get() : nullptr;
    // Comparing counts lets a replay restart a pop still running.
    if (clip != nullptr && clip->playCount != _seenPlays) {
        _seenPlays = clip->playCount;
        _time = 0.0f;
    }
    if (_time < 0.0f) return;
    _time += Engine::Time::unscaledDeltaTime();
    const float s = ScaleAt(_time);
    transform()->SetLocalScale({s, s, 1.0f});
    if (Engine::UI::CanvasGroup* g = group.get()) g->SetAlpha(AlphaAt(_time));
    // Alpha 0 is already applied by now, so the picture stays hidden.
    if (_time >= ShowSeconds) _time = -1.0f;
}

}  // namespace Game::Content::Screens
