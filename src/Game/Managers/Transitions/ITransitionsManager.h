#pragma once
// The iris between menus and levels: out (covering the screen), in (uncovering it), and a
// transition out followed by an interstitial and a scene change. Whether the iris covers the
// screen is broadcast as LoadingScreenVisibilityChangedSignal.

#include <string_view>

#include "engine/Core/Routine.h"

namespace Game::Managers::Transitions {

class ITransitionsManager {
public:
    virtual ~ITransitionsManager() = default;

    /// A routine that ends when the iris is closed.
    virtual Engine::Routine PlayTransitionOutRoutine(float seconds) = 0;
    /// Starts the in-transition and returns at once.
    virtual void TryToPlayTransitionIn() = 0;
    /// Starts, and returns at once from: out, the interstitial (unless noAd or premium), then the
    /// scene change without the loading screen.
    virtual void PlayTransitionOutAndGoToScene(std::string_view sceneNameOrPath, bool noAd) = 0;
};

}  // namespace Game::Managers::Transitions
