#pragma once
// VikingCharacterEnable: the pilot toggle of the viking plane family, run once when the model wakes: with
// the pilots switch on, the cockpit seat and the pilot; without it only when its fields are set (else
// logged).

#include <memory>

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"
#include "engine/Core/Behaviour.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Characters::CharacterEnable {

class VikingCharacterEnable final : public Engine::Clonable<VikingCharacterEnable, Engine::Behaviour> {
public:
    Engine::Ref<Engine::GameObject> cockpit;
    std::shared_ptr<Engine::Mesh> seatMesh;
    std::shared_ptr<Engine::Mesh> noSeatMesh;
    Engine::Ref<Engine::GameObject> character;

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(cockpit);
        map.Remap(character);
    }

protected:
    void Awake() override {
        using U = CharacterEnableUtils;
        if (U::AddCharacter()) {
            U::SetMesh(cockpit.get(), seatMesh);
            U::SetActive(character, true);
        } else if (noSeatMesh && character) {
            U::SetMesh(cockpit.get(), noSeatMesh);
            U::SetActive(character, false);
        } else {
            U::LogMissing(gameObject(), "VikingCharacterEnable");
        }
    }
};

}  // namespace Game::Characters::CharacterEnable
