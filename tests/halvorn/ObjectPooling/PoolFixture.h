#pragma once

#include <gtest/gtest.h>

#include "Halvorn/ObjectPooling/PoolStatics.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"

namespace PoolTest {

/// A clean engine and clean pool tables per test.
class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Halvorn::ObjectPooling::PoolStatics::ResetAll();
        Engine::Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Halvorn::ObjectPooling::PoolStatics::ResetAll();
        Engine::Debug::SetConsoleEnabled(true);
    }
    static void Tick(int frames = 1, double dt = 0.02) {
        for (int i = 0; i < frames; ++i) Engine::FrameLoop::Tick(dt);
    }
    /// An inactive template object, as a scene keeps one.
    static Engine::GameObject* MakeTemplate(const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
};

}  // namespace PoolTest
