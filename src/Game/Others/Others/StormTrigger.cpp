/*
 * Listens for colliders entering the volume and, on the first that belongs to a plane part, starts
 * a set of independent one-second tweens towards the storm values. The tweens write straight into
 * the global render settings, the sun and the shared materials, so everything that uses those
 * changes too. A flag set before the first tween keeps later entries from starting them again.
 * Particle start colours are the exception: they switch at once.
 */
#include "Game/Others/Others/StormTrigger.h"

#include <set>

#include "Game/Markers/PlanePartColliderMarker.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Others::Others {

using Engine::Color;
using Engine::RenderSettings;
using Engine::Tweening::Tweens;

namespace {

constexpr float kFadeSeconds = 1.0f;

void FadeColour(Color& target, Color to) {
    // The tween keeps this raw pointer for the whole fade, so the target has to outlive it; the
    // static render settings do.
    Color* at = &target;
    Tweens::To([at] { return *at; }, [at](Color c) { *at = c; }, to, kFadeSeconds);
}

void FadeMaterial(const std::shared_ptr<Engine::Material>& material, Color to) {
    if (!material) return;
    // Held weakly, the tween does not keep the material alive, and once the material is gone the
    // remaining writes do nothing.
    std::weak_ptr<Engine::Material> weak = material;
    Color from = material->color;
    Tweens::To([from] { return from; },
               [weak](Color c) {
                   if (auto m = weak.lock()) m->color = c;
               },
               to, kFadeSeconds);
}

}  // namespace

void StormTrigger::SubscribeToEvents() {
    if (auto* l = colliderListener.get()) l->triggerEnterEvent.Subscribe(this, &StormTrigger::OnEntered);
}

void StormTrigger::UnsubscribeFromEvents() {
    if (auto* l = colliderListener.get()) l->triggerEnterEvent.Unsubscribe(this, &StormTrigger::OnEntered);
}

void StormTrigger::OnCloned(const Engine::CloneMap& map) {
    map.Remap(colliderListener);
    map.Remap(skyboxMeshRenderer);
    map.Remap(cloudParticleSystemsParent);
    map.Remap(directionalLight);
}

void StormTrigger::OnEntered(Utils::Others::ColliderListener*, Engine::Collider* other) {
    if (other == nullptr || other->GetComponentInParent<Markers::PlanePartColliderMarker>(true) == nullptr)
        return;
    OnPlaneEnteredTrigger();
}

void StormTrigger::OnPlaneEnteredTrigger() {
    // A plane has several parts that can enter one after another; only the first gets past this
    // check.
    if (fadedToStormWeather) return;
    fadedToStormWeather = true;
    // The sky dome: its colours, and its mesh's material when the scene draws one.
    FadeColour(RenderSettings::skyTopColor, stormSkyboxMaterialColor);
    // The horizon takes the midpoint of the two storm colours: with the default reds 0.32 and 0.4
    // it ends at 0.36.
    FadeColour(RenderSettings::skyHorizonColor, Color::Lerp(stormSkyboxMaterialColor, stormFogColor, 0.5f));
    FadeColour(RenderSettings::skyBottomColor, stormFogColor);
    if (Engine::Renderer* sky = skyboxMeshRenderer.get())
        FadeMaterial(sky->sharedMaterial(), stormSkyboxMaterialColor);
    Engine::Light* sun = directionalLight ? directionalLight.get() : Engine::Light::FirstDirectional();
    if (sun != nullptr) {
        // The light can be destroyed during the fade, so the tween checks this reference on each
        // access instead of using the raw pointer.
        Engine::Ref<Engine::Light> ref(sun);
        Tweens::To([ref] { return ref ? ref->color : Color::white(); },
                   [ref](Color c) {
                       if (Engine::Light* l = ref.get()) l->color = c;
                   },
                   stormDirectionalLightColor, kFadeSeconds);
    }
    FadeColour(RenderSettings::ambientLight, stormAmbientLight);
    FadeColour(RenderSettings::fogColor, stormFogColor);
    float* start = &RenderSettings::fogStartDistance;
    Tweens::To([start] { return *start; }, [start](float v) { *start = v; }, stormFogStartDistance,
               kFadeSeconds);
    // The clouds: each distinct material once (clouds share theirs).
    if (Engine::Transform* parent = cloudParticleSystemsParent.get()) {
        std::set<Engine::Material*> seen;
        for (int i = 0; i < parent->childCount(); ++i) {
            Engine::GameObject* cloud = parent->GetChild(i)->gameObject();
            for (auto* r : cloud->GetComponentsInChildren<Engine::Renderer>(true)) {
                const auto& m = r->sharedMaterial();
                // A material shared by several renderers would otherwise get one tween per
                // renderer, all writing the same colour.
                if (m && seen.insert(m.get()).second) FadeMaterial(m, cloudsParticleSystemStormColor);
            }
            for (auto* ps : cloud->GetComponents<Engine::ParticleSystem>())
                ps->main().startColor = cloudsParticleSystemStormColor;
        }
    }
}

}  // namespace Game::Others::Others
