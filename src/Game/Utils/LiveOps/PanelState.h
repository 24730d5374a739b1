#pragma once
// The two steps every queued live-operations panel repeats: showing or hiding its canvas group at
// once, and handing the turn back to the popup queue exactly once.

#include <functional>

namespace Engine::UI {
class CanvasGroup;
}

namespace Game::Utils::LiveOps {

class PanelState {
public:
    /// Alpha 1 (or 0), raycasts and interaction on (or off); a null group is ignored.
    static void SetVisible(Engine::UI::CanvasGroup* group, bool visible);
    /// Runs the kept callback once and clears it.
    static void HandBack(std::function<void()>& callback);
};

}  // namespace Game::Utils::LiveOps
