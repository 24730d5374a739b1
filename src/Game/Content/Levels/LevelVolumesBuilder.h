#pragma once
// LevelVolumesBuilder: puts a level's volumes, its safe box and the camera's speed streaks into
// the scene, and makes water bodies splash. Roots it adds:
//
//   Volumes        one child per volume (trigger box, ColliderListener, the kind's component)
//   SafeLimits     the safe box watch
//   Main Camera/SpeedFx   the speed streaks (CameraFxController on the camera)

#include "Game/Content/Levels/LevelDescription.h"

namespace Engine {
class GameObject;
}

namespace Game::Content::Levels {

class LevelVolumesBuilder {
public:
    /// Builds the level's volumes and safe box; returns the number of volumes placed.
    static int Build(const LevelDescription& level);
    /// Gives a water body its splashes: a listener on its trigger and Water on the body.
    static void MakeWater(Engine::GameObject* body, Engine::GameObject* trigger, Engine::GameObject* surface);
    /// The template name of the splash effect (registered on first use).
    static const char* SplashTemplate();
};

}  // namespace Game::Content::Levels
