/*
 * Starts an endless sideways drift of the cloud and connects its trigger listener to handlers that
 * do nothing.
 */
#include "Game/Objects/Others/TurbulenceCloud.h"

#include "engine/Core/GameObject.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Objects::Others {

void TurbulenceCloud::Start() {
    // The centre is read before the cloud is moved, since both ends are measured from it. With x0
    // = 50 the cloud jumps to 40, reaches 60 after 10 s and is back at 40 after 20 s.
    float x0 = transform()->position().x;
    Engine::Vector3 p = transform()->position();
    transform()->SetPosition({x0 - 10.0f, p.y, p.z});
    // Out to +10 and back to -10 for ever: a yoyo loop of one 10 s leg.
    Engine::Tweening::Tweens::MoveX(transform(), x0 + 10.0f, 10.0f)
        .SetEase(Engine::Tweening::Ease::InOutSine)
        .SetLoops(-1, Engine::Tweening::LoopType::Yoyo)
        .SetLink(gameObject());
}

void TurbulenceCloud::SubscribeToEvents() {
    if (auto* l = triggerListener.get()) {
        l->triggerEnterEvent.Subscribe(this, &TurbulenceCloud::OnEntered);
        l->triggerExitEvent.Subscribe(this, &TurbulenceCloud::OnExited);
    }
}

void TurbulenceCloud::UnsubscribeFromEvents() {
    if (auto* l = triggerListener.get()) {
        l->triggerEnterEvent.Unsubscribe(this, &TurbulenceCloud::OnEntered);
        l->triggerExitEvent.Unsubscribe(this, &TurbulenceCloud::OnExited);
    }
}

}  // namespace Game::Objects::Others
