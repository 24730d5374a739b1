#pragma once
// EventProgressBarBuilder: the event canvas's count of picked-up festival lanterns, a gauge
// under the countdown with "2/10" on it (EventProgressBar).

namespace Engine {
class Transform;
}
class EventProgressBar;

namespace Game::Content::Levels {

class EventProgressBarBuilder {
public:
    /// Builds the bar under the canvas; returns its component.
    static EventProgressBar* Build(Engine::Transform* canvas);
};

}  // namespace Game::Content::Levels
