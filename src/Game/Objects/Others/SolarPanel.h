#pragma once
// SolarPanel: a panel on some planes that glows and speeds the plane up while it flies in light.
// It follows the light areas its trigger is inside; the governing one (highest priority, the later
// among equals) decides: no area or a Light area while launched or flying switches it on (+10 m/s
// along the nose), anything else off (-10 m/s along the nose of that moment). Only entries and
// exits re-evaluate it; a mode change alone does not.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Others/Others/LightArea.h"
#include "Game/Others/Others/OverlapAreaList.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Color.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/Tweening/Tween.h"

namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Objects::Others {

class SolarPanel final : public Engine::Clonable<SolarPanel, Core::GameBehaviour>,
                         public Core::IEventSubscriberDeclarator,
                         public Engine::IInjectable {
public:
    using LightArea = Game::Others::Others::LightArea;
    static constexpr float SPEED_BOOST = 10.0f;

    Engine::Ref<Halvorn::AudioFramework::AudioManager> audioManager;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    Engine::Ref<Utils::Others::ColliderListener> colliderListener;
    Engine::Color offEmissionColor = Engine::Color::black();
    Engine::Color onEmissionColor{0.3f, 0.7f, 1.0f};
    std::vector<Engine::Ref<Engine::ParticleSystem>> onParticleSystems;
    Engine::Ref<Features::PlaneFlight::PlaneVehicle> plane;

    void TogglePanelOn(bool on);
    /// Launched or Flying.
    bool PlanePhysicsModeCanHavePanelEnabled() const;
    void OnCurrentLightAreasListChanged();
    /// On, or fading to on.
    bool IsOn() const;

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void OnEntered(Utils::Others::ColliderListener* listener, Engine::Collider* other);
    void OnExited(Utils::Others::ColliderListener* listener, Engine::Collider* other);
    Engine::Material* PanelMaterial();

    Game::Others::Others::OverlapAreaList<LightArea> _areas;
    Engine::Tweening::Tween _fadeOn;
    Engine::Tweening::Tween _fadeOff;
};

}  // namespace Game::Objects::Others
