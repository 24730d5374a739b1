#pragma once
// LiveOpsCanvasBuilder: the live-operations pieces of a level scene, plain working canvases: the
// offline-earnings, lucky-drop, income-offer and piggy-bank panels (queued), the income-offer and
// piggy-bank floating buttons, the lucky-drop manager with its parachute area, and the live
// event's countdown when an event runs. Also registers the survey popup's and the parachute's
// templates.

namespace Engine {
class GameObject;
}

namespace Game::Content::LiveOps {

class LiveOpsCanvasBuilder {
public:
    static constexpr int PanelSortingOrder = 300;
    static constexpr int ButtonsSortingOrder = 120;
    static constexpr const char* ParachuteTemplate = "LiveOps/LuckydropParachute";

    /// Builds the pieces into the active scene; returns the root of the floating buttons.
    static Engine::GameObject* Build();
    /// The survey popup and parachute templates (idempotent).
    static void RegisterTemplates();
};

}  // namespace Game::Content::LiveOps
