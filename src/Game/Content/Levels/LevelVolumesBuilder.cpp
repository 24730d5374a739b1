/*
 * Turns the volumes of a level description into scene objects, each a trigger box with the
 * component that gives its kind an effect, and adds the camera's speed streaks and the flight
 * limits. Build drives this: it validates each entry, creates the object, then copies the level's
 * values into the component. Storms look up the sun and the clouds in the active scene, so those
 * objects have to exist before Build runs. Water is wired separately through MakeWater, which
 * shares one registered splash template among all bodies of water.
 */
#include "Game/Content/Levels/LevelVolumesBuilder.h"

#include <set>
#include <string>

#include "Game/Content/ContentColor.h"
#include "Game/Content/ContentMaterials.h"
#include "Game/Content/ContentMeshes.h"
#include "Game/Features/Fx/CameraFxController.h"
#include "Game/Objects/Others/TurbulenceCloud.h"
#include "Game/Others/Others/GravityChangeTrigger.h"
#include "Game/Others/Others/LightArea.h"
#include "Game/Others/Others/LightingChangeArea.h"
#include "Game/Others/Others/SafeLimits.h"
#include "Game/Others/Others/StormTrigger.h"
#include "Game/Others/Others/Water.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "engine/Core/ActivationBatch.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/Primitives.h"

