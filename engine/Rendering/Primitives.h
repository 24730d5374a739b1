#pragma once
// Ready-made objects of one primitive mesh: a MeshFilter and a MeshRenderer with a lit white
// material. The meshes are made once and shared, so copies batch together.

#include <memory>
#include <string>

#include "engine/Rendering/Material.h"
#include "engine/Rendering/Mesh.h"

namespace Engine {

class GameObject;
class Transform;

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

struct Primitives {
    /// The shared mesh of a primitive (unit sizes: a 1 m cube, a 1 m sphere, a 10 m plane...).
    static const std::shared_ptr<Mesh>& SharedMesh(PrimitiveType type);
    /// The lit white material primitives start with.
    static const std::shared_ptr<Material>& DefaultMaterial();
    /// A new active object in the active scene (or under parent) that draws the primitive.
    static GameObject* Create(PrimitiveType type, std::string name = {}, Transform* parent = nullptr);
    /// An object that draws mesh with material.
    static GameObject* CreateWithMesh(std::string name, std::shared_ptr<Mesh> mesh,
                                      std::shared_ptr<Material> material, Transform* parent = nullptr);
};

}  // namespace Engine
