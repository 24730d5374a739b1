/*
 * Builds four template objects in code: three particle systems and a world-space sign. The
 * particle builders share OneShot, which sets up a system that emits only from its burst list,
 * then add their own speeds, sizes and bursts. RegisterAll ties each builder to a name in the
 * engine's template registry, and the builder gives its root that same name.
 */
#include "Game/Content/Pickups/CelebrationTemplates.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Pickups {

using Engine::Color;
using Engine::GameObject;

namespace {

// World space leaves thrown particles where they are when the emitter moves on. With the rate at
// zero, nothing comes out except the bursts a builder adds.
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
    // White keeps each bit's own start colour while the alpha falls from 1 to 0 over its life, so
    // bits fade out instead of popping off.
    ps->colorOverLifetime().color = Engine::Gradient::Between(Color::white(), Color(1.0f, 1.0f, 1.0f, 0.0f));
    return go;
}

// No burst is added and playOnAwake is off, so a fresh copy emits nothing by itself. The longest
// lifetime equals the duration, 1 s: particles thrown at the start are gone when the burst's time
// is up.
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

GameObject* BuildFinishLineBurst() {
    GameObject* go = GameObject::Create(CelebrationTemplates::kFinishLineBurst);
    // Gold and white sparks thrown forward and up around the plane as it breaks the line.
    Engine::ParticleSystem* ps = OneShot(go, CelebrationTemplates::kFinishLineBurstSeconds);
    auto& m = ps->main();
    m.startLifetime = Engine::RandomRange(1.0f, 2.0f);
    m.startSpeed = Engine::RandomRange(12.0f, 24.0f);
    m.startSize = Engine::RandomRange(0.9f, 1.8f);
    m.startColor = Engine::RandomColor(Color(1.0f, 0.78f, 0.15f), Color(1.0f, 1.0f, 0.85f));
    m.gravityModifier = 0.25f;
    ps->emission().bursts.push_back({0.0f, 120, 1, 0.01f});
    // The second wave has to start inside the 0.5 s duration. Thrown at 0.35 s and living up to 2
    // s, its last sparks go out by about 2.35 s.
    ps->emission().bursts.push_back({0.35f, 60, 1, 0.01f});
    ps->shape().radius = 3.0f;
    ps->colorOverLifetime().enabled = true;
    ps->colorOverLifetime().color = Engine::Gradient::Between(Color::white(), Color(1.0f, 1.0f, 1.0f, 0.0f));
    return go;
}

GameObject* BuildNewRecordLabel() {
    GameObject* root = GameObject::Create(CelebrationTemplates::kNewRecordLabel);
    // The canvas works in pixels; 0.012 m a pixel makes the one-line sign about 9 m wide across
    // the 8 m pole, three quarters of the screen's width as the camera frames the pole.
    GameObject* canvasObject = GameObject::Create("Canvas", root->transform());
    auto* rect = canvasObject->AddComponent<Engine::UI::RectTransform>();
    rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 170});
    // The pixel-to-metre scale sits on the canvas, not on the root, so the root stays at 1 and can
    // be animated freely. The 900 by 170 rect comes out at 10.8 by 2.04 m.
    canvasObject->transform()->SetLocalScale(Engine::Vector3::one() * 0.012f);
    canvasObject->AddComponent<Engine::UI::Canvas>()->renderMode = Engine::UI::RenderMode::WorldSpace;
    GameObject* textObject = GameObject::Create("Text", canvasObject->transform());
    // Anchors on the parent's corners with no extra size make the text fill the canvas rect.
    textObject->AddComponent<Engine::UI::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = textObject->AddComponent<Engine::UI::Text>();
    text->SetText("NEW RECORD!");
    text->SetFontSize(110.0f);
    text->SetColor(Color(1.0f, 0.82f, 0.2f));
    // Dark edges keep the gold readable over the sky and over the grass.
    text->outlineWidth = 5.0f;
    text->outlineColor = Color(0.35f, 0.18f, 0.02f, 1.0f);
    text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    text->raycastTarget = false;
    return root;
}

}  // namespace

void CelebrationTemplates::RegisterAll() {
    Engine::Templates::Register(kNewRecordConfetti, BuildConfetti);
    Engine::Templates::Register(kCurrencyBurst, BuildCurrencyBurst);
    Engine::Templates::Register(kFinishLineBurst, BuildFinishLineBurst);
    Engine::Templates::Register(kNewRecordLabel, BuildNewRecordLabel);
}

}  // namespace Game::Content::Pickups
