#pragma once
// SeaCharacterEnable: the pilot toggle of the sea plane family, run once when the model wakes: with
// the pilots switch on, the pilot, or a closed window; without it only when its fields are set (else logged).

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"

namespace Game::Characters::CharacterEnable {

class SeaCharacterEnable final : public WindowCharacterEnable<SeaCharacterEnable> {
public:
    static constexpr const char* kName = "SeaCharacterEnable";
};

}  // namespace Game::Characters::CharacterEnable
