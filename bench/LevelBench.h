#pragma once
// What the benchmarks that draw a level share: a clean engine with the game's content and a
// level file built as a scene (with its plane), the plane flying on down the course and the
// flight camera behind it; parts of the level can be hidden to see what each costs.

#include <memory>
#include <string>

#include "Game/Content/Levels/GameplayTemplates.h"
#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Levels/LevelScenes.h"
#include "Game/Content/Pickups/PickupTemplates.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Core/EventSubscriber.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/OGOptimization/DecalShadow.h"
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "Game/OGOptimization/TerrainScatterGrass.h"
#include "Game/OGOptimization/TerrainStaticDecalShadows.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/Terrain.h"

namespace LevelBench {

/// Resets the engine, registers the game's templates and loads the level file named (a pack's
/// level needs its pack loaded first) as the scene sceneName, built light when lowEnd.
inline Game::Content::Levels::LevelSceneReferences* LoadLevel(const std::string& levelName, bool lowEnd,
                                                              const char* sceneName = "Bench/Level") {
    using namespace Engine;
    using namespace Game::Content;
    FrameLoop::Reset();
    SceneManager::Reset();
    Physics::ResetSettings();
    Resources::ResetRoots();
    Templates::Clear();
    RenderSettings::Reset();
    Debug::SetConsoleEnabled(false);
    Halvorn::SignalHub::SignalHub::Reset();
    Levels::LevelSceneBuilder::EnsureProjectLayers();
    Levels::GameplayTemplates::RegisterAll();
    Planes::PlaneTemplates::RegisterAll();
    Pickups::PickupTemplates::RegisterAll();
    GameObject* subscriber = GameObject::Create("EventSubscriber");
    subscriber->AddComponent<Game::Core::EventSubscriber>()->Init();
    Object::DontDestroyOnLoad(subscriber);
    Game::OGOptimization::SabanaLevelOptimizer::ResetLowEndMode();
    if (lowEnd) Game::OGOptimization::SabanaLevelOptimizer::EnterLowEndMode();
    SceneManager::RegisterScene(sceneName, -1, [levelName](Scene) {
        if (auto level = Levels::LevelScenes::LoadDescription(levelName))
            Levels::LevelSceneBuilder::Build(
                std::make_shared<const Levels::LevelDescription>(std::move(*level)));
    });
    SceneManager::LoadScene(sceneName);
    FrameLoop::Tick(1.0 / 60.0);
    return Levels::LevelSceneReferences::FindInScene();
}

/// The plane flies on at a steady velocity, without gravity.
inline void Fly(Game::Content::Levels::LevelSceneReferences& level, Engine::Vector3 velocity) {
    Engine::Physics::SetGravity(Engine::Vector3::zero());
    auto* plane = level.plane.get();
    auto* model = plane != nullptr ? plane->GetPlaneModel() : nullptr;
    if (model == nullptr) return;
    if (Engine::Rigidbody* body = model->Rigidbody()) body->SetVelocity(velocity);
    for (const auto& part : model->GetOtherRigidbodiesList())
        if (Engine::Rigidbody* body = part.get()) body->SetVelocity(velocity);
}

/// The flight camera: behind and above the plane, looking ahead of it.
inline void FollowPlane(Game::Content::Levels::LevelSceneReferences& level) {
    auto* plane = level.plane.get();
    Engine::Camera* camera = level.mainCamera.get();
    if (plane == nullptr || camera == nullptr) return;
    auto* model = plane->GetPlaneModel();
    Engine::Vector3 p = model != nullptr && model->Rigidbody() != nullptr ? model->Rigidbody()->position()
                                                                          : plane->transform()->position();
    camera->transform()->SetPosition(p + Engine::Vector3{0.0f, 7.0f, -20.0f});
    camera->transform()->LookAt(p + Engine::Vector3{0.0f, 0.0f, 30.0f});
}

/// What Hide can take out of a level. The numbers are bench arguments: keep them.
enum class Part { None, Grass, Trees, Props, Water, Shadows, Pickups, Everything, Ground, SunShadows };

/// Every prop group but the side trees (trees of a terrain of their own).
inline void HideProps(Engine::Transform* parent) {
    if (parent == nullptr) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        Engine::GameObject* child = parent->GetChild(i)->gameObject();
        if (child->GetComponent<Engine::Terrain>() != nullptr) continue;
        if (!child->GetComponentsInChildren<Engine::Terrain>(true).empty())
            HideProps(child->transform());
        else
            child->SetActive(false);
    }
}

/// Hides a part of the level: grass (both modes'), trees, other props, water, blob and tree
/// shadows, pickups, all but the plane, the ground's own mesh, or the sun's shadow map.
inline void Hide(Game::Content::Levels::LevelSceneReferences& level, Part part) {
    using namespace Engine;
    auto off = [](GameObject* go) {
        if (go != nullptr) go->SetActive(false);
    };
    switch (part) {
        case Part::None:
            break;
        case Part::Grass:
            if (auto* grass = level.terrainScatterGrass.get()) off(grass->gameObject());
            if (auto* terrain = level.drawnTerrain.get()) terrain->detailObjectDistance = 0.0f;
            break;
        case Part::Trees:
            for (Terrain* terrain : GameObject::FindObjectsOfType<Terrain>())
                if (Transform* trees = terrain->transform()->Find("Trees")) off(trees->gameObject());
            break;
        case Part::Props:
            HideProps(level.props ? level.props->transform() : nullptr);
            break;
        case Part::Water:
            for (const auto& water : level.waterObjects) off(water.get());
            break;
        case Part::Shadows:
            for (auto* shadow : GameObject::FindObjectsOfType<Game::OGOptimization::DecalShadow>())
                off(shadow->gameObject());
            for (auto* trees :
                 GameObject::FindObjectsOfType<Game::OGOptimization::TerrainStaticDecalShadows>())
                for (const auto& decal : trees->createdDecals()) off(decal.get());
            break;
        case Part::Pickups:
            off(GameObject::Find("Pickups"));
            off(GameObject::Find("Rings"));
            break;
        case Part::Everything:
            for (Part p : {Part::Grass, Part::Trees, Part::Props, Part::Water, Part::Shadows, Part::Pickups})
                Hide(level, p);
            for (Terrain* terrain : GameObject::FindObjectsOfType<Terrain>()) off(terrain->gameObject());
            Hide(level, Part::Ground);
            off(GameObject::Find("LaunchPlatform"));
            off(GameObject::Find("Slingshot"));
            off(GameObject::Find("FinishLine"));
            break;
        case Part::Ground:
            if (auto* terrain = level.drawnTerrain.get()) {
                terrain->SetDrawHeightmap(false);
                off(GameObject::Find(terrain->gameObject()->name() + "_Mesh"));
            }
            break;
        case Part::SunShadows:
            QualitySettings::shadows = false;
            break;
    }
}

}  // namespace LevelBench
