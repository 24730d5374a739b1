#pragma once
// SliderWithBackground: a fill bar whose background can be switched off (the rewarded-video
// timers use it).

#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

namespace Game::UI::Others {

class SliderWithBackground : public Engine::Clonable<SliderWithBackground, Engine::Behaviour> {
public:
    Engine::Ref<Engine::GameObject> slideBackground;
    Engine::Ref<Engine::UI::Image> slideFill;

    /// The fill amount.
    void OnValueChanged(float value) {
        if (Engine::UI::Image* fill = slideFill.get()) fill->SetFillAmount(value);
    }
    /// Background shown and fill enabled exactly when toggle.
    void Toggle(bool toggle) {
        if (Engine::GameObject* back = slideBackground.get()) back->SetActive(toggle);
        if (Engine::UI::Image* fill = slideFill.get()) fill->SetEnabled(toggle);
    }

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(slideBackground);
        map.Remap(slideFill);
    }
};

}  // namespace Game::UI::Others
