#pragma once
// ContentMeshes: the unit shapes that levels and planes are built from, by name as content files
// write them. Each shape is made once per process and shared (so copies batch together); an
// object sizes it with its scale.
//
// Unit sizes: Cube 1 x 1 x 1; Sphere, IcoSphere and Rock 1 across; Capsule 1 across and 2 tall
// (axis y); Cylinder, Cone and Prism 1 across and 1 tall (axis y, a cone's tip up); Wedge a unit
// ramp rising towards +z; Torus 1 across its centre line with a tube 0.24 thick, Ring the same
// with a tube 0.1 thick (both around axis y).

#include <memory>
#include <optional>
#include <string_view>

#include "engine/Rendering/Mesh.h"

namespace Game::Content {

enum class ContentShape { Cube, Sphere, IcoSphere, Rock, Capsule, Cylinder, Cone, Prism, Wedge, Torus, Ring };

class ContentMeshes {
public:
    static const std::shared_ptr<Engine::Mesh>& Get(ContentShape shape);
    /// The shape of a name ("Cube", "cylinder", ...; case ignored), nothing for an unknown name.
    static std::optional<ContentShape> Parse(std::string_view name);
};

}  // namespace Game::Content
