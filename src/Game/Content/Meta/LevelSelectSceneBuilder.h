#pragma once
// LevelSelectSceneBuilder: the "LevelSelect" scene, the world map the upgrade screen's globe
// button opens:
//   Sun, Main Camera   looking along +z at the globe from its -z side
//   Globe              an ocean ball with continents; LevelPoints holds one pin per regular level
//                      (tilt pivot with stick and head, a circling plane, a flag, confetti)
//   LevelSelectCanvas  title, the current level's caption and the back button

#include <vector>

#include "engine/Math/Vector3.h"

namespace Game::Content::Meta {

class LevelSelectSceneBuilder {
public:
    static constexpr const char* SceneName = "LevelSelect";
    static constexpr float GlobeRadius = 4.0f;

    static void Build();
    /// Where the pin of the level at index sits on a unit globe (a winding path).
    static Engine::Vector3 PinDirection(int index);
};

}  // namespace Game::Content::Meta
