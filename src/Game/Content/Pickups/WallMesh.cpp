/*
 * Builds a flat two-sided wall mesh split into columns, and keeps one per column count for the
 * life of the program. Callers share the returned mesh, so editing it in place would change every
 * wall using it.
 */
#include "Game/Content/Pickups/WallMesh.h"

#include <map>
#include <vector>

#include "engine/Rendering/Mesh.h"

namespace Game::Content::Pickups {

std::shared_ptr<Engine::Mesh> WallMesh(int columns) {
    static std::map<int, std::shared_ptr<Engine::Mesh>> cache;
    // Avoids dividing by zero below, and lets bad counts share the one-column entry.
    if (columns < 1) columns = 1;
    auto& mesh = cache[columns];
    if (mesh) return mesh;
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Vector2> uvs;
    std::vector<uint32_t> triangles;
    // The faces lie in one plane but need opposite normals, so each has its own vertices: 4
    // columns give 5 edges * 2 rows * 2 faces = 20.
    for (int face = 0; face < 2; ++face) {
        float nz = face == 0 ? -1.0f : 1.0f;
        auto base = static_cast<uint32_t>(vertices.size());
        for (int c = 0; c <= columns; ++c) {
            float u = static_cast<float>(c) / static_cast<float>(columns);
            for (int r = 0; r < 2; ++r) {
                vertices.push_back({u - 0.5f, static_cast<float>(r) - 0.5f, 0.0f});
                normals.push_back({0.0f, 0.0f, nz});
                uvs.push_back({u, static_cast<float>(r)});
            }
        }
        for (int c = 0; c < columns; ++c) {
            // Vertices go in bottom-top pairs: a and b are the column's left edge, d and e its
            // right. The faces list them in opposite order, so each is wound to match its own
            // normal.
            uint32_t a = base + static_cast<uint32_t>(c) * 2, b = a + 1, d = a + 2, e = a + 3;
            if (face == 0) {
                triangles.insert(triangles.end(), {a, b, e, a, e, d});
            } else {
                triangles.insert(triangles.end(), {a, e, b, a, d, e});
            }
        }
    }
    mesh = std::make_shared<Engine::Mesh>("Wall" + std::to_string(columns));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace Game::Content::Pickups
