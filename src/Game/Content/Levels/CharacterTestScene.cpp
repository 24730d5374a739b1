/*
 * Sets up a small stand-alone scene for trying out a pilot's animations by hand. Register gives
 * the scene manager a callback, and Build runs from it to create the light, ground, crate, pilot,
 * camera and button canvas. The animator controller is put together in code: Swing makes the two
 * arm-swinging clips, and TestController joins them with an idle and a jump clip, with a trigger
 * for each state but idle. Build then stores the animator, the character's root and the four
 * buttons in one CharacterController.
 */
#include "Game/Content/Levels/CharacterTestScene.h"

#include <memory>

#include "Game/Content/ContentMaterials.h"
#include "Game/Content/Planes/PilotBuilder.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Others/Others/CharacterController.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/Primitives.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/UI/Button.h"

namespace Game::Content::Levels {

using Engine::AnimatedProperty;
using Engine::AnimationClip;
using Engine::AnimationCurve;
using Engine::GameObject;
using Engine::Vector3;

namespace {

/// Both arms swinging about x by amplitude degrees, period seconds a stride.
std::shared_ptr<AnimationClip> Swing(float amplitude, float period) {
    auto clip = std::make_shared<AnimationClip>();
    clip->wrapMode = Engine::WrapMode::Loop;
    // The arms reach the opposite extreme at half time and are back at the first key's value at
    // the end, so the loop joins without a jump. Swing(35, 1) takes the left arm from 35 to -35 at
    // 0.5 s and back to 35 at 1 s, the right arm mirrored.
    float half = period * 0.5f;
    clip->SetCurve("Chest/UpperArmL", AnimatedProperty::LocalEulerX,
                   AnimationCurve({{0.0f, amplitude}, {half, -amplitude}, {period, amplitude}}));
    clip->SetCurve("Chest/UpperArmR", AnimatedProperty::LocalEulerX,
                   AnimationCurve({{0.0f, -amplitude}, {half, amplitude}, {period, -amplitude}}));
    // The chest tilt stays on one side of zero, so the body leans while it moves: 5.25 to 8.75
    // degrees for an amplitude of 35, 10.5 to 17.5 for 70.
    clip->SetCurve(
        "Chest", AnimatedProperty::LocalEulerX,
        AnimationCurve({{0.0f, amplitude * 0.15f}, {half, amplitude * 0.25f}, {period, amplitude * 0.15f}}));
    return clip;
}

std::shared_ptr<Engine::AnimatorController> TestController() {
    auto idle = std::make_shared<AnimationClip>();
    idle->wrapMode = Engine::WrapMode::Loop;
    idle->SetCurve("Chest", AnimatedProperty::LocalEulerX, AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    auto jump = std::make_shared<AnimationClip>();
    // Lifts the chest by 0.26 at 0.3 s and returns it to its starting height at 0.6 s. The arms
    // lie under the chest in the path, so they rise with it; the character's root stays where it
    // is.
    jump->SetCurve("Chest", AnimatedProperty::LocalPositionY,
                   AnimationCurve({{0.0f, 0.19f}, {0.3f, 0.45f}, {0.6f, 0.19f}}));
    // The arms turn in opposite directions about z and peak at 0.3 s, together with the chest.
    jump->SetCurve("Chest/UpperArmL", AnimatedProperty::LocalEulerZ,
                   AnimationCurve({{0.0f, 0.0f}, {0.3f, -150.0f}, {0.6f, 0.0f}}));
    jump->SetCurve("Chest/UpperArmR", AnimatedProperty::LocalEulerZ,
                   AnimationCurve({{0.0f, 0.0f}, {0.3f, 150.0f}, {0.6f, 0.0f}}));
    auto c = std::make_shared<Engine::AnimatorController>();
    int idleState = c->AddState("Idle", idle);
    // Same order as triggers below, since the loop pairs them by index; the landing transition
    // also relies on Jump being at index 2.
    int states[] = {c->AddState("Walk", Swing(35.0f, 1.0f)), c->AddState("Run", Swing(70.0f, 0.5f)),
                    c->AddState("Jump", jump)};
    const char* triggers[] = {"Walk", "Run", "Jump"};
    for (int i = 0; i < 3; ++i) {
        c->AddParameter(triggers[i], Engine::AnimatorControllerParameterType::Trigger);
        // Starting from any state lets a trigger interrupt whatever is playing, so Walk can go
        // straight to Run without passing through Idle.
        c->AddAnyStateTransition(states[i])
            .AddCondition(triggers[i], Engine::AnimatorConditionMode::If)
            .duration = 0.15f;
    }
    // The jump lands back in the idle pose.
    auto& land = c->AddTransition(states[2], idleState);
    // This transition has no condition, so the exit time alone ends the jump: 1.0 is the full
    // length of the clip, 0.6 s. Walk and Run have no such way out and loop until another trigger
    // fires.
    land.hasExitTime = true;
    land.exitTime = 1.0f;
    return c;
}

}  // namespace

void CharacterTestScene::Register() {
    if (Engine::SceneManager::IsRegistered(ScenePath)) return;
    // The callback ignores its scene argument because Build creates its objects in the active
    // scene.
    Engine::SceneManager::RegisterScene(ScenePath, -1, [](Engine::Scene) { Build(); });
}

void CharacterTestScene::Build() {
    // Static, so the materials outlive this call and are shared if the scene is built again.
    static ContentMaterials materials;
    Engine::RenderSettings::skyTopColor = Engine::Color(0.35f, 0.6f, 0.92f);
    Engine::RenderSettings::skyHorizonColor = Engine::Color(0.85f, 0.92f, 1.0f);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Engine::Quaternion::Euler(50.0f, 30.0f, 0.0f));
    sun->AddComponent<Engine::Light>();

