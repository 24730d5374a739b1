#pragma once
// LightingChangeArea: a trigger volume that gives its zone its own ambient colour and sun
// intensity (the plane's LightingChanger fades to them); the higher priority governs.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Physics/Collider.h"

namespace Game::Others::Others {

class LightingChangeArea final : public Engine::Clonable<LightingChangeArea, Core::GameBehaviour> {
public:
    int priority = 0;
    float directionalLightIntensity = 1.0f;
    Engine::Color environmentLightingAmbientColor = Engine::Color::white();
    Engine::Ref<Engine::Collider> meshCollider;

    void OnCloned(const Engine::CloneMap& map) override { map.Remap(meshCollider); }
};

}  // namespace Game::Others::Others
