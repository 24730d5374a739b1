/*
 * Drives the light strip from an endless linear tween: Start launches it, each step passes a value
 * between 0 and 1 to SetShineLocation, and that method turns the value into the strip's anchored
 * x.
 */
#include "Game/UI/Others/RocketMeter.h"

#include "engine/Core/GameObject.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Game::UI::Others {

void RocketMeter::Start() {
    SetShineLocation(0.0f);
    // The tween callbacks hold a Ref instead of the raw pointer, so a step that runs after the
    // meter is gone reads 0 and writes nothing.
    Engine::Ref<RocketMeter> self(this);
    _sweep = Engine::Tweening::Tweens::To([self] { return self ? self->shineLocation() : 0.0f; },
                                          [self](float v) {
                                              if (RocketMeter* m = self.get()) m->SetShineLocation(v);
                                          },
                                          1.0f, SweepSeconds)
                 .SetEase(Engine::Tweening::Ease::Linear)
                 .SetLoops(-1)
                 .SetLink(gameObject());
}

void RocketMeter::SetShineLocation(float location) {
    _shineLocation = location;
    Engine::UI::RectTransform* strip = shine.get();
    Engine::UI::Image* gauge = image.get();
    if (strip == nullptr || gauge == nullptr) return;
    // From just off the left edge to just off the right one.
    const float half = gauge->rectTransform()->rect().width * 0.5f + strip->rect().width * 0.5f;
    Engine::Vector2 at = strip->anchoredPosition();
    // A gauge 200 wide and a strip 40 wide give half = 120, so location 0 puts x at -120, 0.5 at 0
    // and 1 at 120.
    at.x = -half + 2.0f * half * location;
    strip->SetAnchoredPosition(at);
}

void RocketMeter::OnCloned(const Engine::CloneMap& map) {
    map.Remap(image);
    map.Remap(shine);
}

}  // namespace Game::UI::Others
