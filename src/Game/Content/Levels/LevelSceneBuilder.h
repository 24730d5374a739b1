#pragma once
// LevelSceneBuilder: fills the active scene with a level from its description. Scene roots, in
// build order:
//
//   Level                 LevelSceneReferences (where everything is)
//   Sun                   the directional light; the sky, ambient light and fog go to RenderSettings
//   Terrain               TerrainCollider; child TerrainMesh holds the drawn chunks (64 x 64 cells),
//                         the terrain data with its grass layer and tree instances, and the trees
//                         it plants (Trees); the level's TreePrototypes holder stays inactive
//   TerrainScatterGrass   the low-end mode's instanced grass over that layer
//   Water                 one child per lake and the sea: a surface and a water trigger (layer Water)
//   LaunchPlatform        the deck the plane rests on (launch platform and ramp markers), its lip
//   Slingshot             the two poles with their rope anchors, CreatePlanePoint,
//                         MinPlanePositionZPoint, PlaneLookAtPoint
//   PlaneDragTouchArea    PlaneDragHandler with the slingshot's limits
//   Props                 rocks, cacti, clouds and the authored kinds, one child group per kind;
//                         a tree group of a switchable set is a terrain of its own (its Trees and
//                         their shadow decals under it)
//   Rings                 speed rings along the corridor
//   Pickups               coin groups, spawn areas, the gate layouts (GatesHandler), collectibles
//   FinishLine            gate, banner, fading wall and the finish trigger, far down +z (FinishLine)
//   AlternativeFinishLine only in a city level with an alternative line: the same, shown with the
//                         alternative objects in place of FinishLine
//   BestDistanceWall      the wall at the best distance, placed by the gameplay handler
//   LevelPrewarm          LevelPrewarmHandler with its camera, AverageFPSDetector, action doers
//   Main Camera           Camera ("MainCamera"), CameraBrain, AudioListener
//   GameplayCameraController  wired to the five virtual cameras, which hang under
//                         CreatePlanePoint/GameplayCameras (GameplayCameraRigBuilder)
//   <plane template>      only with options.spawnPlane: under CreatePlanePoint, the plane of the
//                         chosen engine tier at rest, with a rope from each pole anchor to it
//
// The upgrade camera is the one switched on, as the level opens on the upgrade screen. In the game
// the gameplay handler (LevelGameplayBuilder) makes the plane and its ropes; spawnPlane serves
// the world's own tests and tools.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Game/Content/ContentMaterials.h"
#include "Game/Content/ContentMeshes.h"
#include "Game/Content/Levels/LevelDescription.h"
#include "Game/Content/Levels/LevelTerrain.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector3.h"

namespace Engine {
class GameObject;
class Terrain;
class Transform;
}  // namespace Engine

namespace Game::Content::Levels {

class LevelSceneReferences;
struct PropKindDescription;

struct LevelBuildOptions {
    /// Build the plane on the slingshot and aim the cameras at it.
    bool spawnPlane = true;
    /// Engine tier of the plane (index into planeTiers); -1 takes the level's defaultTier.
    int planeTier = -1;
};

class LevelSceneBuilder {
public:
    /// The upgrade camera's place relative to the plane on the slingshot (the gameplay camera
    /// rig's); props keep clear of its view of the plane.
    static constexpr Engine::Vector3 kUpgradeCameraPosition{8.5f, 3.6f, 10.75f};
    /// Metres from the corridor's centre within which the low-end level leaves every prop.
    static constexpr float kLowEndKeptCorridor = 60.0f;

    /// Builds the level into the active scene; returns its references component.
    static LevelSceneReferences* Build(std::shared_ptr<const LevelDescription> level,
                                       const LevelBuildOptions& options = {});
    /// The scene of a level that could not be read: a sky, a sun and a camera, nothing else.
    static void BuildEmptyFallback();
    /// Sets the sky, ambient light and fog of RenderSettings from an environment.
    static void ApplyEnvironment(const LevelThemeLook::Environment& environment);

    /// Names the game's physics layers when nobody has ("Plane" 8, "Character" 9, "Obstacle" 10).
    static void EnsureProjectLayers();

private:
    LevelSceneBuilder(std::shared_ptr<const LevelDescription> level, LevelSceneReferences* references);

