#pragma once
// PaperCharacterEnable: the pilot toggle of the paper plane family, run once when the model wakes: with
// the pilots switch on, the pilot on, or off without the switch; without it only when its fields are set
// (else logged).

#include <memory>

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"
#include "engine/Core/Behaviour.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Characters::CharacterEnable {

class PaperCharacterEnable final : public Engine::Clonable<PaperCharacterEnable, Engine::Behaviour> {
public:
    Engine::Ref<Engine::GameObject> character;

    void OnCloned(const Engine::CloneMap& map) override { map.Remap(character); }

protected:
    void Awake() override {
        using U = CharacterEnableUtils;
        if (U::AddCharacter()) {
            U::SetActive(character, true);
        } else if (character) {
            U::SetActive(character, false);
        } else {
            U::LogMissing(gameObject(), "PaperCharacterEnable");
        }
    }
};

}  // namespace Game::Characters::CharacterEnable
