/*
 * Builds the globe level-picker scene from code: sky and light, a camera, an ocean ball with land
 * patches, one pin per level and a canvas on top. Build runs the whole sequence, taking the level
 * list from the resolved scenes manager and passing each usable entry to BuildPin, which places it
 * by PinDirection. Pins and continents are children of the globe object, so they turn with it. The
 * Globe component receives the pins' parent, and BuildCanvas then links the screen to that Globe.
 */
#include "Game/Content/Meta/LevelSelectSceneBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "Game/Content/ContentMaterials.h"
#include "Game/Content/ContentMeshes.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Objects/Others/Globe.h"
#include "Game/Others/Others/LevelPoint.h"
#include "Game/UI/Canvases/LevelSelectCanvas.h"
#include "engine/Core/GameObject.h"
#include "engine/Math/Mathf.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/Rendering/Primitives.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Text.h"

namespace Game::Content::Meta {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using W = Screens::ScreenWidgets;

// The material source is created on first use and then shared by every shape in this file, so no
// work happens at program start.
ContentMaterials& Materials() {
    static ContentMaterials materials;
    return materials;
}

// Position, rotation and size are all local to the parent, and euler is in degrees. The mesh
// itself is not altered; size only scales the object.
GameObject* Shape(const char* name, ContentShape shape, Transform* parent, Vector3 position, Vector3 size,
                  Color color, Vector3 euler = Vector3::zero()) {
    GameObject* go =
        Engine::Primitives::CreateWithMesh(name, ContentMeshes::Get(shape), Materials().Lit(color), parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalRotation(Quaternion::Euler(euler));
    go->transform()->SetLocalScale(size);
    return go;
}

void BuildContinents(Transform* globe) {
    // A few flattened green patches hugging the ball.
    const Vector3 spots[] = {{0.3f, 0.5f, -1.0f},  {-0.8f, 0.2f, -0.5f}, {0.9f, -0.3f, 0.2f},
                             {-0.4f, -0.6f, 0.7f}, {0.1f, 0.9f, 0.4f},   {-0.9f, 0.5f, 0.4f}};
    // The counter varies the patches without random numbers: widths cycle through 3.2, 2.9 and
    // 2.6, while depth and colour alternate.
    int i = 0;
    for (Vector3 spot : spots) {
        const Vector3 n = spot.normalized();
        GameObject* patch = Shape("Continent", ContentShape::Sphere, globe,
                                  n * (LevelSelectSceneBuilder::GlobeRadius - 0.35f),
                                  Vector3(3.2f - 0.3f * (i % 3), 0.9f, 2.4f + 0.2f * (i % 2)),
                                  i % 2 == 0 ? Color(0.35f, 0.7f, 0.3f) : Color(0.55f, 0.75f, 0.35f));
        // Replaces the zero rotation Shape has just set, turning the thin y axis along the surface
        // normal so the patch lies flat on the ball.
        patch->transform()->SetLocalRotation(Quaternion::FromToRotation(Vector3::up(), n));
        ++i;
    }
}

// The index sets the pin's place and its name, which counts from one, so index 0 becomes
// LevelPoint_1. The level is only stored on the point.
Others::Others::LevelPoint* BuildPin(Transform* parent, int index, std::shared_ptr<Data::LevelData> level) {
    GameObject* root = GameObject::Create("LevelPoint_" + std::to_string(index + 1), parent);
    const Vector3 n = LevelSelectSceneBuilder::PinDirection(index);
    root->transform()->SetLocalPosition(n * LevelSelectSceneBuilder::GlobeRadius);
    // Local y now points straight out of the globe, so every offset below can be read as height
    // above the ground.
    root->transform()->SetLocalRotation(Quaternion::FromToRotation(Vector3::up(), n));
    auto* point = root->AddComponent<Others::Others::LevelPoint>();
    point->levelData = std::move(level);

    // The pivot stays at the root's origin, on the surface, so tilting it swings stick and head
    // about the pin's foot.
    GameObject* tilt = GameObject::Create("PinTiltPivot", root->transform());
    Shape("Stick", ContentShape::Cylinder, tilt->transform(), {0, 0.4f, 0}, {0.08f, 0.8f, 0.08f},
          Color(0.9f, 0.9f, 0.9f));
    Shape("Head", ContentShape::Sphere, tilt->transform(), {0, 0.85f, 0}, {0.32f, 0.32f, 0.32f},
          Color(0.95f, 0.25f, 0.2f));
    point->pinTiltPivotPoint = tilt->transform();

    // The pivot floats above the head and the plane hangs 0.55 to its side, so turning the pivot
    // about y carries the plane round a circle of that radius.
    GameObject* planePivot = GameObject::Create("PlanePivot", root->transform());
    planePivot->transform()->SetLocalPosition({0, 1.3f, 0});
    Transform* plane = GameObject::Create("Plane", planePivot->transform())->transform();
    plane->SetLocalPosition({0.55f, 0, 0});
    Shape("Body", ContentShape::Capsule, plane, {0, 0, 0}, {0.1f, 0.14f, 0.1f}, Color(1.0f, 0.85f, 0.2f),
          {90, 0, 0});
    Shape("Wing", ContentShape::Cube, plane, {0, 0, 0.02f}, {0.42f, 0.02f, 0.09f},
          Color(0.95f, 0.95f, 0.95f));
    planePivot->SetActive(false);
    point->planePivotPoint = planePivot->transform();

    GameObject* flag = GameObject::Create("Flag", root->transform());
    Shape("Pole", ContentShape::Cylinder, flag->transform(), {0, -0.2f, 0}, {0.03f, 0.45f, 0.03f},
          Color(0.8f, 0.8f, 0.8f));
    Shape("Cloth", ContentShape::Cube, flag->transform(), {0.12f, -0.07f, 0}, {0.22f, 0.14f, 0.02f},
          Color(0.2f, 0.8f, 0.3f));
    flag->SetActive(false);
    point->flag = flag;
    // Both markers share x = 0.3 and differ only in height, 0 and 0.5, which gives the flag a
    // straight path upwards. They belong to the root, not the flag, so they stay put when it
    // moves.
    Transform* start = GameObject::Create("FlagStart", root->transform())->transform();
    start->SetLocalPosition({0.3f, 0.0f, 0});
    Transform* end = GameObject::Create("FlagEnd", root->transform())->transform();
    end->SetLocalPosition({0.3f, 0.5f, 0});
    point->flagStartPoint = start;
    point->flagEndPoint = end;

    GameObject* confetti = GameObject::Create("Confetti", root->transform());
    auto* particles = confetti->AddComponent<Engine::ParticleSystem>();
    particles->main().looping = false;
    particles->main().duration = 0.8f;
    particles->main().startColor = Color(1.0f, 0.8f, 0.3f);
    particles->main().startSize = 0.08f;
    // With the steady rate at zero the burst is the only source of particles, and looping is off,
    // so one play gives one puff.
    particles->emission().rateOverTime = 0.0f;
    particles->emission().bursts = {Engine::ParticleBurst{0.0f, 24, 1, 0.01f}};
    confetti->SetActive(false);
    point->confetti = confetti;
    return point;
}

void BuildCanvas(Objects::Others::Globe* globe) {
    GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    GameObject* canvas = W::Canvas("LevelSelectCanvas", 100);
    auto* screen = canvas->AddComponent<UI::Canvases::LevelSelectCanvas>();
    screen->globe = globe;
    W::Label("Title", canvas->transform(),
             W::At({0.5f, 1.0f}, {0, -140}, {1000, 130}, Color(1, 0.85f, 0.3f, 1), 96), W::L("Globe.Title"));
    screen->levelText = W::Label("Level", canvas->transform(),
                                 W::At({0.5f, 1.0f}, {0, -270}, {1000, 90}, Color::white(), 60), "");
    Engine::UI::Button* back = W::Button(
        "BackButton", canvas->transform(),
        W::At({0.5f, 0.0f}, {0, 200}, {520, 160}, Color(0.3f, 0.75f, 0.35f, 1), 48, "UI/RoundedRect"),
        W::L("Globe.Back"), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 64));
    // The click handler holds a Ref instead of the raw pointer and tests it, so a press after the
    // screen is gone does nothing.
    Engine::Ref<UI::Canvases::LevelSelectCanvas> ref(screen);
    back->onClick.Subscribe(screen, [ref] {
        if (auto* s = ref.get()) s->OnPressedBack();
    });
}

}  // namespace

