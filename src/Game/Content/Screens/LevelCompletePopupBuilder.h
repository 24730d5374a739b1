#pragma once
// LevelCompletePopupBuilder: the level-complete popup of every level, full-screen over a dim on the
// level canvas: the gold ribbon, the level-cleared and reward lines, the continue button. Names
// "LevelComplete*" in the authored layout.

namespace Engine {
class Transform;
}
namespace Game::Handlers {
class GameplayHandler;
}

namespace Game::Content::Screens {

class LevelCompletePopupBuilder {
public:
    static void Build(Handlers::GameplayHandler& handler, Engine::Transform* canvas);
};

}  // namespace Game::Content::Screens
