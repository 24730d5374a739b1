#include "Game/Content/Pickups/CelebrationTemplates.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Rendering/ParticleSystem.h"

namespace Game::Content::Pickups {

using Engine::Color;
using Engine::GameObject;

namespace {

Engine::ParticleSystem* OneShot(GameObject* go, float duration) {
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    auto& m = ps->main();
    m.looping = false;
    m.duration = duration;
    m.simulationSpace = Engine::ParticleSimulationSpace::World;
    ps->emission().rateOverTime = 0.0f;
    ps->shape().shapeType = Engine::ParticleShapeType::Sphere;
    return ps;
}

GameObject* BuildConfetti() {
    GameObject* go = GameObject::Create(CelebrationTemplates::kNewRecordConfetti);
    // Paper bits thrown up over the pole, drifting down in the party colours.
    Engine::ParticleSystem* ps = OneShot(go, 2.5f);
    auto& m = ps->main();
    m.startLifetime = Engine::RandomRange(1.6f, 2.6f);
    m.startSpeed = Engine::RandomRange(9.0f, 16.0f);
    m.startSize = Engine::RandomRange(0.35f, 0.7f);
    m.startRotation = Engine::RandomRange(0.0f, 360.0f);
    m.startColor = Engine::RandomColor(Color(1.0f, 0.25f, 0.35f), Color(0.25f, 0.7f, 1.0f));
    m.gravityModifier = 0.12f;
    ps->emission().bursts.push_back({0.0f, 90, 1, 0.01f});
    ps->shape().radius = 1.5f;
    ps->colorOverLifetime().enabled = true;
    ps->colorOverLifetime().color = Engine::Gradient::Between(Color::white(), Color(1.0f, 1.0f, 1.0f, 0.0f));
    return go;
}

GameObject* BuildCurrencyBurst() {
    GameObject* go = GameObject::Create(CelebrationTemplates::kCurrencyBurst);
    Engine::ParticleSystem* ps = OneShot(go, CelebrationTemplates::kCurrencyBurstSeconds);
    ps->playOnAwake = false;
    auto& m = ps->main();
    m.startLifetime = Engine::RandomRange(0.6f, CelebrationTemplates::kCurrencyBurstSeconds);
    m.startSpeed = Engine::RandomRange(2.0f, 5.0f);
    m.startSize = Engine::RandomRange(0.25f, 0.4f);
    ps->shape().radius = 0.4f;
    return go;
}

}  // namespace

void CelebrationTemplates::RegisterAll() {
    Engine::Templates::Register(kNewRecordConfetti, BuildConfetti);
    Engine::Templates::Register(kCurrencyBurst, BuildCurrencyBurst);
}

}  // namespace Game::Content::Pickups
