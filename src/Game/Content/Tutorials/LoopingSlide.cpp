/*
 * Runs an endless eased tween on the object's own rectangle, started by each enable and killed by
 * each disable.
 */
#include "Game/Content/Tutorials/LoopingSlide.h"

#include "engine/Tweening/Tweens.h"
#include "engine/UI/RectTransform.h"

namespace Game::Content::Tutorials {

using Engine::Tweening::Tweens;

void LoopingSlide::OnEnable() {
    auto* rect = dynamic_cast<Engine::UI::RectTransform*>(transform());
    if (rect == nullptr) return;
    // Returns to the start first, because the last disable may have stopped the slide midway.
    rect->SetAnchoredPosition(from);
    _tween = Tweens::AnchorPos(rect, to, seconds)
                 .SetEase(Engine::Tweening::Ease::InOutSine)
                 .SetLoops(-1, yoyo ? Engine::Tweening::LoopType::Yoyo : Engine::Tweening::LoopType::Restart)
                 .SetUpdate(true)
                 .SetLink(this);
}

void LoopingSlide::OnDisable() {
    _tween.Kill();
}

}  // namespace Game::Content::Tutorials
