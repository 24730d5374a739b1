#pragma once
// FlyTextPanel: the short "steer" hint shown once the launched plane has settled: it appears,
// stays visibleSeconds and hides again.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Routine.h"

namespace Game::UI::Panels::FlyText {

class FlyTextPanel : public Engine::Behaviour {
public:
    float visibleSeconds = 2.0f;

    void Show();
    bool isShowing() const { return _showing; }

private:
    Engine::Routine ShowRoutine();

    bool _showing = false;
};

}  // namespace Game::UI::Panels::FlyText
