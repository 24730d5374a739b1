// The level markers' behaviour: the finish line detects the plane and may be moved by the remote
// distance factors, its wall hugs the ground, and the best-distance wall waits for the gameplay
// handler to place it.

#include "Game/Content/ContentColor.h"
#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Pickups/EventPickupTemplates.h"
#include "Game/Content/Pickups/PickupTemplates.h"
#include "Game/Content/Pickups/WallMesh.h"
#include "Game/Handlers/LevelPrewarmHandler.h"
#include "Game/Objects/Others/BestDistanceWall.h"
#include "Game/Objects/Others/FinishLine.h"
#include "Game/Others/ActionDoers/ActionDoer.h"
#include "Game/Others/Others/AverageFPSDetector.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Math/Mathf.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshConformDeformer.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Primitives.h"
#include "engine/Rendering/Texture2D.h"

namespace Game::Content::Levels {

using Engine::GameObject;
using Engine::Vector3;
using Halvorn::Utility::LogWrapper::GameLog;

namespace {

constexpr int kWallColumns = 32;
/// Metres: about a plane's wingspan, under the crash camera's eye height.
constexpr float kBestDistanceWallHeight = 4.0f;

/// Turns a cube wall into a strip of columns the deformer can bend; its foot stays on the water
/// where the ground is under it.
Engine::MeshConformDeformer* MakeConforming(GameObject* wall, float waterLevel) {
    if (auto* filter = wall->GetComponent<Engine::MeshFilter>())
        filter->sharedMesh = Pickups::WallMesh(kWallColumns);
    auto* deformer = wall->AddComponent<Engine::MeshConformDeformer>();
    deformer->groundFloor = waterLevel;
    return deformer;
}

/// Stretches a gate's part down to the ground below it while its top stays where it was built, so
/// the gate still stands when the line is moved onto lower ground.
void ReachDown(GameObject* part, float waterLevel) {
    auto* deformer = part->AddComponent<Engine::MeshConformDeformer>();
    deformer->keepTop = true;
    deformer->groundOffset = 0.0f;
    deformer->groundFloor = waterLevel;
}

/// Rows of the best-distance wall's picture, foot to top.
constexpr int kWallFadeRows = 32;
/// The wall's opacity at its foot and at its top edge.
constexpr float kWallFootAlpha = 0.45f;
constexpr float kWallTopAlpha = 0.04f;

/// White fading out upwards; the material's colour tints it.
std::shared_ptr<Engine::Texture2D> BestDistanceWallFade() {
    static const std::shared_ptr<Engine::Texture2D> fade = [] {
        auto texture = Engine::Texture2D::Painted(1, kWallFadeRows, [](std::span<Engine::Color32> pixels) {
            for (int y = 0; y < kWallFadeRows; ++y) {
                float t = static_cast<float>(y) / static_cast<float>(kWallFadeRows - 1);
                float a = Engine::Mathf::Lerp(kWallFootAlpha, kWallTopAlpha, t * (2.0f - t));
                pixels[static_cast<size_t>(y)] = Engine::Color32::From(Engine::Color(1.0f, 1.0f, 1.0f, a));
            }
        });
        texture->name = "BestDistanceWallFade";
        texture->wrapMode = Engine::TextureWrapMode::Clamp;
        return texture;
    }();
    return fade;
}

/// The wall's own material (its alpha is faded), not one shared with other props of its colour.
std::shared_ptr<Engine::Material> BestDistanceWallMaterial(Engine::Color colour) {
    auto material = Engine::Material::Create(colour, Engine::ShadingModel::Unlit, "Best distance wall");
    material->SetRenderingMode(Engine::RenderingMode::Transparent);
    material->mainTexture = BestDistanceWallFade();
    return material;
}

GameObject* Child(GameObject* parent, std::string_view name) {
    for (const auto& child : parent->children())
        if (child->name() == name) return child.get();
    return nullptr;
}

/// The behaviour of a built finish gate: the plane's detection, the wall that hangs from the
/// banner down to the ground, and the posts' lowest blocks that reach the ground.
Objects::Others::FinishLine* MakeFinishLine(GameObject* root, float waterLevel) {
    if (root == nullptr) return nullptr;
    auto* line = root->AddComponent<Objects::Others::FinishLine>();
    if (GameObject* trigger = Child(root, "FinishTrigger"))
        line->triggerListener = trigger->AddComponent<Utils::Others::ColliderListener>();
    if (GameObject* wall = Child(root, "Wall")) {
        line->wallRenderer = wall->GetComponent<Engine::MeshRenderer>();
        MakeConforming(wall, waterLevel)->keepTop = true;
    }
    for (std::string_view post : {"PostLeft", "PostRight"})
        if (GameObject* foot = Child(root, post)) ReachDown(foot, waterLevel);
    return line;
}

}  // namespace

void LevelSceneBuilder::BuildMarkers() {
    const float water = _level->terrain.waterLevel;
    _refs->finishLineComponent = MakeFinishLine(_refs->finishLine.get(), water);
    _refs->alternativeFinishLineComponent = MakeFinishLine(_refs->alternativeFinishLine.get(), water);
    BuildBestDistanceWall();
    BuildPrewarm();
}

void LevelSceneBuilder::BuildPrewarm() {
    // The prewarm camera starts behind the slingshot looking down the course, as the player will.
    const auto& settings = _level->prewarm;
    float startZ = _level->launchPlatform.backZ - Engine::Mathf::Max(settings.cameraBack, 0.0f);
    float cx = LevelTerrain::CorridorCenterX(_level->terrain, startZ);
    float ground = Engine::Mathf::Max(_terrain->HeightAt(cx, startZ), _level->terrain.waterLevel);
    GameObject* root = GameObject::Create("LevelPrewarm");
    auto* prewarm = root->AddComponent<Handlers::LevelPrewarmHandler>();
    GameObject* cameraObject = GameObject::Create("LevelPrewarmCamera", root->transform());
    cameraObject->transform()->SetPosition(
        {cx, ground + Engine::Mathf::Clamp(settings.cameraHeight, 2.0f, 300.0f), startZ});
    cameraObject->transform()->SetRotation(
        Engine::Quaternion::Euler({Engine::Mathf::Clamp(settings.cameraPitch, -30.0f, 60.0f), 0.0f, 0.0f}));
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    cameraObject->SetActive(false);
    prewarm->levelPrewarmCamera = camera;
    prewarm->finishLine = _refs->finishLineComponent;
    // What first appears in flight: shown once here, it is ready when the plane meets it.
    Pickups::EventPickupTemplates::EnsureRegistered();
    for (const std::string& name : settings.templates) {
        if (!Engine::Templates::IsRegistered(name)) {
            GameLog::LogWarning("Levels",
                                _level->sourcePath + ": unknown prewarm template \"" + name + "\"; skipped");
            continue;
        }
        prewarm->prewarmTemplatesList.push_back(Engine::Templates::Get(name));
    }
    root->AddComponent<Others::Others::AverageFPSDetector>();
    root->AddComponent<Others::ActionDoers::OnDetectedLowFPSActionDoer>();
    root->AddComponent<Others::ActionDoers::OnPlaneDragHandlerAboutToLaunchPlaneActionDoer>();
    _refs->levelPrewarmHandler = prewarm;
}

void LevelSceneBuilder::BuildBestDistanceWall() {
    const auto& f = _level->finishLine;
    const auto& st = _level->look.structures;
    Engine::Color colour =
        Colour(st.finishWallColor, Engine::Color(1.0f, 0.88f, 0.35f), "look.structures.finishWallColor");
    // Unlit: the crash camera often looks at the wall's shaded side from close by, where a lit
    // wall filled the picture with a dark veil. Low and see-through: a band across the course
    // that reads from the air, not a screen in front of the crash view (the wall stands where
    // a new record's pole is planted). The picture carries the see-through look, so the
    // material itself fades between 0 and fully shown.
    colour.a = 1.0f;
    float startZ = _level->launchPlatform.planeZ;
    float cx = LevelTerrain::CorridorCenterX(_level->terrain, startZ);
    float ground = Engine::Mathf::Max(_terrain->HeightAt(cx, startZ), _level->terrain.waterLevel);

    // High above the ground: the handler's downward ray finds the ground from there, and the
    // deformer brings the wall's foot down onto it.
    GameObject* root = GameObject::Create("BestDistanceWall");
    root->transform()->SetPosition({cx, ground + 40.0f, startZ});
    auto* wall = root->AddComponent<Objects::Others::BestDistanceWall>();
    GameObject* mesh =
        Part("Wall", ContentShape::Cube, root->transform(), {0.0f, kBestDistanceWallHeight * 0.5f, 0.0f},
             {f.width, kBestDistanceWallHeight, 1.0f}, BestDistanceWallMaterial(colour));
    if (auto* renderer = mesh->GetComponent<Engine::MeshRenderer>())
        renderer->shadowCastingMode = Engine::ShadowCastingMode::Off;
    wall->meshRenderer = mesh->GetComponent<Engine::MeshRenderer>();
    wall->meshConformDeformer = MakeConforming(mesh, _level->terrain.waterLevel);
    // Hidden until the gameplay handler places it at the player's best distance.
    root->SetActive(false);
    _refs->bestDistanceWall = wall;
}

}  // namespace Game::Content::Levels
