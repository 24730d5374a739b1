#include "Game/Content/Pickups/PickupTemplates.h"

#include "Game/Content/ContentMaterials.h"
#include "Game/Content/ContentMeshes.h"
#include "Game/Objects/Others/FlagPole.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Rendering/Primitives.h"

namespace Game::Content::Pickups {

using Engine::GameObject;
using Engine::Vector3;

namespace {

GameObject* Part(const char* name, ContentShape shape, Engine::Transform* parent, Vector3 position,
                 Vector3 size, std::shared_ptr<Engine::Material> material) {
    GameObject* go =
        Engine::Primitives::CreateWithMesh(name, ContentMeshes::Get(shape), std::move(material), parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(size);
    return go;
}

GameObject* BuildFlagPole() {
    static ContentMaterials materials;
    GameObject* root = GameObject::Create(PickupTemplates::kFlagPole);
    auto* pole = root->AddComponent<Objects::Others::FlagPole>();
    Part("Pole", ContentShape::Cylinder, root->transform(), {0.0f, 4.0f, 0.0f}, {0.35f, 8.0f, 0.35f},
         materials.Lit(Engine::Color(0.92f, 0.92f, 0.95f), 0.5f));
    Part("Flag", ContentShape::Cube, root->transform(), {1.4f, 7.0f, 0.0f}, {2.6f, 1.6f, 0.08f},
         materials.Lit(Engine::Color(0.95f, 0.22f, 0.2f), 0.2f));
    GameObject* label = GameObject::Create("DistanceCounterLabelPoint", root->transform());
    label->transform()->SetLocalPosition({0.0f, 10.0f, 0.0f});
    GameObject* record = GameObject::Create("NewRecordLabelPoint", root->transform());
    record->transform()->SetLocalPosition({0.0f, 13.0f, 0.0f});
    pole->distanceCounterLabelPoint = label->transform();
    pole->newRecordLabelPoint = record->transform();
    return root;
}

}  // namespace

int PickupTemplates::RegisterAll() {
    Engine::Templates::Register(kFlagPole, BuildFlagPole);
    return 1;
}

}  // namespace Game::Content::Pickups
