/*
 * Builds the flight's gameplay pieces from primitive meshes and registers them by name. Templates
 * nest: a coin or ring pickup instantiates its visual template, and a coin group instantiates coin
 * pickups through BuildCoinRow, so the inner names have to be registered before an outer one is
 * built. Each pickup root holds the gameplay component, whose fields are pointed at the parts made
 * here. The builders share one set of materials, and the coin and ring bursts share one recipe.
 */
#include "Game/Content/Pickups/PickupTemplates.h"

#include <cmath>

#include "Game/Content/ContentMaterials.h"
#include "Game/Content/ContentMeshes.h"
#include "Game/Content/Pickups/CelebrationTemplates.h"
#include "Game/Features/Collectibles/CollectibleItem.h"
#include "Game/Features/Collectibles/CollectibleRewardItem.h"
#include "Game/Managers/FxManager/FxObject.h"
#include "Game/Objects/CurrencyObject.h"
#include "Game/Objects/Others/CurrencyCollectible.h"
#include "Game/Objects/Others/CurrencyCollectiblesGroup.h"
#include "Game/Objects/Others/FlagPole.h"
#include "Game/Objects/Others/RingCollectible.h"
#include "Game/Objects/RingObject.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/Rendering/Primitives.h"

namespace Game::Content::Pickups {

using Engine::GameObject;
using Engine::Vector3;

namespace {

constexpr int kIgnoreRaycastLayer = 2;

// A function-local static is constructed on first use, so no builder can meet it before it exists.
ContentMaterials& Materials() {
    static ContentMaterials materials;
    return materials;
}

// The euler angles are in degrees. The scale works along the mesh's own axes, before the turn: a
// coin sized 2.2, 0.22, 2.2 and turned 90 about x has its thin side along z and faces down the
// flight line. A null parent makes the part a root of its own, as the coin and ring visuals need.
GameObject* Part(const char* name, ContentShape shape, Engine::Transform* parent, Vector3 position,
                 Vector3 size, std::shared_ptr<Engine::Material> material, Vector3 euler = Vector3::zero()) {
    GameObject* go =
        Engine::Primitives::CreateWithMesh(name, ContentMeshes::Get(shape), std::move(material), parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalRotation(Engine::Quaternion::Euler(euler));
    go->transform()->SetLocalScale(size);
    if (auto* r = go->GetComponent<Engine::MeshRenderer>())
        r->shadowCastingMode = Engine::ShadowCastingMode::Off;
    return go;
}

// The radius is in the parent's units, so the parent's scale enlarges the trigger along with what
// it belongs to.
GameObject* Trigger(const char* name, Engine::Transform* parent, float radius) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(kIgnoreRaycastLayer);
    go->AddComponent<Engine::SphereCollider>(radius)->SetIsTrigger(true);
    return go;
}

/// Metres of the flag pole below its planting point.
constexpr float kFlagPoleFoot = 1.2f;

// Heights are measured from the planting point at y = 0. The pole is 9.2 m long and centred at
// 3.4, so it runs from -1.2 to 8. Changing kFlagPoleFoot moves only the buried end, because the
// centre drops by half of what the length gains.
GameObject* BuildFlagPole() {
    GameObject* root = GameObject::Create(PickupTemplates::kFlagPole);
    auto* pole = root->AddComponent<Objects::Others::FlagPole>();
    // Upright, with a foot buried a little: planted on a slope it shows no gap under its downhill
    // side (its top stays 8 m over the point it was planted on).
    Part("Pole", ContentShape::Cylinder, root->transform(), {0.0f, 4.0f - kFlagPoleFoot * 0.5f, 0.0f},
         {0.35f, 8.0f + kFlagPoleFoot, 0.35f}, Materials().Lit(Engine::Color(0.92f, 0.92f, 0.95f), 0.5f));
    // The cloth spans x from 0.1 to 2.7 and y from 6.2 to 7.8, so it starts at the pole's side and
    // ends just under its top.
    Part("Flag", ContentShape::Cube, root->transform(), {1.4f, 7.0f, 0.0f}, {2.6f, 1.6f, 0.08f},
         Materials().Lit(Engine::Color(0.95f, 0.22f, 0.2f), 0.2f));
    GameObject* label = GameObject::Create("DistanceCounterLabelPoint", root->transform());
    label->transform()->SetLocalPosition({0.0f, 10.0f, 0.0f});
    GameObject* record = GameObject::Create("NewRecordLabelPoint", root->transform());
    // Across the pole under its flag: the camera frames the pole from the ground to just over
    // its top, where the screen's distance text and progress bar already sit.
    record->transform()->SetLocalPosition({0.0f, 5.2f, 0.0f});
    // The pole component gets the two label points as transforms, so the signs can be moved by
    // editing the positions above alone.
    pole->distanceCounterLabelPoint = label->transform();
    pole->newRecordLabelPoint = record->transform();
    return root;
}

// Shared by the coin, the ring and both bursts, so the sparks match what was taken.
const Engine::Color kGold(1.0f, 0.8f, 0.2f);

/// A short golden burst, kept inactive under the pickup; a pooled copy plays when it is taken
/// (bursts of one name share their pool, so each look has a name of its own).
GameObject* Burst(const char* name, Engine::Transform* parent, int count) {
    GameObject* go = GameObject::Create(name, parent);
    auto* particles = go->AddComponent<Engine::ParticleSystem>();
    auto& main = particles->main();
    main.looping = false;
    main.duration = 0.5f;
    main.startLifetime = 0.7f;
    main.startSpeed = 9.0f;
    main.startSize = 0.6f;
    main.startColor = kGold;
    particles->emission().rateOverTime = 0.0f;
    // The rate is zero, so these count particles, all thrown at time 0, are the whole effect.
    particles->emission().bursts = {Engine::ParticleBurst{0.0f, count, 1, 0.01f}};
    particles->shape().shapeType = Engine::ParticleShapeType::Sphere;
    particles->shape().radius = 0.5f;
    go->AddComponent<Managers::FxManager::FxObject>()->maxLifeTime = Objects::Others::kParticleEffectSeconds;
    // Being inactive keeps the original from playing under the pickup while it waits.
    go->SetActive(false);
    return go;
}

// The renderer and opaqueMaterial hold the same material object, so going back from the
// transparent one restores the exact starting look. The value "5" is a default that BuildCoinRow
// overwrites for the coins it places.
GameObject* BuildCoinVisual() {
    auto& m = Materials();
    auto opaque = m.Glowing(kGold, kGold * 0.3f, 0.8f);
    GameObject* coin = Part(PickupTemplates::kCoinVisual, ContentShape::Cylinder, nullptr, Vector3::zero(),
                            {2.2f, 0.22f, 2.2f}, opaque, {90.0f, 0.0f, 0.0f});
    auto* object = coin->AddComponent<Objects::CurrencyObject>();
    object->meshRenderer = coin->GetComponent<Engine::MeshRenderer>();
    object->opaqueMaterial = opaque;
    object->transparentMaterial = m.Transparent(kGold, 0.8f);
    object->SetValue("5");
    return coin;
}

// The trigger is on the root and the coin under CoinParent, so moving or turning the coin leaves
// the trigger in place. If the visual template can't be made, the pickup still exists with a null
// currencyObject, which users have to check for, as BuildCoinRow does.
GameObject* BuildCoinPickup() {
    GameObject* root = GameObject::Create(PickupTemplates::kCoinPickup);
    root->SetLayer(kIgnoreRaycastLayer);
    root->AddComponent<Engine::SphereCollider>(PickupTemplates::kCoinRadius)->SetIsTrigger(true);
    auto* pickup = root->AddComponent<Objects::Others::CurrencyCollectible>();
    GameObject* parent = GameObject::Create("CoinParent", root->transform());
    pickup->currencyObjectParent = parent->transform();
    GameObject* coin = Engine::Templates::Instantiate(PickupTemplates::kCoinVisual, parent->transform());
    pickup->currencyObject = coin != nullptr ? coin->GetComponent<Objects::CurrencyObject>() : nullptr;
    pickup->particleEffect = Burst("CoinBurst", root->transform(), 14);
    return root;
}

GameObject* BuildRingVisual() {
    // The ring breathes between 1.6 and 1.7 times this size (RingCollectible's idle tween).
    float d = PickupTemplates::kRingRadius * 2.0f / 1.6f;
    auto material = Materials().Glowing(kGold, kGold * 0.35f, 0.7f);
    GameObject* ring = Part(PickupTemplates::kRingVisual, ContentShape::Ring, nullptr, Vector3::zero(),
                            {d, d, d}, material, {90.0f, 0.0f, 0.0f});
    auto* object = ring->AddComponent<Objects::RingObject>();
    object->meshRenderer = ring->GetComponent<Engine::MeshRenderer>();
    object->opaqueMaterial = material;
    // A child of the scaled ring, so it grows and shrinks with it: 0.4 * 6.25 = 2.5 m at rest
    // size, and 4 m at 1.6 times.
    Trigger("RingTrigger", ring->transform(), 0.4f);
    return ring;
}

// Unlike the coin pickup, the root has no collider: the trigger comes inside the ring visual.
// RingParent stands between the two, so the visual can be moved or scaled without touching the
// root.
GameObject* BuildRingPickup() {
    GameObject* root = GameObject::Create(PickupTemplates::kRingPickup);
    auto* ring = root->AddComponent<Objects::Others::RingCollectible>();
    GameObject* parent = GameObject::Create("RingParent", root->transform());
    ring->ringObjectParent = parent->transform();
    GameObject* visual = Engine::Templates::Instantiate(PickupTemplates::kRingVisual, parent->transform());
    ring->ringObject = visual != nullptr ? visual->GetComponent<Objects::RingObject>() : nullptr;
    ring->particleEffect = Burst("RingBurst", root->transform(), 28);
    return root;
}

GameObject* BuildCollectibleItem() {
    // A violet gem: nothing else in the levels looks like it.
    const Engine::Color violet(0.7f, 0.35f, 1.0f);
    GameObject* root = GameObject::Create(PickupTemplates::kCollectibleItem);
    root->SetLayer(kIgnoreRaycastLayer);
    root->AddComponent<Engine::SphereCollider>(PickupTemplates::kCoinRadius)->SetIsTrigger(true);
    Part("Gem", ContentShape::IcoSphere, root->transform(), Vector3::zero(), {2.4f, 3.2f, 2.4f},
         Materials().Glowing(violet, violet * 0.5f, 0.9f));
    root->AddComponent<Features::Collectibles::CollectibleRewardItem>();
    root->AddComponent<Features::Collectibles::CollectibleItem>();
    return root;
}

// The coins are made as children of the group's own root, each worth "5", so kCoinPickup must be
// registered by the time this runs.
GameObject* BuildGroup(const char* name, const char* shape, int count, float spacing) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<Objects::Others::CurrencyCollectiblesGroup>();
    PickupTemplates::BuildCoinRow(shape, count, spacing, "5", root);
    return root;
}

}  // namespace

