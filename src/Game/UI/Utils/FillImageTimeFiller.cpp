/*
 * Builds the linear tween that moves an image's fill amount, leaving the caller to chain its own
 * completion onto it.
 */
#include "Game/UI/Utils/FillImageTimeFiller.h"

#include "engine/Core/GameObject.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Image.h"

namespace Game::UI::Utils {

Engine::Tweening::Tween FillImageTimeFiller::DoFillTween(float seconds, float startFillAmount,
                                                         float endFillAmount) {
    Engine::UI::Image* image = fillImage.get();
    if (image == nullptr) return {};
    // Set before the tween exists, so the ring shows the start amount at once.
    image->SetFillAmount(startFillAmount);
    // The callbacks hold a Ref, not the raw pointer, because the image can be destroyed mid-tween.
    Engine::Ref<Engine::UI::Image> target(image);
    return Engine::Tweening::Tweens::To([target] { return target ? target->fillAmount() : 0.0f; },
                                        [target](float v) {
                                            if (auto* i = target.get()) i->SetFillAmount(v);
                                        },
                                        endFillAmount, seconds)
        .SetEase(Engine::Tweening::Ease::Linear)
        .SetLink(image->gameObject());
}

}  // namespace Game::UI::Utils
