/*
 * Switches a plane's panel between lit and dark as its trigger enters and leaves light areas. Each
 * entry or exit updates the area list, then compares the state the panel should have with the one
 * IsOn() reports, and toggles only on a difference. A toggle fades the emission colour and changes
 * the plane's speed. No separate flag holds the state: it is read back from the running fade and
 * the material's colour, so code that writes that colour also affects the boost logic.
 */
#include "Game/Objects/Others/SolarPanel.h"

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Objects::Others {

using Engine::Color;
using Mode = Features::PlaneFlight::PlaneVehicle::PhysicsMode;

namespace {

Engine::Rigidbody* MainBody(Features::PlaneFlight::PlaneVehicle* plane) {
    auto* model = plane != nullptr ? plane->GetPlaneModel() : nullptr;
    return model != nullptr ? model->mainRigidbody.get() : nullptr;
}

}  // namespace

void SolarPanel::Inject(Engine::Resolver& resolver) {
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
}

void SolarPanel::Awake() {
    if (Engine::Material* m = PanelMaterial()) {
        m->EnableKeyword("_EMISSION");
        // IsOn() judges by this colour, so the panel has to start from the off colour to count as
        // off.
        m->SetColor("_EmissionColor", offEmissionColor);
    }
    // A plane that is already set is kept; the search through the parents is only the fallback.
    if (!plane) plane = gameObject()->GetComponentInParent<Features::PlaneFlight::PlaneVehicle>(true);
}

Engine::Material* SolarPanel::PanelMaterial() {
    Engine::MeshRenderer* r = meshRenderer.get();
    return r != nullptr ? r->material() : nullptr;
}

void SolarPanel::SubscribeToEvents() {
    if (auto* l = colliderListener.get()) {
        l->triggerEnterEvent.Subscribe(this, &SolarPanel::OnEntered);
        l->triggerExitEvent.Subscribe(this, &SolarPanel::OnExited);
    }
}

void SolarPanel::UnsubscribeFromEvents() {
    if (auto* l = colliderListener.get()) {
        l->triggerEnterEvent.Unsubscribe(this, &SolarPanel::OnEntered);
        l->triggerExitEvent.Unsubscribe(this, &SolarPanel::OnExited);
    }
}

void SolarPanel::OnCloned(const Engine::CloneMap& map) {
    map.Remap(meshRenderer);
    map.Remap(colliderListener);
    map.Remap(plane);
    for (auto& p : onParticleSystems) map.Remap(p);
}

void SolarPanel::OnEntered(Utils::Others::ColliderListener*, Engine::Collider* other) {
    // The collider may sit below the object that carries the LightArea, hence the search upwards.
    // Colliders that belong to no light area are ignored.
    auto* area = other != nullptr ? other->GetComponentInParent<LightArea>(true) : nullptr;
    if (area == nullptr) return;
    _areas.Enter(area);
    OnCurrentLightAreasListChanged();
}

void SolarPanel::OnExited(Utils::Others::ColliderListener*, Engine::Collider* other) {
    auto* area = other != nullptr ? other->GetComponentInParent<LightArea>(true) : nullptr;
    if (area == nullptr) return;
    _areas.Exit(area);
    OnCurrentLightAreasListChanged();
}

bool SolarPanel::PlanePhysicsModeCanHavePanelEnabled() const {
    auto* p = plane.get();
    return p != nullptr && (p->physicsMode == Mode::Launched || p->physicsMode == Mode::Flying);
}

bool SolarPanel::IsOn() const {
    // A panel counts as on from the start of its fade, so entering a second light area within that
    // half second does not boost the plane again.
    if (_fadeOn.IsActive()) return true;
    Engine::MeshRenderer* r = meshRenderer.get();
    if (r == nullptr || !r->sharedMaterial()) return false;
    Color c = r->sharedMaterial()->GetColor("_EmissionColor");
    Color d = c - onEmissionColor;
    // Squared distance over all four channels, so colours less than about 0.00001 apart count as
    // equal. A difference of 0.001 in one channel gives 0.000001, which is already too much, so a
    // panel part way through fading out reads as off.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

void SolarPanel::OnCurrentLightAreasListChanged() {
    LightArea* governing = _areas.Governing();
    // Being in no area counts as lit, so leaving a dark area can switch the panel on just as
    // entering a Light one can.
    bool lit = governing == nullptr || governing->type == LightArea::Type::Light;
    bool shouldBeOn = PlanePhysicsModeCanHavePanelEnabled() && lit;
    bool on = IsOn();
    // TogglePanelOn() changes the speed on each call, so it may run only when the state really
    // changes. Moving from one Light area into another leaves the single boost in place.
    if (shouldBeOn && !on)
        TogglePanelOn(true);
    else if (!shouldBeOn && on)
        TogglePanelOn(false);
}

void SolarPanel::TogglePanelOn(bool on) {
    Engine::Material* m = PanelMaterial();
    Engine::Tweening::Tween& running = on ? _fadeOn : _fadeOff;
    if (running.IsActive()) running.Kill();
    Engine::Tweening::Tween& other = on ? _fadeOff : _fadeOn;
    // Both fades write the same colour, so the opposite one has to end before the new one starts.
    // Killing _fadeOn also stops IsOn() from reporting on because of it.
    if (other.IsActive()) other.Kill();
    if (m != nullptr) {
        Engine::Ref<Engine::MeshRenderer> renderer = meshRenderer;
        // The callbacks hold their own reference to the renderer and check it at each use, so a
        // renderer that is gone is skipped. The fade starts from the colour read at that time, so
        // an interrupted one turns back without a jump.
        running = Engine::Tweening::Tweens::To(
                      [renderer] {
                          auto* r = renderer.get();
                          return r != nullptr && r->sharedMaterial()
                                     ? r->sharedMaterial()->GetColor("_EmissionColor")
                                     : Color::black();
                      },
                      [renderer](Color c) {
                          if (auto* r = renderer.get(); r != nullptr && r->sharedMaterial())
                              r->sharedMaterial()->SetColor("_EmissionColor", c);
                      },
                      on ? onEmissionColor : offEmissionColor, 0.5f)
                      .SetLink(gameObject());
    }
    // A velocity change does not depend on the body's mass. The two kicks cancel only if the nose
    // points the same way both times: on while heading north and off while heading east leaves 10
    // m/s north and 10 m/s west.
    if (Engine::Rigidbody* body = MainBody(plane.get()))
        body->AddForce(body->transform()->forward() * (on ? SPEED_BOOST : -SPEED_BOOST),
                       Engine::ForceMode::VelocityChange);
    if (!on) return;
    for (const auto& ps : onParticleSystems)
        if (ps) ps->Play();
    if (auto* audio = audioManager.get()) audio->PlaySound("Cast1", transform(), 1.5f, false, 1.0f);
}

}  // namespace Game::Objects::Others
