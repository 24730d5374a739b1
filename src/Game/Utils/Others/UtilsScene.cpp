// The members of Utils that ask the physics world and the cameras.

#include <algorithm>
#include <vector>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Utils/Others/Extensions.h"
#include "Game/Utils/Others/TerrainDataCloner.h"
#include "Game/Utils/Others/Utils.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/TerrainCollider.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Terrain.h"
#include "engine/UI/Canvas.h"

namespace Game::Utils::Others::Utils {

namespace {
// Switches the queries' back faces on for the scope and puts the old setting back on every path.
class BackFacesHit {
public:
    // The old setting is read in the initializer list, before the body switches it on; read
    // afterwards, _was would always be true.
    BackFacesHit() : _was(Engine::Physics::queriesHitBackfaces()) {
        Engine::Physics::SetQueriesHitBackfaces(true);
    }
    ~BackFacesHit() { Engine::Physics::SetQueriesHitBackfaces(_was); }
    // A copy would run the destructor a second time and write the setting again, so copying is
    // ruled out.
    BackFacesHit(const BackFacesHit&) = delete;
    BackFacesHit& operator=(const BackFacesHit&) = delete;

private:
    bool _was;
};

// Straight-line distance between the two positions, used by both conversions below as the screen
// point's z: a camera at (0, 0, -10) and a canvas at (0, 0, 90) give 100. Neither pointer is
// checked for null.
float CanvasDepth(const Engine::Camera* canvasCamera, const Engine::UI::Canvas* canvas) {
    return Engine::Vector3::Distance(canvas->transform()->position(), canvasCamera->transform()->position());
}
}  // namespace

// Casts one ray along +z from the position and judges by the side of the mesh it meets. A null
// collider, or a ray that never meets this mesh, counts as outside.
bool PositionIsInsideMeshCollider(Engine::Vector3 position, const Engine::MeshCollider* meshCollider) {
    if (meshCollider == nullptr) return false;
    // Must be alive before RaycastAll runs: from inside a closed mesh the ray meets the back of a
    // face first.
    BackFacesHit backFaces;
    const Engine::Ray ray(position, Engine::Vector3(0.0f, 0.0f, 1.0f));
    for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(ray)) {
        // Other colliders on the way, and hits without a triangle, must not decide the answer.
        if (hit.collider != meshCollider || hit.triangleIndex == -1) continue;
        // The first hit of this mesh, in the query's order: leaving through a back face means inside.
        if (Extensions::HitFrontFace(hit, ray)) return false;
        return !PositionIsInBoundsBorder(position, meshCollider->bounds());
    }
    return false;
}

Engine::Vector3 ScreenSpaceCameraPositionToWorldPosition(Engine::Vector3 screenSpaceCameraPosition,
                                                         const Engine::Camera* screenSpaceCamera,
                                                         const Engine::UI::Canvas* screenSpaceCanvas) {
    // Without a main camera the position comes back unconverted.
    const Engine::Camera* main = Engine::Camera::main();
    if (main == nullptr) return screenSpaceCameraPosition;
    Engine::Vector3 screen = screenSpaceCamera->WorldToScreenPoint(screenSpaceCameraPosition);
    // Keeps x and y on screen but replaces the depth, so the main camera unprojects the point at
    // the canvas's distance.
    screen.z = CanvasDepth(screenSpaceCamera, screenSpaceCanvas);
    return main->ScreenToWorldPoint(screen);
}

Engine::Vector2 WorldPositionToScreenSpaceCameraPosition(Engine::Vector3 worldPosition,
                                                         const Engine::Camera* worldCamera,
                                                         const Engine::Camera* screenSpaceCamera,
                                                         const Engine::UI::Canvas* screenSpaceCanvas) {
    Engine::Vector3 screen = worldCamera->WorldToScreenPoint(worldPosition);
    // The depth measured from worldCamera means nothing to the canvas camera, so the canvas's own
    // distance takes its place.
    screen.z = CanvasDepth(screenSpaceCamera, screenSpaceCanvas);
    const Engine::Vector3 p = screenSpaceCamera->ScreenToWorldPoint(screen);
    return Engine::Vector2(p.x, p.y);
}

// True means the terrain now has its own copy of the data, even when no collider could be updated.
bool CloneTerrainData(Engine::Terrain* terrain) {
    if (terrain == nullptr || terrain->terrainData == nullptr) return false;
    terrain->terrainData = TerrainDataCloner::Clone(terrain->terrainData.get());
    // Bound after the assignment above, so it refers to the clone and not to the data just
    // replaced.
    const Engine::TerrainData& data = *terrain->terrainData;
    Engine::TerrainCollider* collider = terrain->gameObject()->GetComponent<Engine::TerrainCollider>();
    // The collider may sit on the direct parent instead; higher ancestors are not searched.
    if (collider == nullptr && terrain->transform()->parent() != nullptr)
        collider = terrain->transform()->parent()->gameObject()->GetComponent<Engine::TerrainCollider>();
    const Engine::HeightGrid& grid = data.heightmap;
    if (collider == nullptr || !grid.IsValid()) return true;
    // The collider keeps heights as shares of the height range above its lowest sample.
    float bottom = *std::min_element(grid.heights.begin(), grid.heights.end());
    float top = *std::max_element(grid.heights.begin(), grid.heights.end());
    // The floor keeps flat terrain from dividing by zero: all heights at 5 give span 0.01 and
    // shares of 0.
    float span = std::max(top - bottom, 0.01f);
    std::vector<float> normalized(grid.heights.size());
    // Heights 2, 6 and 10 have span 8 and become 0, 0.5 and 1.
    for (size_t i = 0; i < grid.heights.size(); ++i) normalized[i] = (grid.heights[i] - bottom) / span;
    // The span goes in as the vertical size, which scales the shares back to real heights.
    collider->SetHeights(grid.resolutionX, grid.resolutionZ, std::move(normalized),
                         Engine::Vector3{grid.sizeX, span, grid.sizeZ});
    return true;
}

bool ShouldShowPermanentDoubleCoinsOfferWindow(const Managers::PersistentDataManager& persistentDataManager) {
    return Core::Config::ABConfigsHandler::permanentDoubleCoinsConfig.showOffer &&
           !persistentDataManager.HasPermanentDoubleCoins();
}

}  // namespace Game::Utils::Others::Utils
