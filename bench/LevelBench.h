#pragma once
// What the benchmarks that draw a level share: a clean engine with the game's content and a
// level file built as a scene (with its plane), the plane flying on down the course and the
// flight camera behind it.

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
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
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

}  // namespace LevelBench
