#pragma once
// ApplicationStateListener: turns the engine's focus, pause and quit notifications into game
// signals and keeps the last focus and pause state. The flags follow the engine from creation on;
// the signals start with the container's initialise hook, so what arrives during start-up only
// updates the flags.

#include "Game/Core/GameBehaviour.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Core::AppState {

class ApplicationStateListener : public GameBehaviour, public Engine::IInitializable {
public:
    void Initialize() override { _isInitialized = true; }

    bool IsFocused() const { return _isFocused; }
    bool IsPaused() const { return _isPaused; }
    bool isInitialized() const { return _isInitialized; }

protected:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    bool _isFocused = true;
    bool _isPaused = false;
    bool _isInitialized = false;
};

}  // namespace Game::Core::AppState
