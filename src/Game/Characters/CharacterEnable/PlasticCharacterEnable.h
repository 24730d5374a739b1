#pragma once
// PlasticCharacterEnable: the pilot toggle of the plastic plane family, run once when the model wakes: with
// the pilots switch on, the pilot, or a closed window; without it only when its fields are set (else logged).

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"

namespace Game::Characters::CharacterEnable {

class PlasticCharacterEnable final : public WindowCharacterEnable<PlasticCharacterEnable> {
public:
    static constexpr const char* kName = "PlasticCharacterEnable";
};

}  // namespace Game::Characters::CharacterEnable