    GameObject* ground = Engine::Primitives::CreateWithMesh("Ground", Engine::MeshFactory::Cube(),
                                                            materials.Lit(Engine::Color(0.45f, 0.7f, 0.35f)));
    // The cube is 1 high after scaling, so a centre at -0.5 puts the ground's top at y = 0. The
    // crate below, 0.5 high and centred at 0.25, stands exactly on it.
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->transform()->SetLocalScale({20.0f, 1.0f, 20.0f});
    // The collider keeps the unit cube's size, as the object's scale stretches it along with the
    // mesh; giving it the scaled size would apply the scale twice.
    ground->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3::one());
    GameObject* crate = Engine::Primitives::CreateWithMesh("Crate", Engine::MeshFactory::Cube(),
                                                           materials.Lit(Engine::Color(0.6f, 0.42f, 0.25f)));
    crate->transform()->SetPosition({0.0f, 0.25f, 0.0f});
    crate->transform()->SetLocalScale({0.6f, 0.5f, 0.6f});
    crate->AddComponent<Engine::BoxCollider>(Vector3::zero(), Vector3::one());

    GameObject* root = GameObject::Create("Character");
    auto body = Planes::PilotBuilder::BuildBody(root->transform(), {0.0f, 0.58f, 0.0f}, materials,
                                                Planes::PilotBuilder::Pose::Seated);
    // The animator sits on the pelvis, not on the root, because the clips' paths start at "Chest"
    // and are resolved from the animator's own object.
    auto* animator = body.pelvis->AddComponent<Engine::Animator>();
    animator->SetController(TestController());

    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({1.6f, 1.4f, 2.6f});
    // Aims from the current position, so the position has to be set first.
    eye->transform()->LookAt({0.0f, 0.8f, 0.0f});
    eye->AddComponent<Engine::Camera>();

    using Screens::ScreenWidgets;
    GameObject* canvas = ScreenWidgets::Canvas("CharacterTestCanvas", 10);
    auto* controller = canvas->AddComponent<Others::Others::CharacterController>();
    controller->animator = animator;
    controller->character = root;
    const Engine::Color colours[] = {{0.3f, 0.75f, 0.35f, 1.0f},
                                     {0.25f, 0.55f, 0.95f, 1.0f},
                                     {1.0f, 0.7f, 0.2f, 1.0f},
                                     {0.9f, 0.3f, 0.25f, 1.0f}};
    const char* labels[] = {"Walk", "Run", "Jump", "Ragdoll"};
    // Addresses of the controller's own fields, so the loop below fills them directly. Colours,
    // labels and slots are matched by index and must keep the same order.
    Engine::Ref<Engine::UI::Button>* slots[] = {&controller->walkButton, &controller->runButton,
                                                &controller->jumpButton, &controller->ragdollButton};
    // Centres sit at x = -390, -130, 130 and 390, a row centred on the canvas; with buttons 230
    // wide and a step of 260, 30 remains between neighbours.
    for (int i = 0; i < 4; ++i) {
        *slots[i] = ScreenWidgets::Button(
            std::string(labels[i]) + "Button", canvas->transform(),
            ScreenWidgets::At({0.5f, 0.0f}, {-390.0f + 260.0f * static_cast<float>(i), 160.0f},
                              {230.0f, 120.0f}, colours[i]),
            labels[i], ScreenWidgets::At({0.5f, 0.5f}, {0, 0}, {230, 120}, Engine::Color::white(), 44));
    }
}

}  // namespace Game::Content::Levels
