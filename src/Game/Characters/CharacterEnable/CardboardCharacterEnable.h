#pragma once
// CardboardCharacterEnable: the pilot toggle of the cardboard plane family, run once when the model wakes:
// with the pilots switch on, the seat (body mesh), pilot and yoke; the visors always go; without it only when
// its fields are set (else logged).

#include <memory>

#include "Game/Characters/CharacterEnable/CharacterEnableUtils.h"
#include "engine/Core/Behaviour.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Characters::CharacterEnable {

class CardboardCharacterEnable final : public Engine::Clonable<CardboardCharacterEnable, Engine::Behaviour> {
public:
    Engine::Ref<Engine::Rigidbody> mainRigidbody;
    std::shared_ptr<Engine::Mesh> seatMesh;
    std::shared_ptr<Engine::Mesh> noSeatMesh;
    Engine::Ref<Engine::GameObject> visors;
    Engine::Ref<Engine::GameObject> yoke;
    Engine::Ref<Engine::GameObject> character;

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(mainRigidbody);
        map.Remap(visors);
        map.Remap(yoke);
        map.Remap(character);
    }

protected:
    void Awake() override {
        using U = CharacterEnableUtils;
        if (U::AddCharacter()) {
            U::SetMesh(BodyObject(), seatMesh);
            U::SetActive(character, true);
            U::SetActive(visors, false);
            U::SetActive(yoke, true);
        } else if (noSeatMesh && character) {
            U::SetMesh(BodyObject(), noSeatMesh);
            U::SetActive(character, false);
            U::SetActive(visors, false);
            U::SetActive(yoke, false);
        } else {
            U::LogMissing(gameObject(), "CardboardCharacterEnable");
        }
    }

private:
    Engine::GameObject* BodyObject() const {
        Engine::Rigidbody* rb = mainRigidbody.get();
        return rb != nullptr ? rb->gameObject() : nullptr;
    }
};

}  // namespace Game::Characters::CharacterEnable
