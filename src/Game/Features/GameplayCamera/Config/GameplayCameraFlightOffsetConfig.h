#pragma once
// Body follow offset of the flight cameras (metres, relative to the plane).

#include "engine/Math/Vector3.h"

namespace Game::Features::GameplayCamera::Config {

struct GameplayCameraFlightOffsetConfig {
    Engine::Vector3 Offset = Engine::Vector3(0.0f, 20.0f, -35.0f);

    static void Fields(auto& self, auto& v) { v("Offset", self.Offset); }
};

}  // namespace Game::Features::GameplayCamera::Config
