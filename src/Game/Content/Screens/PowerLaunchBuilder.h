#pragma once
// PowerLaunchBuilder: the power launch on the level canvas. The offer ("MasterSlingshotOffer",
// a video button on the slingshot screen, hidden until the gameplay handler shows it), the pop-up
// a strong launch shows, and the power bar the watched video brings: the template
// "PowerBarCanvas" (a gauge with a swinging arrow) the handler instantiates under the canvas.

#include <string_view>

namespace Engine {
class Transform;
}
namespace Game::Handlers {
class GameplayHandler;
}

namespace Game::Content::Screens {

class PowerLaunchBuilder {
public:
    static constexpr std::string_view PowerBarTemplate = "PowerBarCanvas";

    /// Registers the power bar's template (once; again after Templates::Clear).
    static void RegisterTemplate();
    /// Builds the offer and the pop-up under canvas and hands them to the handler.
    static void Build(Handlers::GameplayHandler& handler, Engine::Transform* canvas);
};

}  // namespace Game::Content::Screens
