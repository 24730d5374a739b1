#pragma once
// LightingChanger: on the plane, follows which lighting-change areas the plane is inside and fades
// the scene's ambient colour and the sun's intensity to the governing area's values over half a
// second, or back to the scene's own values once it has left them all. An area made of several
// colliders is left with its last collider.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Others/Others/LightingChangeArea.h"
#include "Game/Others/Others/OverlapAreaList.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Math/Color.h"

namespace Engine {
class Light;
}

namespace Game::Objects::Others {

class LightingChanger final : public Engine::Clonable<LightingChanger, Core::GameBehaviour>,
                              public Core::IEventSubscriberDeclarator {
public:
    using LightingChangeArea = Game::Others::Others::LightingChangeArea;

    Engine::Ref<Utils::Others::ColliderListener> colliderListener;
    /// The scene's own values, taken when the changer is created.
    float originalDirectionalLightIntensity = 0.0f;
    Engine::Color originalEnvironmentLightingAmbientColor;
    Engine::Ref<LightingChangeArea> currentLightingChangeArea;

    /// Replaces a running change by one towards these values.
    void ChangeLights(Engine::Color environmentLightingAmbientColor, float directionalLightIntensity,
                      float seconds);
    /// The scene's first directional light, or null.
    static Engine::Light* GetDirectionalLight();
    /// Re-evaluates the governing area.
    void UpdateLights();
    void OnCurrentLightingChangeAreasListChanged() { UpdateLights(); }
    const Game::Others::Others::OverlapAreaList<LightingChangeArea>& currentLightingChangeAreasList() const {
        return _areas;
    }

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void OnEntered(Utils::Others::ColliderListener* listener, Engine::Collider* other);
    void OnExited(Utils::Others::ColliderListener* listener, Engine::Collider* other);
    Engine::Routine ChangeLightsRoutine(Engine::Color ambient, float intensity, float seconds);

    Game::Others::Others::OverlapAreaList<LightingChangeArea> _areas;
    Engine::Coroutine _change;
};

}  // namespace Game::Objects::Others
