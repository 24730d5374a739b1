#pragma once
// VintageCharacterEnable: the pilot toggle of the vintage plane family, run once when the model wakes: with
// the pilots switch on, the pilot on, or off without the switch; without it only when its fields are set
// (else logged).

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"

namespace Game::Characters::CharacterEnable {

class VintageCharacterEnable final : public CharacterOnlyEnable<VintageCharacterEnable> {
public:
    static constexpr const char* kName = "VintageCharacterEnable";
};

}  // namespace Game::Characters::CharacterEnable
