#pragma once
// LightArea: a trigger volume that says whether its zone is lit or shaded, read by the solar
// panels; the higher priority governs where areas overlap.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Collider.h"

namespace Game::Others::Others {

class LightArea final : public Engine::Clonable<LightArea, Core::GameBehaviour> {
public:
    enum class Type { Light = 0, Shadow = 1 };

    Type type = Type::Light;
    int priority = 0;
    /// The volume's collider.
    Engine::Ref<Engine::Collider> meshCollider;

    void OnCloned(const Engine::CloneMap& map) override { map.Remap(meshCollider); }
};

}  // namespace Game::Others::Others
