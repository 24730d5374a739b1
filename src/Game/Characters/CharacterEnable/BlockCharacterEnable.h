#pragma once
// BlockCharacterEnable: the pilot toggle of the block plane family, run once when the model wakes: with
// the pilots switch on, the pilot on, or off without the switch; without it only when its fields are set
// (else logged).

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"

namespace Game::Characters::CharacterEnable {

class BlockCharacterEnable final : public CharacterOnlyEnable<BlockCharacterEnable> {
public:
    static constexpr const char* kName = "BlockCharacterEnable";
};

}  // namespace Game::Characters::CharacterEnable
