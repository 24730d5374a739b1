#pragma once
// FrameCounter: the frames per second the game really draws, over the last two seconds of
// frames. A developer run shows it in the screen's top-left corner; with --fps it is logged once
// a second ("[FrameCounter] 31.4 fps, scene "Level_1""). It lives for the whole run.

#include <string>

#include "Game/Features/PerformanceMonitor/FpsCounter.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Game::Features::PerformanceMonitor {

class FrameCounter : public Engine::Clonable<FrameCounter, Engine::Behaviour> {
public:
    /// Creates the run's counter when the run shows or logs it (a developer run, or --fps).
    static FrameCounter* Install();

    bool show = false;
    bool log = false;
    Engine::Ref<Engine::UI::Text> label;

    void Update() override;
    float CurrentFps() const { return _counter.CurrentFps(); }

private:
    FpsCounter _counter;
    double _sinceReport = 0.0;
};

}  // namespace Game::Features::PerformanceMonitor
