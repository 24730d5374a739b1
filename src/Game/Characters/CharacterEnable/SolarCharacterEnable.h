#pragma once
// SolarCharacterEnable: the pilot toggle of the solar plane family, run once when the model wakes: with
// the pilots switch on, the cockpit seat and the pilot; without it only when its fields are set (else
// logged).

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"

namespace Game::Characters::CharacterEnable {

class SolarCharacterEnable final : public CockpitCharacterEnable<SolarCharacterEnable> {
public:
    static constexpr const char* kName = "SolarCharacterEnable";
};

}  // namespace Game::Characters::CharacterEnable
