#pragma once
// FillImageTimeFiller: runs a filled image's fill linearly between two amounts over a time (the
// boost buttons' timer rings).

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Tweening/Tween.h"

namespace Engine::UI {
class Image;
}

namespace Game::UI::Utils {

class FillImageTimeFiller : public Engine::Clonable<FillImageTimeFiller, Core::GameBehaviour> {
public:
    Engine::Ref<Engine::UI::Image> fillImage;

    /// Sets the fill to startFillAmount and returns the linear tween to endFillAmount.
    Engine::Tweening::Tween DoFillTween(float seconds, float startFillAmount, float endFillAmount);

    void OnCloned(const Engine::CloneMap& map) override { map.Remap(fillImage); }
};

}  // namespace Game::UI::Utils
