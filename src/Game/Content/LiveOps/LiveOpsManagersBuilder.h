#pragma once
// LiveOpsManagersBuilder: the live-operations services of the boot scene: the live-event manager
// with the events the game ships (on the managers' object, kept across scene loads) and the
// installers of the optional notifications and survey features.

namespace Engine {
class GameObject;
}
namespace Game::Core::DI {
class GameScope;
}

namespace Game::Content::LiveOps {

class LiveOpsManagersBuilder {
public:
    /// The event key of the one live event the game ships.
    static constexpr const char* SpringEventKey = "spring_festival";

    static void Build(Engine::GameObject* managersRoot, Core::DI::GameScope& scope);
};

}  // namespace Game::Content::LiveOps