namespace Game::Content::Levels {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using Utils::Others::ColliderListener;

namespace {

// Kinds that Build accepts. Each name needs a matching branch there: one listed only here would
// pass the check and be counted as placed, yet stay a bare trigger box.
const std::set<std::string> kKinds = {"Gravity", "Storm", "Light", "Shadow", "Lighting", "TurbulenceCloud"};

// The field name only labels the report, as in "level Canyon volume fogColor"; the result is the
// fallback when the text is bad.
Color ParseColour(const std::string& text, Color fallback, const LevelDescription& level, const char* field) {
    return ContentColor::Parse(text, fallback, "level " + level.levelName + " volume " + field);
}

// Searches top-level objects only, not their children; the first match wins, and null means there
// is none.
GameObject* FindRoot(std::string_view name) {
    for (GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (root->name() == name) return root;
    return nullptr;
}

/// A drifting cloud: a few overlapping puffs and the trigger the plane flies through.
void DrawCloud(GameObject* go, Vector3 size, ContentMaterials& materials) {
    auto material = materials.Glowing(Color(0.97f, 0.97f, 1.0f), Color(0.25f, 0.25f, 0.28f), 0.1f);
    // Offsets are fractions of the volume's size. For a size of (20, 10, 20) the second puff sits
    // at (-6, -1, 2) and every puff is scaled to (12, 6, 12).
    const Vector3 puffs[] = {
        {0.0f, 0.0f, 0.0f}, {-0.3f, -0.1f, 0.1f}, {0.3f, -0.05f, -0.1f}, {0.1f, 0.2f, 0.0f}};
    for (const Vector3& p : puffs) {
        GameObject* puff = Engine::Primitives::CreateWithMesh(
            "Puff", ContentMeshes::Get(ContentShape::Sphere), material, go->transform());
        puff->transform()->SetLocalPosition(Vector3::Scale(p, size));
        puff->transform()->SetLocalScale(size * 0.6f);
    }
}

void AddCameraStreaks() {
    Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return;
    GameObject* go = GameObject::Create("SpeedFx", camera->transform());
    go->transform()->SetLocalPosition({0.0f, 0.0f, 14.0f});
    // The half turn about y points the emitter back at the camera, so the streaks rush towards the
    // viewer.
    go->transform()->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    ps->playOnAwake = false;
    // Lifetime and speed go together: 35 to 50 units per second for 0.35 s covers 12.25 to 17.5
    // units, about the 14 between emitter and camera. Changing one alone makes streaks die early
    // or overshoot.
    ps->main().startLifetime = 0.35f;
    ps->main().startSpeed = Engine::RandomRange(35.0f, 50.0f);
    ps->main().startSize = Engine::RandomRange(0.05f, 0.12f);
    ps->main().startColor = Color(1.0f, 1.0f, 1.0f, 0.55f);
    ps->main().simulationSpace = Engine::ParticleSimulationSpace::World;
    ps->emission().rateOverTime = 70.0f;
    ps->shape().shapeType = Engine::ParticleShapeType::Box;
    ps->shape().boxSize = {14.0f, 9.0f, 1.0f};
    auto* fx = camera->gameObject()->AddComponent<Features::Fx::CameraFxController>();
    // The system does not play on awake, so the controller is handed it here.
    fx->speedFx = ps;
}

}  // namespace

const char* LevelVolumesBuilder::SplashTemplate() {
    static constexpr const char* kName = "WaterSplash";
    // Registers on the first call only; later calls just return the name, which is a literal and
    // stays valid for the whole run.
    if (!Engine::Templates::IsRegistered(kName))
        Engine::Templates::Register(kName, [] {
            GameObject* go = GameObject::Create(kName);
            auto* ps = go->AddComponent<Engine::ParticleSystem>();
            auto& m = ps->main();
            m.looping = false;
            m.duration = 1.0f;
            m.startLifetime = Engine::RandomRange(0.5f, 1.0f);
            m.startSpeed = Engine::RandomRange(6.0f, 11.0f);
            m.startSize = Engine::RandomRange(0.25f, 0.6f);
            m.startColor = Engine::RandomColor(Color(1.0f, 1.0f, 1.0f, 0.9f), Color(0.7f, 0.88f, 1.0f, 0.8f));
            m.gravityModifier = 1.0f;
            m.simulationSpace = Engine::ParticleSimulationSpace::World;
            // With no continuous rate, the burst below is the only source of particles.
            ps->emission().rateOverTime = 0.0f;
            ps->emission().bursts.push_back({0.0f, 40, 1, 0.01f});
            ps->shape().angle = 30.0f;
            ps->shape().radius = 0.6f;
            // Up out of the water.
            go->transform()->SetRotation(Engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
            return go;
        });
    return kName;
}

void LevelVolumesBuilder::MakeWater(GameObject* body, GameObject* trigger, GameObject* surface) {
    // Body and trigger are both required, while a null surface is passed on as it is.
    if (body == nullptr || trigger == nullptr) return;
    // Stays open until the function returns, so it spans both the added components and the fields
    // set on them afterwards.
    Engine::ActivationBatch batch;
    auto* listener = trigger->AddComponent<ColliderListener>();
    auto* water = body->AddComponent<Others::Others::Water>();
    water->triggerListener = listener;
    water->waterObject = surface;
    // SplashTemplate runs first and registers the name, so the lookup cannot come before the
    // registration.
    water->splashEffectTemplate = Engine::Templates::Get(SplashTemplate());
}

// Returns how many volumes were placed, leaving out skipped ones, the streaks and the safe box.
int LevelVolumesBuilder::Build(const LevelDescription& level) {
    Engine::ActivationBatch batch;
    ContentMaterials materials;
    AddCameraStreaks();
    const auto& v = level.volumes;
    if (v.safeBox.present) {
        auto* limits = GameObject::Create("SafeLimits")->AddComponent<Others::Others::SafeLimits>();
        limits->xRange = v.safeBox.xRange;
        limits->yUp = v.safeBox.yUp;
        limits->yDown = v.safeBox.yDown;
    }
    // A level without volumes still has its streaks and limits by now; it just gets no empty root.
    if (v.volumes.empty()) return 0;
    GameObject* root = GameObject::Create("Volumes");
    int placed = 0, index = 0;
    for (const auto& volume : v.volumes) {
        // Counted before the check, so it is the entry's place in the file, starting at 1. If the
        // second of three is skipped, the objects end in 1 and 3 and the result is 2.
        ++index;
        // Every axis must be above zero, so (10, 0, 10) is skipped. Negating the whole test also
        // rejects NaN, which a check for <= 0 would let through.
        if (kKinds.count(volume.kind) == 0 ||
            !(volume.size.x > 0.0f && volume.size.y > 0.0f && volume.size.z > 0.0f)) {
            Engine::Debug::LogWarning(
                "[Levels] level " + level.levelName + ": volume " + std::to_string(index) + " (kind \"" +
                volume.kind + "\") " +
                (kKinds.count(volume.kind) == 0 ? "is of an unknown kind" : "has no size") + "; skipped");
            continue;
        }
        GameObject* go =
            GameObject::Create(volume.kind + "Volume" + std::to_string(index), root->transform());
        go->transform()->SetPosition(volume.center);
        // The size goes into the collider and the object's scale is left alone; DrawCloud relies
        // on this, since scaling the object too would enlarge its child puffs a second time.
        auto* box = go->AddComponent<Engine::BoxCollider>(Vector3::zero(), volume.size);
        box->SetIsTrigger(true);
        auto* listener = go->AddComponent<ColliderListener>();
        if (volume.kind == "Gravity") {
            auto* g = go->AddComponent<Others::Others::GravityChangeTrigger>();
            g->newGravityDirection = volume.direction;
            g->triggerListener = listener;
        } else if (volume.kind == "Storm") {
            auto* s = go->AddComponent<Others::Others::StormTrigger>();
            s->colliderListener = listener;
            // The trigger's own colours serve as fallbacks, so they must be read before being
            // overwritten.
            s->stormSkyboxMaterialColor =
                ParseColour(volume.skyColor, s->stormSkyboxMaterialColor, level, "skyColor");
            s->stormDirectionalLightColor =
                ParseColour(volume.sunColor, s->stormDirectionalLightColor, level, "sunColor");
            s->stormAmbientLight =
                ParseColour(volume.ambientStorm, s->stormAmbientLight, level, "ambientStorm");
            s->stormFogColor = ParseColour(volume.fogColor, s->stormFogColor, level, "fogColor");
            s->cloudsParticleSystemStormColor =
                ParseColour(volume.cloudColor, s->cloudsParticleSystemStormColor, level, "cloudColor");
            s->stormFogStartDistance = volume.fogStartDistance;
            s->directionalLight = Engine::Light::FirstDirectional();
            // Without a "Props" root holding "Clouds", the storm keeps its default for this field.
            if (GameObject* props = FindRoot("Props"))
                if (Engine::Transform* clouds = props->transform()->Find("Clouds"))
                    s->cloudParticleSystemsParent = clouds;
        } else if (volume.kind == "Light" || volume.kind == "Shadow") {
            auto* a = go->AddComponent<Others::Others::LightArea>();
            a->type = volume.kind == "Light" ? Others::Others::LightArea::Type::Light
                                             : Others::Others::LightArea::Type::Shadow;
            a->priority = volume.priority;
            // Light and lighting areas take the box itself, where the other kinds take the
            // listener.
            a->meshCollider = box;
        } else if (volume.kind == "Lighting") {
            auto* a = go->AddComponent<Others::Others::LightingChangeArea>();
            a->priority = volume.priority;
            a->directionalLightIntensity = volume.intensity;
            // White applies only to unreadable text; an omitted field already carries the default
            // from LevelVolumes.
            a->environmentLightingAmbientColor =
                ParseColour(volume.ambient, Color::white(), level, "ambient");
            a->meshCollider = box;
        } else if (volume.kind == "TurbulenceCloud") {
            go->AddComponent<Objects::Others::TurbulenceCloud>()->triggerListener = listener;
            // Drawn from the same size as the trigger, so the visible cloud follows the box the
            // plane enters.
            DrawCloud(go, volume.size, materials);
        }
        ++placed;
    }
    return placed;
}

}  // namespace Game::Content::Levels
