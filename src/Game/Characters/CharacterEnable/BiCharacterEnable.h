#pragma once
// BiCharacterEnable: the pilot toggle of the bi plane family, run once when the model wakes: with
// the pilots switch on, the pilot on, or off without the switch; without it only when its fields are set
// (else logged).

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"

namespace Game::Characters::CharacterEnable {

class BiCharacterEnable final : public CharacterOnlyEnable<BiCharacterEnable> {
public:
    static constexpr const char* kName = "BiCharacterEnable";
};

}  // namespace Game::Characters::CharacterEnable