// Positions are local to parent, which must not be null. A count of zero or less adds nothing and
// returns parent unchanged.
GameObject* PickupTemplates::BuildCoinRow(const std::string& shape, int count, float spacing,
                                          const std::string& value, GameObject* parent) {
    for (int i = 0; i < count; ++i) {
        // Runs from 0 at the first coin to 1 at the last. A single coin gets 0.5, which avoids
        // dividing by zero and puts a lone "Arc" coin at the peak height.
        float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        Vector3 p;
        if (shape == "Wall") {
            // Centred on the parent: 5 coins at spacing 5 stand at x = -10, -5, 0, 5 and 10.
            p = {(t - 0.5f) * spacing * static_cast<float>(count - 1), 0.0f, 0.0f};
        } else if (shape == "Arc") {
            // Half a sine wave: 7 coins at spacing 6 start at height 0, reach 4.8 m at the fourth
            // (z = 18) and are back at 0 at z = 36.
            p = {0.0f, std::sin(t * Engine::Mathf::PI) * spacing * 0.8f, static_cast<float>(i) * spacing};
        } else {
            p = {0.0f, 0.0f, static_cast<float>(i) * spacing};
        }
        GameObject* coin = Engine::Templates::Instantiate(kCoinPickup, parent->transform());
        // Places come from the index, so a coin that can't be made leaves a gap and the others
        // don't shift.
        if (coin == nullptr) continue;
        coin->transform()->SetLocalPosition(p);
        if (auto* pickup = coin->GetComponent<Objects::Others::CurrencyCollectible>())
            if (auto* object = pickup->currencyObject.get()) object->SetValue(value);
    }
    return parent;
}

