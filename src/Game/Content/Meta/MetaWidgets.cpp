/*
 * Creates a single-colour mesh object under a parent and places it with local position, Euler
 * angles in degrees and scale.
 */
#include "Game/Content/Meta/MetaWidgets.h"

#include "Game/Content/ContentMaterials.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Primitives.h"

namespace Game::Content::Meta {

Engine::GameObject* MetaWidgets::Shape(const char* name, ContentShape shape, Engine::Transform* parent,
                                       Engine::Vector3 position, Engine::Vector3 size, Engine::Color color,
                                       Engine::Vector3 euler) {
    // Made on the first call and kept until the program ends, so all later calls take materials
    // from the same source.
    static ContentMaterials materials;
    Engine::GameObject* go =
        Engine::Primitives::CreateWithMesh(name, ContentMeshes::Get(shape), materials.Lit(color), parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalRotation(Engine::Quaternion::Euler(euler));
    go->transform()->SetLocalScale(size);
    return go;
}

}  // namespace Game::Content::Meta
