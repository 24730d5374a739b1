#pragma once
// HangarPlane: the root of a plane model shown in the hangar. With the hangar configuration's
// planesRotating on it spins a full turn about its own vertical axis every 10 s.

#include "Game/Core/GameBehaviour.h"

namespace Game::UI::Hangar {

class HangarPlane : public Core::GameBehaviour {
public:
    static constexpr float SpinSeconds = 10.0f;

protected:
    void Start() override;
};

}  // namespace Game::UI::Hangar
