#pragma once
// VikingCharacterEnable: the pilot toggle of the viking plane family, run once when the model wakes: with
// the pilots switch on, the cockpit seat and the pilot; without it only when its fields are set (else
// logged).

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"

namespace Game::Characters::CharacterEnable {

class VikingCharacterEnable final : public CockpitCharacterEnable<VikingCharacterEnable> {
public:
    static constexpr const char* kName = "VikingCharacterEnable";
};

}  // namespace Game::Characters::CharacterEnable
