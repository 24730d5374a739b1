// The level optimiser's blob shadows: with decal shadows on, the sun shines straight down without
// real-time shadows and each plane gets a blob shadow under every one of its shadow origins.

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/OGOptimization/DecalShadow.h"
#include "Game/OGOptimization/DecalShadowManager.h"
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "Game/Signals/PlaneCreatedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Primitives.h"

namespace Game::OGOptimization {

namespace {

/// A soft round blob, darkest in the middle; shared by every shadow.
std::shared_ptr<Engine::Material> BlobMaterial() {
    static std::weak_ptr<Engine::Material> shared;
    if (auto m = shared.lock()) return m;
    auto texture = std::make_shared<Engine::Texture2D>(64, 64);
    texture->name = "BlobShadow";
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            float dx = (static_cast<float>(x) - 31.5f) / 31.5f, dy = (static_cast<float>(y) - 31.5f) / 31.5f;
            float r = Engine::Mathf::Sqrt(dx * dx + dy * dy);
            float a = Engine::Mathf::Clamp01(1.0f - r);
            texture->SetPixel(x, y, Engine::Color(0.0f, 0.0f, 0.0f, a * a * (3.0f - 2.0f * a)));
        }
    }
    texture->Apply();
    auto material =
        Engine::Material::Create(Engine::Color::black(), Engine::ShadingModel::Unlit, "BlobShadow");
    material->mainTexture = texture;
    material->SetRenderingMode(Engine::RenderingMode::Transparent);
    shared = material;
    return material;
}

}  // namespace

bool SabanaLevelOptimizer::AreDecalShadowsEnabled() {
    return Core::Config::ABConfigsHandler::oGDecalShadowConfig.enabled || IsOptimizationEnabled();
}

void SabanaLevelOptimizer::EnableDecalShadows() {
    if (_decalShadows) return;
    _decalShadows = true;
    if (Engine::Light* sun = directionalLight.get()) {
        sun->transform()->SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        DecalShadowManager::Direction = sun->transform()->forward();
        sun->shadows = Engine::LightShadows::None;
    }
    Halvorn::SignalHub::SignalHub::Get<Signals::PlaneCreatedSignal>().AddListener(
        this, &SabanaLevelOptimizer::OnPlaneCreated);
    for (Features::PlaneFlight::PlaneVehicle* plane :
         Engine::GameObject::FindObjectsOfType<Features::PlaneFlight::PlaneVehicle>())
        OnPlaneCreated(plane);
}

void SabanaLevelOptimizer::DisableDecalShadows() {
    if (!_decalShadows) return;
    _decalShadows = false;
    DecalShadowManager::Direction = {0.0f, -1.0f, 0.0f};
    Halvorn::SignalHub::SignalHub::Get<Signals::PlaneCreatedSignal>().RemoveListener(
        this, &SabanaLevelOptimizer::OnPlaneCreated);
}

void SabanaLevelOptimizer::OnPlaneCreated(Features::PlaneFlight::PlaneVehicle* plane) {
    if (plane == nullptr) return;
    for (const auto& ref : plane->decalShadowOrigins) {
        Engine::Transform* origin = ref.get();
        if (origin == nullptr || !origin->gameObject()->activeInHierarchy()) continue;
        float s = origin->localScale().x;
        Engine::GameObject* blob = Engine::Primitives::CreateWithMesh(
            "BlobShadow", Engine::MeshFactory::Plane(1.0f, 1.0f, 1), BlobMaterial(), transform());
        blob->transform()->SetLocalScale(Engine::Vector3::one() * (5.0f * s));
        if (auto* r = blob->GetComponent<Engine::MeshRenderer>()) {
            r->shadowCastingMode = Engine::ShadowCastingMode::Off;
            r->receiveShadows = false;
        }
        auto* shadow = blob->AddComponent<DecalShadow>();
        shadow->Init(origin, Engine::Vector3::zero());
        shadow->intensity = 0.4f;
        Engine::Vector3 up = Engine::Vector3::up();
        shadow->localOffsets = {
            up, up + Engine::Vector3::forward() * (s * 0.5f), up + Engine::Vector3::left() * (s * 0.5f),
            up + Engine::Vector3::right() * (s * 0.5f), up + Engine::Vector3::back() * (s * 0.5f)};
    }
}

}  // namespace Game::OGOptimization
