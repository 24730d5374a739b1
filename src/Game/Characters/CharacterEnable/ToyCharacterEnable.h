#pragma once
// ToyCharacterEnable: the pilot toggle of the toy plane family, run once when the model wakes: with
// the pilots switch on, the seat (body mesh) and the pilot; without it only when its fields are set (else
// logged).

#include <memory>

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"
#include "engine/Core/Behaviour.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Characters::CharacterEnable {

class ToyCharacterEnable final : public Engine::Clonable<ToyCharacterEnable, Engine::Behaviour> {
public:
    Engine::Ref<Engine::Rigidbody> mainRigidbody;
    std::shared_ptr<Engine::Mesh> seatMesh;
    std::shared_ptr<Engine::Mesh> noSeatMesh;
    Engine::Ref<Engine::GameObject> character;

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(mainRigidbody);
        map.Remap(character);
    }

protected:
    void Awake() override {
        using U = CharacterEnableUtils;
        if (U::AddCharacter()) {
            U::SetMesh(BodyObject(), seatMesh);
            U::SetActive(character, true);
        } else if (noSeatMesh && character) {
            U::SetMesh(BodyObject(), noSeatMesh);
            U::SetActive(character, false);
        } else {
            U::LogMissing(gameObject(), "ToyCharacterEnable");
        }
    }

private:
    Engine::GameObject* BodyObject() const {
        Engine::Rigidbody* rb = mainRigidbody.get();
        return rb != nullptr ? rb->gameObject() : nullptr;
    }
};

}  // namespace Game::Characters::CharacterEnable
