/*
 * Assembles the lantern pickup from primitive meshes and registers its builder once. The root
 * carries the trigger, the LiveEventCollectable and the sound, while the visible parts hang under
 * a node of their own and the burst sits beside that node. The collectable finds all of these
 * through the fields filled in here, not by searching.
 */
#include "Game/Content/Pickups/EventPickupTemplates.h"

#include "Game/Content/ContentMaterials.h"
#include "Game/Content/ContentMeshes.h"
#include "Game/Objects/Collectables/LiveEventCollectable.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/Rendering/Primitives.h"

namespace Game::Content::Pickups {

using Engine::GameObject;
using Engine::Vector3;

namespace {

// PickupTemplates.cpp defines the same number for its triggers; the two have to change together.
constexpr int kIgnoreRaycastLayer = 2;

GameObject* Part(const char* name, ContentShape shape, Engine::Transform* parent, Vector3 position,
                 Vector3 size, std::shared_ptr<Engine::Material> material) {
    GameObject* go =
        Engine::Primitives::CreateWithMesh(name, ContentMeshes::Get(shape), std::move(material), parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(size);
    return go;
}

// This object stays active under the pickup, so playOnAwake must be off or it would go off on
// spawn. All 40 particles leave at time 0 and live 0.9 s, so they outlast the 0.6 s duration.
Engine::ParticleSystem* WarmBurst(Engine::Transform* parent) {
    GameObject* go = GameObject::Create("CollectBurst", parent);
    auto* particles = go->AddComponent<Engine::ParticleSystem>();
    particles->playOnAwake = false;
    auto& main = particles->main();
    main.looping = false;
    main.duration = 0.6f;
    main.startLifetime = 0.9f;
    main.startSpeed = 11.0f;
    main.startSize = 0.8f;
    main.startColor = Engine::Color(1.0f, 0.62f, 0.25f);
    particles->emission().rateOverTime = 0.0f;
    particles->emission().bursts = {Engine::ParticleBurst{0.0f, 40, 1, 0.01f}};
    particles->shape().shapeType = Engine::ParticleShapeType::Sphere;
    particles->shape().radius = 0.8f;
    return particles;
}

}  // namespace

void EventPickupTemplates::EnsureRegistered() {
    if (!Engine::Templates::IsRegistered(kLiveEventCollectable))
        Engine::Templates::Register(kLiveEventCollectable, BuildLiveEventCollectable);
}

GameObject* EventPickupTemplates::BuildLiveEventCollectable() {
    // Made on the first build and kept, so later builds draw on the same set of materials.
    static ContentMaterials materials;
    const Engine::Color red(0.93f, 0.22f, 0.18f);
    const Engine::Color warm(1.0f, 0.55f, 0.2f);
    const Engine::Color gold(1.0f, 0.82f, 0.3f);
    GameObject* root = GameObject::Create(kLiveEventCollectable);
    root->SetLayer(kIgnoreRaycastLayer);
    auto* trigger = root->AddComponent<Engine::SphereCollider>(kTriggerRadius);
    trigger->SetIsTrigger(true);

    // Keeping the parts under one node lets them be hidden together while the trigger, the burst
    // and the sound on the root's side stay alive.
    GameObject* visuals = GameObject::Create("Visuals", root->transform());
    Part("Body", ContentShape::Sphere, visuals->transform(), Vector3::zero(), {3.0f, 3.6f, 3.0f},
         materials.Glowing(red, warm * 0.9f, 0.4f));
    Part("TopCap", ContentShape::Cylinder, visuals->transform(), {0.0f, 1.9f, 0.0f}, {1.7f, 0.35f, 1.7f},
         materials.Lit(gold, 0.6f));
    Part("BottomCap", ContentShape::Cylinder, visuals->transform(), {0.0f, -1.9f, 0.0f}, {1.7f, 0.35f, 1.7f},
         materials.Lit(gold, 0.6f));
    // Centred at -2.8 and 1.4 long, it hangs from -2.1 to -3.5, starting right below the bottom
    // cap.
    Part("Tassel", ContentShape::Cylinder, visuals->transform(), {0.0f, -2.8f, 0.0f}, {0.25f, 1.4f, 0.25f},
         materials.Lit(gold, 0.3f));
    // Reaches only the direct children present at this point, so a part added later or nested
    // deeper would keep its default shadow mode.
    for (auto& child : visuals->children())
        if (auto* renderer = child->GetComponent<Engine::MeshRenderer>())
            renderer->shadowCastingMode = Engine::ShadowCastingMode::Off;

    auto* collectable = root->AddComponent<Objects::Collectables::LiveEventCollectable>();
    collectable->visuals = visuals;
    collectable->col = trigger;
    collectable->collectParticle = WarmBurst(root->transform());
    // Without the clip no source is added and the collectable's audioSource stays as it was; the
    // pickup is still built.
    if (Engine::AudioClipPtr chime = Engine::AudioClip::Load("Audio/Collect1")) {
        auto* source = root->AddComponent<Engine::AudioSource>();
        source->SetClip(chime);
        source->SetPlayOnAwake(false);
        collectable->audioSource = source;
    }
    return root;
}

}  // namespace Game::Content::Pickups
