/*
 * Resets the engine's global state around each test and builds the scene the rig tests share. A
 * test adds virtual cameras and targets, advances the frame loop, and reads the result from the
 * rendering camera, which the brain drives.
 */
#pragma once
// A clean engine per test, a rendering camera with a brain, and helpers to make virtual cameras.

#include <gtest/gtest.h>

#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/ComposerAim.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/CameraRig/NoiseComponent.h"
#include "engine/CameraRig/RigCamera.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Screen.h"

namespace RigTest {

using namespace Engine;

class RigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the objects are created, so that they belong to the fresh engine.
        FrameLoop::Reset();
        Screen::Reset();
        Debug::SetConsoleEnabled(false);
        GameObject* go = GameObject::Create("Main Camera");
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
    }
    void TearDown() override {
        FrameLoop::Reset();
        Debug::SetConsoleEnabled(true);
    }
    // The default step is 50 frames per second: Tick(25) is half a second.
    static void Tick(int frames = 1, double dt = 0.02) {
        for (int i = 0; i < frames; ++i) FrameLoop::Tick(dt);
    }
    /// Ticks for about `seconds` at `fps` frames per second.
    static void Run(float seconds, float fps) {
        // Rounds to the nearest whole frame: 0.05 s at 30 fps is 1.5 frames and runs 2.
        int frames = static_cast<int>(seconds * fps + 0.5f);
        Tick(frames, 1.0 / fps);
    }
    static RigCamera* MakeCamera(const char* name, Vector3 position, Vector3 euler = {}, int priority = 10) {
        GameObject* go = GameObject::Create(name);
        // The pose is set before the component is added, so the camera starts from it.
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        auto* cam = go->AddComponent<RigCamera>();
        cam->priority = priority;
        return cam;
    }
    static Transform* MakeTarget(const char* name, Vector3 position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->transform();
    }
    // The final picture, shake and blends included; a virtual camera's own state or transform can
    // differ from it.
    Vector3 shownPosition() const { return camera->transform()->position(); }
    Quaternion shownRotation() const { return camera->transform()->rotation(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

// The tolerance applies to each axis separately, not to the distance.
inline void ExpectNear(Vector3 a, Vector3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

inline float AngleBetween(Quaternion a, Quaternion b) {
    return Quaternion::Angle(a, b);
}

}  // namespace RigTest
