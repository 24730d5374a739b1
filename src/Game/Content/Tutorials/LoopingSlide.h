#pragma once
// LoopingSlide: moves its rectangle from one anchored position to another, over and over, while
// it is enabled (the guides of the first flights: the pull hand, the joystick hand, the tap hand).

#include "engine/Core/Behaviour.h"
#include "engine/Math/Vector2.h"
#include "engine/Tweening/Tween.h"

namespace Game::Content::Tutorials {

class LoopingSlide : public Engine::Clonable<LoopingSlide, Engine::Behaviour> {
public:
    Engine::Vector2 from;
    Engine::Vector2 to;
    float seconds = 1.0f;
    /// Back and forth (yoyo) instead of restarting from the start.
    bool yoyo = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Tweening::Tween _tween;
};

}  // namespace Game::Content::Tutorials
