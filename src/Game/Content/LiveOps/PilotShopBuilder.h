#pragma once
// PilotShopBuilder: the wingman's pieces of a level scene, wired to the gameplay handler: the
// pilot-shop button beside the back button of the slingshot view, the pilot shop itself (a
// full-screen panel around a window where the frozen plane turns under its own orthographic
// camera, the level display, the equip switch, the gem counter and the close button), and the
// wingman offer of the home screen for a player who has not bought it yet. Also registers the
// standing character's template.

namespace Engine {
class Transform;
}
namespace Game::Handlers {
class GameplayHandler;
}

namespace Game::Content::LiveOps {

class PilotShopBuilder {
public:
    static constexpr int SortingOrder = 250;
    static constexpr const char* StandingPilotTemplate = "LiveOps/StandingPilot";
    static constexpr const char* PreviewLayerName = "Poster";
    static constexpr int PreviewLayer = 12;
    /// The preview's window, as a part of the screen (x, y, width, height).
    static constexpr float WindowBottom = 0.42f;
    static constexpr float WindowTop = 0.78f;
    /// Far under every level, out of the main camera's sight.
    static constexpr float PreviewDepth = -3000.0f;

    /// levelCanvas holds the back button; hud the home screen that fades out in flight.
    static void Build(Handlers::GameplayHandler& handler, Engine::Transform* levelCanvas,
                      Engine::Transform* hud);
    static void RegisterTemplates();
};

}  // namespace Game::Content::LiveOps
