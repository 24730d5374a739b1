#pragma once
// PaperCharacterEnable: the pilot toggle of the paper plane family, run once when the model wakes: with
// the pilots switch on, the pilot on, or off without the switch; without it only when its fields are set
// (else logged).

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"

namespace Game::Characters::CharacterEnable {

class PaperCharacterEnable final : public CharacterOnlyEnable<PaperCharacterEnable> {
public:
    static constexpr const char* kName = "PaperCharacterEnable";
};

}  // namespace Game::Characters::CharacterEnable
