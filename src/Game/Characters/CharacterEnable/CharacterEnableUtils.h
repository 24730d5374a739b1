#pragma once
// CharacterEnableUtils: what the pilot toggles share: whether pilots are added (the A/B switch),
// switching a scene object, swapping the mesh of an object's mesh filter, and the log line of a
// toggle whose fields are missing.

#include <memory>
#include <string>

#include "Game/Core/Config/ABConfigsHandler.h"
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

}  // namespace Game::Characters::CharacterEnable