// Returns a unit vector; callers scale it by the radius. Index 0 has longitude 0 and latitude 40,
// giving about (0, 0.64, -0.77), on the side facing the camera. Each further level drops 7
// degrees, so index 5 is at latitude 5 and index 6 at -2, just past the equator. Index 18 is still
// short of the lower pole at -86.
Vector3 LevelSelectSceneBuilder::PinDirection(int index) {
    // A path that winds down and around the ball, 38 degrees of longitude a level.
    const float longitude = (static_cast<float>(index) * 38.0f) * Engine::Mathf::Deg2Rad;
    const float latitude = (40.0f - static_cast<float>(index) * 7.0f) * Engine::Mathf::Deg2Rad;
    return Vector3(std::sin(longitude) * std::cos(latitude), std::sin(latitude),
                   -std::cos(longitude) * std::cos(latitude));
}

void LevelSelectSceneBuilder::Build() {
    // Render settings are static and outlive a scene, so they are reset before this scene's own
    // values go in; a later reset would discard those.
    Engine::RenderSettings::Reset();
    Engine::RenderSettings::skyTopColor = Color(0.05f, 0.08f, 0.22f);
    Engine::RenderSettings::skyHorizonColor = Color(0.2f, 0.3f, 0.6f);
    Engine::RenderSettings::skyBottomColor = Color(0.05f, 0.06f, 0.15f);
    Engine::RenderSettings::fog = false;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(35.0f, 20.0f, 0.0f));
    sun->AddComponent<Engine::Light>()->intensity = 1.2f;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // A little above the ball's -z side, so the pin turned to the viewer stands up into view.
    cameraObject->transform()->SetPosition({0.0f, 4.5f, -17.0f});
    // Aiming depends on where the camera stands, so the position has to be set first. The view
    // drops 4.7 over 17 units, about 15 degrees downwards.
    cameraObject->transform()->LookAt(Vector3(0.0f, -0.2f, 0.0f));
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->fieldOfView = 45.0f;

    // The ball's scale stays on a child, so pins keep their own sizes.
    GameObject* globeObject = GameObject::Create("Globe");
    globeObject->transform()->SetPosition({0, -0.6f, 0});
    // The scale is a diameter, hence twice GlobeRadius, which puts the surface at the distance
    // BuildPin uses.
    Shape("Ocean", ContentShape::Sphere, globeObject->transform(), Vector3::zero(),
          Vector3::one() * (2.0f * GlobeRadius), Color(0.15f, 0.45f, 0.85f));
    BuildContinents(globeObject->transform());
    GameObject* points = GameObject::Create("LevelPoints", globeObject->transform());
    // Without a scenes manager the globe is still built, only with no pins.
    if (auto* scenes = Core::DI::DiResolver::Resolve<Managers::Scenes::IScenesManager>()) {
        const auto& levels = scenes->DefaultLevelDatasList();
        // An empty entry is skipped but keeps its index, so later pins don't move up: if entry 1
        // is null, entry 2 is still LevelPoint_3 at longitude 76.
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i]) BuildPin(points->transform(), static_cast<int>(i), levels[i]);
    }
    // The pins already exist when the component is added, but the parent link is set only after
    // AddComponent returns.
    auto* globe = globeObject->AddComponent<Objects::Others::Globe>();
    globe->levelPointsParent = points->transform();
    BuildCanvas(globe);
}

}  // namespace Game::Content::Meta