// Two names stand for the whole set, since RegisterAll puts everything in together. A new template
// belongs in RegisterAll, or this check won't cover it.
void PickupTemplates::EnsureRegistered() {
    if (!Engine::Templates::IsRegistered(kCoinPickup) || !Engine::Templates::IsRegistered(kFlagPole))
        RegisterAll();
}

int PickupTemplates::RegisterAll() {
    Engine::Templates::Register(kFlagPole, BuildFlagPole);
    Engine::Templates::Register(kCoinVisual, BuildCoinVisual);
    Engine::Templates::Register(kCoinPickup, BuildCoinPickup);
    Engine::Templates::Register(kRingVisual, BuildRingVisual);
    Engine::Templates::Register(kRingPickup, BuildRingPickup);
    // The lambdas fix the name, shape, count and spacing, giving the registry a builder without
    // arguments like the others.
    Engine::Templates::Register(kCoinGroupLine, [] { return BuildGroup(kCoinGroupLine, "Line", 5, 7.0f); });
    Engine::Templates::Register(kCoinGroupArc, [] { return BuildGroup(kCoinGroupArc, "Arc", 7, 6.0f); });
    Engine::Templates::Register(kCoinGroupWall, [] { return BuildGroup(kCoinGroupWall, "Wall", 5, 5.0f); });
    Engine::Templates::Register(kCollectibleItem, BuildCollectibleItem);
    // The flight's celebrations come with its pieces.
    CelebrationTemplates::RegisterAll();
    // Counts the registrations made directly above, without the celebration ones; it has to be
    // raised by hand with each new template here.
    return 9;
}

}  // namespace Game::Content::Pickups