    // LevelSceneBuilder.cpp
    void BuildSun();
    void BuildTerrain();
    // LevelSceneBuilderGrass.cpp
    /// The terrain's grass layer and the low-end mode's instanced grass.
    void BuildGrass();
    /// Blades per cell of the r x r grass layer over the terrain (LevelSceneBuilderGrass.cpp).
    std::vector<uint8_t> GrassDensity(const Engine::Terrain& terrain, int r, int density) const;
    void BuildWater();
    Engine::GameObject* BuildWaterBody(const char* name, Engine::Vector3 center, float sizeX, float sizeZ,
                                       Engine::Transform* parent);
    // LevelSceneBuilderStructures.cpp
    void BuildLaunchPlatform();
    void BuildSlingshot();
    void BuildPole(const char* name, float x, Engine::Transform* parent, bool right);
    void BuildRings();
    void BuildFinishLine();
    /// One chequered finish gate with its wall and trigger.
    Engine::GameObject* BuildFinishGate(const char* name, const LevelDescription::FinishLine& line);
    // LevelSceneBuilderPickups.cpp
    void BuildPickups();
    /// A speed ring at a world position, drawn with material (none: the template's gold).
    Engine::GameObject* BuildSpeedRing(Engine::Transform* parent, Engine::Vector3 position,
                                       std::shared_ptr<Engine::Material> material);
    void BuildCoinGroups(Engine::Transform* parent);
    void BuildSpawnAreas(Engine::Transform* parent);
    void BuildGates(Engine::Transform* parent);
    void BuildCollectibles(Engine::Transform* parent);
    // LevelSceneBuilderEvent.cpp
    void BuildEventCollectables(Engine::Transform* parent);
    /// The world point at a corridor offset and height; false (logged) off the terrain or below
    /// the ground.
    bool CorridorPoint(float x, float z, float height, const char* what, Engine::Vector3& out) const;
    // LevelSceneBuilderMarkers.cpp
    void BuildMarkers();
    void BuildBestDistanceWall();
    void BuildPrewarm();
    // LevelSceneBuilderOptimizer.cpp
    void BuildOptimizer();
    /// The level's low-frame-rate check takes the low-end path (after BuildMarkers).
    void WireLowFrameRatePath();
    // LevelSceneBuilderProps.cpp
    void BuildProps();
    int ScatterGroup(const LevelDescription::PropGroup& group, int groupIndex, Engine::Transform* parent);
    bool IsClearOfStructures(float x, float z, float margin) const;
    // LevelSceneBuilderTrees.cpp
    /// The terrain's prototype index of a tree kind, its prototype made by build on first use
    /// (tintable parts carry a "_Color" block that each tree's colour multiplies).
    int TreePrototypeIndex(const std::string& kind, const std::function<void(Engine::GameObject*)>& build);
    /// The built-in kinds ("PineTree", "RoundTree") with the level's trunk colour.
    int BuiltInTreePrototypeIndex(const std::string& kind, Engine::Color trunkColour);
    /// Adds a tree instance at a world foot position (to the given terrain; none: the level's).
    void AddTreeInstance(int prototype, Engine::Vector3 foot, Engine::Vector2 scale, float yawDegrees,
                         Engine::Color leaves, Engine::Terrain* terrain = nullptr);
    /// The tree terrain of a prop group in a switchable object set: a terrain of tree instances
    /// only, on the group's object, so its trees and their shadows show and hide with the set.
    Engine::Terrain* SetTreeTerrain(Engine::Transform* group);
    /// The terrains plant their trees; their still shadows for the decal-shadow mode.
    void PlantTrees();
    // LevelSceneBuilderPropKinds.cpp
    int ScatterKind(const LevelDescription::PropGroup& group, const PropKindDescription& kind, int groupIndex,
                    Engine::Transform* parent);
    /// The parent of a prop group: Props itself, or its usual or alternative object set.
    Engine::Transform* PropSetParent(const std::string& set, Engine::Transform* props);
    // LevelSceneBuilderLowEnd.cpp
    /// Hands the low-end optimiser what of a placed group (below its share) the lighter level
    /// leaves out: props now, trees (instances from firstTree on) once planted.
    void MarkLowEndLeftOut(const LevelDescription::PropGroup& group, Engine::Transform* groupObject,
                           size_t firstTree);
    /// The planted copies of the trees marked, to the optimiser (after PlantTrees).
    void HandOverLowEndTrees();
    // LevelSceneBuilderCameras.cpp
    void BuildCameras();
    void SpawnPlane(int tier);

    Engine::Color Colour(const std::string& text, Engine::Color fallback, const char* where) const;
    /// An object drawing shape scaled by size at a local pose under parent.
    Engine::GameObject* Part(const char* name, ContentShape shape, Engine::Transform* parent,
                             Engine::Vector3 position, Engine::Vector3 size,
                             std::shared_ptr<Engine::Material> material,
                             Engine::Vector3 euler = Engine::Vector3::zero()) const;
    /// World top of the launch deck.
    float DeckTop() const;

    std::shared_ptr<const LevelDescription> _level;
    std::shared_ptr<const LevelTerrain> _terrain;
    /// Trees the low-end level leaves out: their terrain and instance index.
    std::vector<std::pair<Engine::Terrain*, size_t>> _lowEndTrees;
    LevelSceneReferences* _refs;
    mutable ContentMaterials _materials;
};

}  // namespace Game::Content::Levels
