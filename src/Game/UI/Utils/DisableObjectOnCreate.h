#pragma once
// Hides its own object the moment the component is created (when the object first runs).

#include "engine/Core/Behaviour.h"

namespace Game::UI::Utils {

class DisableObjectOnCreate : public Engine::Clonable<DisableObjectOnCreate, Engine::Behaviour> {
protected:
    void Awake() override { gameObject()->SetActive(false); }
};

}  // namespace Game::UI::Utils
