// The level optimiser's blob shadows: with decal shadows on, the sun shines straight down without
// real-time shadows, the ramp and the building take their materials for it, each plane gets a
// blob shadow under every one of its shadow origins, every new coin one of its own, and the
// planted flag pole a still decal.

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Managers/Currency/ICurrencyManager.h"
#include "Game/OGOptimization/DecalShadow.h"
#include "Game/OGOptimization/DecalShadowManager.h"
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "Game/OGOptimization/TerrainStaticDecalShadows.h"
#include "Game/Objects/CurrencyObject.h"
#include "Game/Objects/Others/FlagPole.h"
#include "Game/Signals/FlagPoleCreatedSignal.h"
#include "Game/Signals/PlaneCreatedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Primitives.h"

namespace Game::OGOptimization {

// The static holds only a weak reference, so the material lives as long as a renderer or caller
// keeps it. While one does, each call returns the same material; once the last lets go, the next
// call paints the texture again.
std::shared_ptr<Engine::Material> SabanaLevelOptimizer::BlobMaterial() {
    static std::weak_ptr<Engine::Material> shared;
    if (auto m = shared.lock()) return m;
    auto texture = std::make_shared<Engine::Texture2D>(64, 64);
    texture->name = "BlobShadow";
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Texel centres are mapped to -1..1 around the middle of the 64-texel grid: x = 0
            // gives -1 and x = 63 gives 1.
            float dx = (static_cast<float>(x) - 31.5f) / 31.5f, dy = (static_cast<float>(y) - 31.5f) / 31.5f;
            float r = Engine::Mathf::Sqrt(dx * dx + dy * dy);
            float a = Engine::Mathf::Clamp01(1.0f - r);
            // A smoothstep over the distance from the centre: r = 0.25 gives a = 0.75 and an
            // opacity of about 0.84, r = 0.5 gives 0.5. From r = 1 outwards, corners included, it
            // is 0, so the square plane shows no edge.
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

namespace {

/// A blob shadow of the given uniform scale under parent (it follows what it is given to track).
DecalShadow* MakeBlob(Engine::Transform* parent, float scale) {
    Engine::GameObject* blob =
        Engine::Primitives::CreateWithMesh("BlobShadow", Engine::MeshFactory::Plane(1.0f, 1.0f, 1),
                                           SabanaLevelOptimizer::BlobMaterial(), parent);
    blob->transform()->SetLocalScale(Engine::Vector3::one() * scale);
    if (auto* r = blob->GetComponent<Engine::MeshRenderer>()) {
        // The blob stands in for a shadow, so it must neither cast a real one nor be darkened by
        // one.
        r->shadowCastingMode = Engine::ShadowCastingMode::Off;
        r->receiveShadows = false;
    }
    // The component comes back without a target; the caller still has to call Init and set
    // intensity and localOffsets.
    return blob->AddComponent<DecalShadow>();
}

}  // namespace

bool SabanaLevelOptimizer::AreDecalShadowsEnabled() {
    return Core::Config::ABConfigsHandler::oGDecalShadowConfig.enabled || IsOptimizationEnabled();
}

void SabanaLevelOptimizer::EnableDecalShadows() {
    // A second call would add the listeners again and put a second set of blobs under every plane.
    if (_decalShadows) return;
    _decalShadows = true;
    if (Engine::Light* sun = directionalLight.get()) {
        sun->transform()->SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        // Read back after the rotation, so the decals share the sun's new direction: forward
        // pitched by 90 degrees points straight down. Without a sun the direction keeps its
        // earlier value.
        DecalShadowManager::Direction = sun->transform()->forward();
        sun->shadows = Engine::LightShadows::None;
    }
    if (Engine::MeshRenderer* r = ramp.get(); r != nullptr && replaceRampMaterial)
        r->SetSharedMaterial(replaceRampMaterial);
    if (Engine::MeshRenderer* r = building.get(); r != nullptr && replaceBuildingMaterial)
        r->SetSharedMaterial(replaceBuildingMaterial);
    Halvorn::SignalHub::SignalHub::Get<Signals::PlaneCreatedSignal>().AddListener(
        this, &SabanaLevelOptimizer::OnPlaneCreated);
    Halvorn::SignalHub::SignalHub::Get<Signals::FlagPoleCreatedSignal>().AddListener(
        this, &SabanaLevelOptimizer::OnFlagPoleCreated);
    // Kept in the member, so DisableDecalShadows unsubscribes from the same manager that was
    // subscribed to here.
    if (currencyManager == nullptr)
        currencyManager = Core::DI::DiResolver::Resolve<Managers::Currency::ICurrencyManager>();
    if (currencyManager != nullptr)
        currencyManager->CreatedCurrencyObject().Subscribe(this,
                                                           &SabanaLevelOptimizer::OnCurrencyObjectCreated);
    // The signal only reports planes created from now on, so those already in the level are handed
    // over directly.
    for (Features::PlaneFlight::PlaneVehicle* plane :
         Engine::GameObject::FindObjectsOfType<Features::PlaneFlight::PlaneVehicle>())
        OnPlaneCreated(plane);
    // A level that turns light while it runs gets its tree shadows now.
    for (TerrainStaticDecalShadows* trees :
         Engine::GameObject::FindObjectsOfType<TerrainStaticDecalShadows>())
        if (!trees->created()) trees->CreateDecals();
}

// Takes back the shared direction and the three subscriptions. The sun's rotation, the swapped
// materials and the blobs already made stay as they are. Does nothing unless EnableDecalShadows
// ran before, so it may be called repeatedly.
void SabanaLevelOptimizer::DisableDecalShadows() {
    if (!_decalShadows) return;
    _decalShadows = false;
    DecalShadowManager::Direction = {0.0f, -1.0f, 0.0f};
    Halvorn::SignalHub::SignalHub::Get<Signals::PlaneCreatedSignal>().RemoveListener(
        this, &SabanaLevelOptimizer::OnPlaneCreated);
    Halvorn::SignalHub::SignalHub::Get<Signals::FlagPoleCreatedSignal>().RemoveListener(
        this, &SabanaLevelOptimizer::OnFlagPoleCreated);
    if (currencyManager != nullptr) currencyManager->CreatedCurrencyObject().Unsubscribe(this);
}

// The blob hangs under the optimiser and is only told to track the coin, so the coin's own scale
// does not multiply into the 5.5.
void SabanaLevelOptimizer::OnCurrencyObjectCreated(Objects::CurrencyObject* coin) {
    if (coin == nullptr) return;
    auto* shadow = MakeBlob(transform(), 5.5f);
    shadow->Init(coin->transform(), Engine::Vector3::zero());
    shadow->intensity = 0.15f;
    shadow->localOffsets = {Engine::Vector3::zero()};
}

// Unlike the coin and plane blobs this one has no DecalShadow: it is placed once, from the pole's
// position when the signal arrives, and does not follow a pole moved later.
void SabanaLevelOptimizer::OnFlagPoleCreated(Objects::Others::FlagPole* pole) {
    if (pole == nullptr) return;
    Engine::GameObject* decal =
        Engine::Primitives::CreateWithMesh("FlagPoleDecal", Engine::MeshFactory::Plane(1.0f, 1.0f, 1),
                                           SabanaLevelOptimizer::BlobMaterial(), transform());
    // A hair above the ground under the pole, so it never fights the ground for depth.
    decal->transform()->SetPosition(pole->transform()->position() + Engine::Vector3{0.0f, 0.05f, 0.0f});
    decal->transform()->SetLocalScale(Engine::Vector3::one() * 5.0f);
    if (auto* r = decal->GetComponent<Engine::MeshRenderer>()) {
        r->shadowCastingMode = Engine::ShadowCastingMode::Off;
        r->receiveShadows = false;
        // The block sets the opacity on this renderer alone; writing it to the material would
        // change every blob, since they all share BlobMaterial.
        Engine::MaterialPropertyBlock block;
        block.SetFloat("_Alpha", 0.2f);
        r->SetPropertyBlock(block);
    }
}

// Makes one blob for each shadow origin that is active at this moment. An origin that is missing
// or inactive now is passed over and is not looked at again when it is switched on later.
void SabanaLevelOptimizer::OnPlaneCreated(Features::PlaneFlight::PlaneVehicle* plane) {
    if (plane == nullptr) return;
    for (const auto& ref : plane->decalShadowOrigins) {
        Engine::Transform* origin = ref.get();
        if (origin == nullptr || !origin->gameObject()->activeInHierarchy()) continue;
        // Only the origin's local x scale counts, as blob size and sample spread are uniform: 0.6
        // gives a blob scale of 3 and samples 0.3 from the middle.
        float s = origin->localScale().x;
        auto* shadow = MakeBlob(transform(), 5.0f * s);
        shadow->Init(origin, Engine::Vector3::zero());
        shadow->intensity = 0.4f;
        Engine::Vector3 up = Engine::Vector3::up();
        // Five points in a cross: the middle and one to each side. All are raised by one unit, and
        // that lift does not grow with s, while the spread does.
        shadow->localOffsets = {
            up, up + Engine::Vector3::forward() * (s * 0.5f), up + Engine::Vector3::left() * (s * 0.5f),
            up + Engine::Vector3::right() * (s * 0.5f), up + Engine::Vector3::back() * (s * 0.5f)};
    }
}

}  // namespace Game::OGOptimization
