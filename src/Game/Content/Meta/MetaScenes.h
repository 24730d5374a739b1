#pragma once
// MetaScenes: registers the scenes between flights, "LevelSelect" (the globe) and "Hangar", so
// the scene flow and the developer scene switch can load them by name.

namespace Game::Content::Meta {

class MetaScenes {
public:
    static void Register();
};

}  // namespace Game::Content::Meta
