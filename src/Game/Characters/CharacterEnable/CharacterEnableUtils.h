#pragma once
// CharacterEnableUtils: what the pilot toggles share: whether pilots are added (the A/B switch),
// switching a scene object, swapping the mesh of an object's mesh filter, and the log line of a
// toggle whose fields are missing.

#include <memory>
#include <string>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Rendering/Mesh.h"
#include "engine/Rendering/MeshFilter.h"

namespace Game::Characters::CharacterEnable {

struct CharacterEnableUtils {
    static bool AddCharacter() { return Core::Config::ABConfigsHandler::planeTestConfig.addCharacter; }
    static void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
        if (Engine::GameObject* g = go.get()) g->SetActive(on);
    }
    static void SetMesh(Engine::GameObject* go, const std::shared_ptr<Engine::Mesh>& mesh) {
        if (go == nullptr || !mesh) return;
        if (auto* filter = go->GetComponent<Engine::MeshFilter>()) filter->sharedMesh = mesh;
    }
    /// A toggle without A whose fields are missing leaves the model as it is, and says so.
    static void LogMissing(const Engine::GameObject* owner, const char* toggle) {
        Engine::Debug::LogWarning(std::string("[Characters] ") + toggle + " on " + owner->name() +
                                  " has missing fields; the seat is left as it is");
    }
};

/// The shape several families share; Self names the family (Self::kName).
template <class Self>
class CharacterOnlyEnable : public Engine::Clonable<Self, Engine::Behaviour> {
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
            U::LogMissing(this->gameObject(), Self::kName);
        }
    }
};

/// The shape several families share; Self names the family (Self::kName).
template <class Self>
class WindowCharacterEnable : public Engine::Clonable<Self, Engine::Behaviour> {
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
            U::LogMissing(this->gameObject(), Self::kName);
        }
    }
};

/// The shape several families share; Self names the family (Self::kName).
template <class Self>
class CockpitCharacterEnable : public Engine::Clonable<Self, Engine::Behaviour> {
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
            U::LogMissing(this->gameObject(), Self::kName);
        }
    }
};

}  // namespace Game::Characters::CharacterEnable
