#pragma once
// JetCharacterEnable: the pilot toggle of the jet plane family, run once when the model wakes: with
// the pilots switch on, the cockpit seat, pilot and fake collider together; without it only when its fields
// are set (else logged).

#include <memory>

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"
#include "engine/Core/Behaviour.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Characters::CharacterEnable {

class JetCharacterEnable final : public Engine::Clonable<JetCharacterEnable, Engine::Behaviour> {
public:
    Engine::Ref<Engine::GameObject> cockpit;
    Engine::Ref<Engine::GameObject> fakeCollider;
    std::shared_ptr<Engine::Mesh> seatMesh;
    std::shared_ptr<Engine::Mesh> noSeatMesh;
    Engine::Ref<Engine::GameObject> character;

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(cockpit);
        map.Remap(fakeCollider);
        map.Remap(character);
    }

protected:
    void Awake() override {
        using U = CharacterEnableUtils;
        if (U::AddCharacter()) {
            U::SetMesh(cockpit.get(), seatMesh);
            U::SetActive(character, true);
            U::SetActive(fakeCollider, true);
        } else if (noSeatMesh && character && fakeCollider) {
            U::SetMesh(cockpit.get(), noSeatMesh);
            U::SetActive(character, false);
            U::SetActive(fakeCollider, false);
        } else {
            U::LogMissing(gameObject(), "JetCharacterEnable");
        }
    }
};

}  // namespace Game::Characters::CharacterEnable
