/*
 * Makes the shared unit meshes on first request and turns shape names from content into enum
 * values. Get looks up the shape's slot, and on a miss builds the full mesh, names it and attaches
 * its coarser versions. The enum value indexes both the name table and the mesh slots, so the
 * order of the enum and the table must agree.
 */
#include "Game/Content/ContentMeshes.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/Rendering/MeshFactory.h"

namespace Game::Content {

using Engine::MeshFactory;

namespace {

// Keep the rows in enum order and the size equal to the number of shapes: Get reads a name by
// position, while Parse searches the rows.
constexpr std::array<std::pair<ContentShape, std::string_view>, 11> kNames{{
    {ContentShape::Cube, "Cube"},
    {ContentShape::Sphere, "Sphere"},
    {ContentShape::IcoSphere, "IcoSphere"},
    {ContentShape::Rock, "Rock"},
    {ContentShape::Capsule, "Capsule"},
    {ContentShape::Cylinder, "Cylinder"},
    {ContentShape::Cone, "Cone"},
    {ContentShape::Prism, "Prism"},
    {ContentShape::Wedge, "Wedge"},
    {ContentShape::Torus, "Torus"},
    {ContentShape::Ring, "Ring"},
}};

std::shared_ptr<Engine::Mesh> Make(ContentShape shape) {
    switch (shape) {
        case ContentShape::Cube:
            return MeshFactory::Cube();
        case ContentShape::Sphere:
            return MeshFactory::Sphere(0.5f, 20, 14);
        case ContentShape::IcoSphere:
            return MeshFactory::IcoSphere(0.5f, 2);
        case ContentShape::Rock:
            // One subdivision fewer than IcoSphere, so the facets are larger.
            return MeshFactory::IcoSphere(0.5f, 1);
        case ContentShape::Capsule:
            return MeshFactory::Capsule(0.5f, 2.0f, 18);
        case ContentShape::Cylinder:
            return MeshFactory::Cylinder(0.5f, 1.0f, 18);
        case ContentShape::Cone:
            return MeshFactory::Cone(0.5f, 1.0f, 14);
        case ContentShape::Prism:
            return MeshFactory::Prism(3, 0.5f, 1.0f);
        case ContentShape::Wedge:
            return MeshFactory::Wedge();
        case ContentShape::Torus:
            // The second number is the tube's radius, so the outer edge lies 0.5 + 0.12 = 0.62
            // from the axis, slightly beyond the unit size.
            return MeshFactory::Torus(0.5f, 0.12f, 32, 10);
        case ContentShape::Ring:
            return MeshFactory::Torus(0.5f, 0.05f, 40, 8);
    }
    // Reached only by a value outside the enum; each named shape returns above.
    return MeshFactory::Cube();
}

/// Coarser stand-ins for the round shapes, each with the height in pixels under which it draws:
/// the levels hold hundreds of these props, and a far one needs no more than a few facets.
void AddLods(ContentShape shape, Engine::Mesh& mesh) {
    using Lod = std::pair<std::shared_ptr<Engine::Mesh>, float>;
    // Ordered from finer to coarser, with falling pixel heights, because the loop below links the
    // entries in this order.
    std::vector<Lod> chain;
    switch (shape) {
        case ContentShape::Sphere:
            chain = {{MeshFactory::Sphere(0.5f, 12, 8), 96.0f}, {MeshFactory::IcoSphere(0.5f, 0), 20.0f}};
            break;
        case ContentShape::IcoSphere:
            chain = {{MeshFactory::IcoSphere(0.5f, 1), 80.0f}, {MeshFactory::IcoSphere(0.5f, 0), 20.0f}};
            break;
        case ContentShape::Rock:
            chain = {{MeshFactory::IcoSphere(0.5f, 0), 24.0f}};
            break;
        case ContentShape::Capsule:
            chain = {{MeshFactory::Capsule(0.5f, 2.0f, 8), 48.0f}};
            break;
        case ContentShape::Cylinder:
            chain = {{MeshFactory::Cylinder(0.5f, 1.0f, 10), 40.0f},
                     {MeshFactory::Cylinder(0.5f, 1.0f, 6), 12.0f}};
            break;
        case ContentShape::Cone:
            chain = {{MeshFactory::Cone(0.5f, 1.0f, 6), 32.0f}};
            break;
        case ContentShape::Torus:
            chain = {{MeshFactory::Torus(0.5f, 0.12f, 12, 5), 64.0f}};
            break;
        case ContentShape::Ring:
            chain = {{MeshFactory::Torus(0.5f, 0.05f, 16, 4), 64.0f}};
            break;
        default:
            // Cube, Prism and Wedge get no coarser versions.
            return;
    }
    // Each coarser mesh hangs on the one before it, not all on the first. For Sphere, the full
    // mesh hands over to the 12 by 8 sphere under 96 pixels, and that one to the plain icosphere
    // under 20.
    Engine::Mesh* finer = &mesh;
    for (size_t i = 0; i < chain.size(); ++i) {
        chain[i].first->name = mesh.name + " LOD" + std::to_string(i + 1);
        finer->SetLod(chain[i].first, chain[i].second);
        finer = chain[i].first.get();
    }
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

const std::shared_ptr<Engine::Mesh>& ContentMeshes::Get(ContentShape shape) {
    // Lives until the process ends and never resizes, so the references handed out stay valid.
    static std::array<std::shared_ptr<Engine::Mesh>, kNames.size()> meshes;
    auto& slot = meshes[static_cast<size_t>(shape)];
    if (!slot) {
        slot = Make(shape);
        // Named before AddLods, which builds names such as "Sphere LOD1" from it.
        slot->name = std::string(kNames[static_cast<size_t>(shape)].second);
        AddLods(shape, *slot);
    }
    return slot;
}

std::optional<ContentShape> ContentMeshes::Parse(std::string_view name) {
    // The whole name must match; spaces around it or an empty text give nothing.
    for (const auto& [shape, text] : kNames)
        if (SameIgnoringCase(name, text)) return shape;
    return std::nullopt;
}

}  // namespace Game::Content
