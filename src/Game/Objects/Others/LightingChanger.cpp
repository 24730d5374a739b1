/*
 * Turns trigger contacts into lighting changes. Enter and exit events from the collider listener
 * update a list of overlapped areas, UpdateLights asks that list which area governs, and
 * ChangeLights runs one coroutine towards the result. Awake has to run before the first change,
 * because it stores the values restored when no area governs. The fade writes to shared state, the
 * global ambient colour and the first directional light.
 */
#include "Game/Objects/Others/LightingChanger.h"

#include "engine/Core/Time.h"
#include "engine/Physics/Collider.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Objects::Others {

using Engine::Color;
using Engine::RenderSettings;

void LightingChanger::Awake() {
    // Without a directional light the stored intensity keeps its default of 0.
    if (Engine::Light* sun = GetDirectionalLight()) originalDirectionalLightIntensity = sun->intensity;
    originalEnvironmentLightingAmbientColor = RenderSettings::ambientLight;
}

Engine::Light* LightingChanger::GetDirectionalLight() {
    return Engine::Light::FirstDirectional();
}

void LightingChanger::SubscribeToEvents() {
    if (auto* l = colliderListener.get()) {
        l->triggerEnterEvent.Subscribe(this, &LightingChanger::OnEntered);
        l->triggerExitEvent.Subscribe(this, &LightingChanger::OnExited);
    }
}

void LightingChanger::UnsubscribeFromEvents() {
    if (auto* l = colliderListener.get()) {
        l->triggerEnterEvent.Unsubscribe(this, &LightingChanger::OnEntered);
        l->triggerExitEvent.Unsubscribe(this, &LightingChanger::OnExited);
    }
}

void LightingChanger::OnCloned(const Engine::CloneMap& map) {
    map.Remap(colliderListener);
    map.Remap(currentLightingChangeArea);
}

void LightingChanger::OnEntered(Utils::Others::ColliderListener*, Engine::Collider* other) {
    // The area component may sit above the collider that was touched, so several colliders can
    // lead to the same area. Colliders without one are ignored.
    auto* area = other != nullptr ? other->GetComponentInParent<LightingChangeArea>(true) : nullptr;
    if (area == nullptr) return;
    _areas.Enter(area);
    UpdateLights();
}

void LightingChanger::OnExited(Utils::Others::ColliderListener*, Engine::Collider* other) {
    auto* area = other != nullptr ? other->GetComponentInParent<LightingChangeArea>(true) : nullptr;
    if (area == nullptr) return;
    _areas.Exit(area);
    UpdateLights();
}

void LightingChanger::UpdateLights() {
    LightingChangeArea* governing = _areas.Governing();
    if (governing == nullptr) {
        currentLightingChangeArea.reset();
        ChangeLights(originalEnvironmentLightingAmbientColor, originalDirectionalLightIntensity, 0.5f);
        return;
    }
    // Entering a second area that does not become the governing one must not restart the fade, so
    // an unchanged result ends here.
    if (governing == currentLightingChangeArea.get()) return;
    currentLightingChangeArea = governing;
    ChangeLights(governing->environmentLightingAmbientColor, governing->directionalLightIntensity, 0.5f);
}

void LightingChanger::ChangeLights(Color ambient, float intensity, float seconds) {
    // Two running changes would both write the scene's lighting each frame, so the old one stops
    // first. On an inactive changer nothing new starts.
    StopRoutine(_change);
    _change = isActiveAndEnabled() ? StartRoutine(ChangeLightsRoutine(ambient, intensity, seconds))
                                   : Engine::Coroutine{};
}

Engine::Routine LightingChanger::ChangeLightsRoutine(Color ambient, float intensity, float seconds) {
    // Working values that tweens move; the routine writes them to the scene each frame, so a
    // stopped change leaves the scene where it was.
    auto workAmbient = std::make_shared<Color>(RenderSettings::ambientLight);
    // Starts from the present ambient colour, so a change that interrupts another continues from
    // the half-faded value without a jump. The shared pointer keeps the working value alive for
    // the tween even after this routine is stopped.
    Engine::Tweening::Tweens::To([workAmbient] { return *workAmbient; },
                                 [workAmbient](Color c) { *workAmbient = c; }, ambient, seconds);
    Engine::Light* sun = GetDirectionalLight();
    // The light may be destroyed while the routine waits between frames, so it is looked up
    // through the reference before each write.
    Engine::Ref<Engine::Light> sunRef(sun);
    auto workIntensity = std::make_shared<float>(sun != nullptr ? sun->intensity : 0.0f);
    if (sun != nullptr)
        Engine::Tweening::Tweens::To([workIntensity] { return *workIntensity; },
                                     [workIntensity](float v) { *workIntensity = v; }, intensity, seconds);
    float start = Engine::Time::time();
    while (Engine::Time::time() - start < seconds) {
        RenderSettings::ambientLight = *workAmbient;
        if (Engine::Light* l = sunRef.get()) l->intensity = *workIntensity;
        co_await Engine::NextFrame{};
    }
    // The change ends on its values, not a frame short of them.
    RenderSettings::ambientLight = ambient;
    if (Engine::Light* l = sunRef.get(); l != nullptr) l->intensity = intensity;
    _change = {};
}

}  // namespace Game::Objects::Others
