#pragma once
// LuckydropRV: the parachute drop of the older presentation: it falls across its parent with a
// sway, a bob and a swing, and is destroyed at the bottom or when pressed (onDropCollected).

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Tweening/Tween.h"

namespace Engine::UI {
class Button;
class RectTransform;
}  // namespace Engine::UI

namespace Game::qmr {

class LuckydropRV : public Core::GameBehaviour {
public:
    float fallDuration = 5.0f;
    float topOffset = 100.0f;
    float bottomOffset = 150.0f;
    float swayAmount = 50.0f;
    float swayDuration = 1.5f;
    float scalePunch = 0.05f;
    float scaleDuration = 1.0f;
    float rotateAngle = 5.0f;
    float rotateDuration = 2.0f;
    Engine::Ref<Engine::UI::Button> dropButton;

    static inline Engine::Event<LuckydropRV*> onDropCollected;

    void Collect();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void KillTweens();
    Engine::Tweening::Tween _fall, _sway, _scale, _rotate;
};

}  // namespace Game::qmr
