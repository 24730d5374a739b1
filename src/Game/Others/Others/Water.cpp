/*
 * Answers plane parts entering the trigger with a counted splash, an optional particle effect and
 * an optional sound, all placed at one computed point. Separately, it lowers the surface
 * material's reflection settings once in Start, by a level read from the A/B configuration. The
 * two paths share only the water object, which is the reference position for the first and the
 * owner of the material for the second.
 */
#include "Game/Others/Others/Water.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Markers/PlanePartColliderMarker.h"
#include "Game/Utils/Others/Constants.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Di/Resolver.h"
#include "engine/Physics/Collider.h"
#include "engine/Rendering/Renderer.h"

namespace Game::Others::Others {

using Core::Config::ABConfigsHandler;

void Water::Inject(Engine::Resolver& resolver) {
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
}

void Water::SubscribeToEvents() {
    if (auto* l = triggerListener.get()) l->triggerEnterEvent.Subscribe(this, &Water::OnTriggerEntered);
}

void Water::UnsubscribeFromEvents() {
    if (auto* l = triggerListener.get()) l->triggerEnterEvent.Unsubscribe(this, &Water::OnTriggerEntered);
}

void Water::OnCloned(const Engine::CloneMap& map) {
    map.Remap(triggerListener);
    map.Remap(waterObject);
}

void Water::Start() {
    ApplyWaterOptimisation();
}

void Water::OnTriggerEntered(Utils::Others::ColliderListener*, Engine::Collider* other) {
    if (other == nullptr || other->GetComponentInParent<Markers::PlanePartColliderMarker>(true) == nullptr)
        return;
    // The splash goes where the part is nearest the water object's own position.
    Engine::Collider* first = other->gameObject()->GetComponent<Engine::Collider>();
    // The point is measured on the collider looked up on the object, which need not be the one
    // that entered; that one is only the fallback.
    if (first == nullptr) first = other;
    Engine::Vector3 centre = waterObject ? waterObject->transform()->position() : transform()->position();
    // This uses the collider's bounds, not its exact shape, so the splash can sit slightly off the
    // visible part.
    Engine::Vector3 point = first->bounds().ClosestPoint(centre);
    // Counted before the effect and the sound, so an entry counts even when neither is set up.
    ++_splashCount;
    if (splashEffectTemplate) InstantiateParticleSystemAndDestroyAfterDone(splashEffectTemplate, point);
    if (auto* audio = audioManager.get()) {
        namespace A = Utils::Others::Constants::Audio;
        auto clip = A::SPLASH_VARIANTS[static_cast<size_t>(Engine::Random::Range(0, 2))];
        // The offset goes equally far above and below the base pitch, so repeated splashes do not
        // all sound alike.
        float pitch = A::SPLASH_PITCH +
                      Engine::Random::Range(-A::SPLASH_PITCH_RANDOM_RADIUS, A::SPLASH_PITCH_RANDOM_RADIUS);
        audio->PlaySound(clip, point, pitch, false, 1.0f);
    }
}

void Water::ApplyWaterOptimisation() {
    Engine::GameObject* surface = waterObject.get();
    auto* renderer = surface != nullptr ? surface->GetComponent<Engine::Renderer>() : nullptr;
    Engine::Material* material = renderer != nullptr ? renderer->material() : nullptr;
    // A missing object, renderer or material ends up here as null, and the water simply keeps its
    // look.
    if (material == nullptr) return;
    int level = ABConfigsHandler::oGOptimizationConfig.index_water_opti;
    // The levels add up: level 2 applies the first two blocks, level 3 or more applies all three,
    // and 0 or less changes nothing. The level is read only at start, so a later change does not
    // reach this water.
    if (level >= 1) {
        material->SetFloat("_SpecularReflectionsOn", 0.0f);
        material->SetFloat("_EnvironmentReflectionsOn", 0.0f);
        material->EnableKeyword("_SPECULARHIGHLIGHTS_OFF");
    }
    if (level >= 2) {
        material->EnableKeyword("_ENVIRONMENTREFLECTIONS_OFF");
        material->SetFloat("_PlanarReflectionsEnabled", 0.0f);
    }
    if (level >= 3) {
        // The planar reflection texture goes with its strength: nothing samples it at 0.
        material->SetFloat("_PlanarReflection", 0.0f);
        material->SetFloat("_ReflectionStrength", 0.0f);
    }
}

}  // namespace Game::Others::Others
