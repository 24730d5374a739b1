#pragma once
// CommercialCharacterEnable: the pilot toggle of the commercial plane family, run once when the model wakes:
// with the pilots switch on, the pilot; the fake collider stays on either way; without it only when its
// fields are set (else logged).

#include <memory>

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"
#include "engine/Core/Behaviour.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Characters::CharacterEnable {

class CommercialCharacterEnable final
    : public Engine::Clonable<CommercialCharacterEnable, Engine::Behaviour> {
public:
    Engine::Ref<Engine::GameObject> fakeCollider;
    Engine::Ref<Engine::GameObject> character;

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(fakeCollider);
        map.Remap(character);
    }

protected:
    void Awake() override {
        using U = CharacterEnableUtils;
        if (U::AddCharacter()) {
            U::SetActive(fakeCollider, true);
            U::SetActive(character, true);
        } else if (fakeCollider && character) {
            U::SetActive(fakeCollider, true);
            U::SetActive(character, false);
        } else {
            U::LogMissing(gameObject(), "CommercialCharacterEnable");
        }
    }
};

}  // namespace Game::Characters::CharacterEnable
