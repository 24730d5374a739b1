#pragma once
// PlasticCharacterEnable: the pilot toggle of the plastic plane family, run once when the model wakes: with
// the pilots switch on, the pilot, or a closed window; without it only when its fields are set (else logged).

#include <memory>

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"
#include "engine/Core/Behaviour.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Characters::CharacterEnable {

class PlasticCharacterEnable final : public Engine::Clonable<PlasticCharacterEnable, Engine::Behaviour> {
public:
    Engine::Ref<Engine::GameObject> window;
    Engine::Ref<Engine::GameObject> character;

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(window);
        map.Remap(character);
    }

protected:
    void Awake() override {
        using U = CharacterEnableUtils;
        if (U::AddCharacter()) {
            U::SetActive(character, true);
            U::SetActive(window, false);
        } else if (character && window) {
            U::SetActive(character, false);
            U::SetActive(window, true);
        } else {
            U::LogMissing(gameObject(), "PlasticCharacterEnable");
        }
    }
};

}  // namespace Game::Characters::CharacterEnable
