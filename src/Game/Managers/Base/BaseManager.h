#pragma once
// BaseManager: the common base of the managers that live as components on the managers' object
// of the boot scene (universes, upgrades, currency, language, the interface windows). It adds
// nothing to GameBehaviour; it marks what the composition root registers as a scene component.

#include "Game/Core/GameBehaviour.h"

namespace Game::Managers::Base {

class BaseManager : public Core::GameBehaviour {};

}  // namespace Game::Managers::Base
