#pragma once
// UniversesCanvasUniverse: one page of the universes map, a vertical scroll list of the level
// windows of one universe. Windows are made once, at Setup, from each level's window template of
// the map's layout; the page scrolls to its active window whenever it is enabled.

#include <memory>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Data/UniverseData.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class RectTransform;
class ScrollRect;
}  // namespace Engine::UI

namespace Game::UI::Others {

class LevelWindow;

class UniversesCanvasUniverse : public Core::GameBehaviour, public Engine::IInjectable {
public:
    static constexpr int LEVELS_PER_UNIVERSE = 6;
    static constexpr float ScrollSeconds = 1.0f;
    /// How far below the window's centre the scroll aims (reference units).
    static constexpr float ScrollTargetOffset = 500.0f;

    Engine::Ref<Engine::Transform> levelWindowsParent;
    /// Optional vertical scroll view.
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    std::vector<Engine::Ref<LevelWindow>> levelWindowsList;
    std::shared_ptr<Data::UniverseData> universeData;
    int universeIndex = 0;
    /// Where windows are made through (injects them); none: made plainly.
    Engine::Resolver* objectResolver = nullptr;

    void Inject(Engine::Resolver& resolver) override { objectResolver = &resolver; }

    /// Makes a window per level of the universe (global numbers from universeIndex), then scrolls
    /// to the active one.
    void Setup(std::shared_ptr<Data::UniverseData> universe, int globalUniverseIndex);
    /// To the forced window, else to the first active window (layout 1); nothing without a scroll
    /// view or windows.
    void ScrollToCurrent(LevelWindow* forceCurrentWindow = nullptr);
    /// Logs, waits a frame, then tweens the vertical position to the target over 1 s.
    Engine::Routine ScrollToTarget(Engine::UI::RectTransform* target);
    /// The vertical normalised position that brings a target of height h at anchored y into
    /// view, for a viewport of height v and content of height c: 1 - (h/2 - y - v/2 - 500)/(c - v)
    /// in 0..1; 0 when the content is no taller than the viewport.
    static float ScrollTargetPosition(float h, float y, float v, float c);

protected:
    void OnEnable() override;
};

}  // namespace Game::UI::Others
