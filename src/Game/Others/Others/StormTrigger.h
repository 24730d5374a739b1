#pragma once
// StormTrigger: a volume that darkens the weather the first time a plane part enters it: over one
// second the sky (the sky dome's colours), the sun's colour, the ambient light, the fog and the
// clouds fade to their storm values. The storm stays for the rest of the scene.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/Renderer.h"

namespace Game::Others::Others {

class StormTrigger final : public Engine::Clonable<StormTrigger, Core::GameBehaviour>,
                           public Core::IEventSubscriberDeclarator {
public:
    Engine::Ref<Utils::Others::ColliderListener> colliderListener;
    /// The sky dome's renderer, when the scene draws one as a mesh (the sky colours go anyway).
    Engine::Ref<Engine::Renderer> skyboxMeshRenderer;
    /// Its direct children hold the clouds (particle systems or drawn clouds).
    Engine::Ref<Engine::Transform> cloudParticleSystemsParent;
    /// The sun; the scene's first directional light when not set.
    Engine::Ref<Engine::Light> directionalLight;

    Engine::Color stormSkyboxMaterialColor{0.32f, 0.34f, 0.4f};
    Engine::Color cloudsParticleSystemStormColor{0.45f, 0.46f, 0.5f};
    Engine::Color stormDirectionalLightColor{0.55f, 0.58f, 0.66f};
    Engine::Color stormAmbientLight{0.36f, 0.38f, 0.44f};
    Engine::Color stormFogColor{0.4f, 0.42f, 0.48f};
    float stormFogStartDistance = 40.0f;
    bool fadedToStormWeather = false;

    /// Starts the storm unless it has begun.
    void OnPlaneEnteredTrigger();

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void OnEntered(Utils::Others::ColliderListener* listener, Engine::Collider* other);
};

}  // namespace Game::Others::Others
