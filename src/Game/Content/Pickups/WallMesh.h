#pragma once
// A see-through wall as a strip of columns, both faces, spanning x and y from -0.5 to 0.5 (scale
// it like a unit cube), so a mesh-conform deformer can bend its foot onto uneven ground.

#include <memory>

namespace Engine {
class Mesh;
}

namespace Game::Content::Pickups {

/// columns at least 1; the mesh is shared by every wall of that many columns.
std::shared_ptr<Engine::Mesh> WallMesh(int columns);

}  // namespace Game::Content::Pickups
