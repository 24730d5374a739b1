/*
 * Animates a falling, pressable drop and removes it. Start places the object above its parent and
 * launches four tweens: the fall, which runs once and destroys the object at its end, and the
 * sway, scale and rotation, which loop without end. A press ends it earlier through Collect, which
 * raises onDropCollected. Both ways kill the tweens before destroying the object.
 */
#include "Game/qmr/LuckydropRV.h"

#include "engine/Core/GameObject.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"

namespace Game::qmr {

using namespace Engine::Tweening;

void LuckydropRV::Start() {
    auto* rect = gameObject()->GetComponent<Engine::UI::RectTransform>();
    auto* parent = rect != nullptr && transform()->parent() != nullptr
                       ? transform()->parent()->gameObject()->GetComponent<Engine::UI::RectTransform>()
                       : nullptr;
    if (rect == nullptr || parent == nullptr) return;
    float height = parent->rect().height;
    Engine::Vector2 start = rect->anchoredPosition();
    // Only y is replaced, so the x the object came with stays and is where the sway begins. With
    // height 1000 and both offsets 100, the fall runs from 600 to -600.
    start.y = height * 0.5f + topOffset;
    rect->SetAnchoredPosition(start);
    Engine::Ref<LuckydropRV> self(this);
    _fall = Tweens::AnchorPosY(rect, -height * 0.5f - bottomOffset, fallDuration)
                .SetEase(Ease::InOutSine)
                .SetLink(gameObject())
                .OnComplete([self] {
                    if (auto* drop = self.get()) {
                        drop->KillTweens();
                        Engine::Object::Destroy(drop->gameObject());
                    }
                });
    _sway = Tweens::AnchorPosX(rect, start.x + swayAmount, swayDuration)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .SetLink(gameObject());
    _scale = Tweens::Scale(transform(), 1.0f + scalePunch, scaleDuration)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetLink(gameObject());
    // Reset first, so the swing runs between 0 and rotateAngle whatever rotation the object came
    // with.
    transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    _rotate = Tweens::LocalRotate(transform(), {0.0f, 0.0f, rotateAngle}, rotateDuration)
                  .SetEase(Ease::InOutSine)
                  .SetLoops(-1, LoopType::Yoyo)
                  .SetLink(gameObject());
}

void LuckydropRV::OnEnable() {
    GameBehaviour::OnEnable();
    if (auto* button = dropButton.get()) button->onClick.Subscribe(this, [this] { Collect(); });
}

void LuckydropRV::OnDisable() {
    if (auto* button = dropButton.get()) button->onClick.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void LuckydropRV::OnDestroy() {
    KillTweens();
}

void LuckydropRV::Collect() {
    // Raised while the object still exists, since subscribers receive a pointer to it.
    onDropCollected.Invoke(this);
    KillTweens();
    Engine::Object::Destroy(gameObject());
}

void LuckydropRV::KillTweens() {
    // Also reached for tweens already killed or never made, as when Start returned early, so Kill
    // has to accept both.
    for (Tween* t : {&_fall, &_sway, &_scale, &_rotate}) t->Kill();
}

}  // namespace Game::qmr
