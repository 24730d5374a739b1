#pragma once
// FrameCounter: the frames per second the game really draws, over its last 120 frames. A
// developer run shows it in the screen's top-left corner; with --fps it is logged once a second
// ("[FrameCounter] 31.4 fps, scene "Level_1""). It lives for the whole run, and starts counting
// afresh when a scene loads or the render pipeline settings change: frames of a load, or drawn
// the old way, say nothing of the frame rate now.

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
    /// True (once) when the scene or the pipeline settings differ from the last frame's.
    bool DrawingChanged();

    FpsCounter _counter;
    double _sinceReport = 0.0;
    int _sceneHandle = -1;
    std::string _settingsName;
    float _renderScale = 0.0f;
};

}  // namespace Game::Features::PerformanceMonitor
