/*
 * Builds objects that draw a mesh, with the primitive meshes and their default material shared.
 * Create fills in a name when none is given, looks up the shared mesh and leaves the assembly to
 * CreateWithMesh, which adds the filter and the renderer.
 */
#include "engine/Rendering/Primitives.h"

#include <array>

#include "engine/Core/GameObject.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"

namespace Engine {

const std::shared_ptr<Mesh>& Primitives::SharedMesh(PrimitiveType type) {
    // Order must follow PrimitiveType, since the enum value is the index: Plane is 4 and picks the
    // fifth entry. The first call builds all six.
    static const std::array<std::shared_ptr<Mesh>, 6> meshes = {
        MeshFactory::Cube(),     MeshFactory::Sphere(), MeshFactory::Capsule(),
        MeshFactory::Cylinder(), MeshFactory::Plane(),  MeshFactory::Quad()};
    return meshes[static_cast<size_t>(type)];
}

const std::shared_ptr<Material>& Primitives::DefaultMaterial() {
    static const std::shared_ptr<Material> material =
        Material::Create(Color::white(), ShadingModel::Lit, "Default");
    return material;
}

GameObject* Primitives::Create(PrimitiveType type, std::string name, Transform* parent) {
    // Indexed by the enum as well, so a new type needs an entry here too.
    static const char* const names[] = {"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};
    if (name.empty()) name = names[static_cast<size_t>(type)];
    return CreateWithMesh(std::move(name), SharedMesh(type), DefaultMaterial(), parent);
}

GameObject* Primitives::CreateWithMesh(std::string name, std::shared_ptr<Mesh> mesh,
                                       std::shared_ptr<Material> material, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

}  // namespace Engine
