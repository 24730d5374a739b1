#pragma once
// Shared fixture of the content tests: a clean engine, physics, signal hub and scene registry per
// test, the built-in content folder as the resource root, and the boot scene's event subscriber
// (kept across scene loads) so that game components make their subscriptions when enabled.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Game/Content/Levels/GameplayTemplates.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Levels/LevelScenes.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Core/EventSubscriber.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/RenderSettings.h"

namespace ContentTest {

class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Physics::ResetSettings();
        Engine::Resources::ResetRoots();
        Engine::Templates::Clear();
        Engine::RenderSettings::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        Game::Content::Levels::LevelScenes::ResetRegistrations();
        Game::Content::Levels::LevelScenes::planeTierProvider = nullptr;
        Game::Content::Levels::LevelSceneBuilder::EnsureProjectLayers();
        Game::Content::Levels::GameplayTemplates::RegisterAll();  // ropes and flag pole of the handler
        Halvorn::SignalHub::SignalHub::Reset();
        Engine::GameObject* subscriber = Engine::GameObject::Create("EventSubscriber");
        subscriber->AddComponent<Game::Core::EventSubscriber>()->Init();
        Engine::Object::DontDestroyOnLoad(subscriber);
    }
    void TearDown() override {
        Engine::FrameLoop::Reset();
        Engine::Physics::ResetSettings();
        Engine::LayerMask::ResetLayerNames();
        Engine::Templates::Clear();
        Engine::Resources::ResetRoots();
        Engine::RenderSettings::Reset();
        Game::Content::Levels::LevelScenes::ResetRegistrations();
        Game::Content::Levels::LevelScenes::planeTierProvider = nullptr;
        Halvorn::SignalHub::SignalHub::Reset();
        Engine::Debug::SetConsoleEnabled(true);
        if (!tempRoot.empty()) std::filesystem::remove_all(tempRoot);
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::FrameLoop::Tick(0.02);
    }

    /// Registers the level's scene and loads it (the load happens at the end of the next frame).
    static Game::Content::Levels::LevelSceneReferences* LoadLevel(const std::string& name) {
        Game::Content::Levels::LevelScenes::Register(name, -1);
        Engine::SceneManager::LoadScene(Game::Content::Levels::LevelScenes::ScenePath(name));
        Step();
        return Game::Content::Levels::LevelSceneReferences::FindInScene();
    }

    /// A delivered pack's folder in the built-in content.
    static std::filesystem::path PackFolder(const std::string& pack) {
        return std::filesystem::path(PLANE_GAME_CONTENT_DIR) / "AssetPacks" / pack;
    }

    /// A resource root of its own for the test, searched before the built-in content.
    std::filesystem::path MakeTempRoot() {
        tempRoot =
            std::filesystem::temp_directory_path() /
            ("plane_game_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(tempRoot / "Levels");
        std::filesystem::create_directories(tempRoot / "Planes");
        auto roots = Engine::Resources::roots();
        roots.insert(roots.begin(), tempRoot);
        Engine::Resources::SetRoots(roots);
        return tempRoot;
    }
    void WriteFile(const std::string& relative, const std::string& text) {
        std::ofstream(tempRoot / relative) << text;
        Engine::Resources::ClearCache();
    }

    std::filesystem::path tempRoot;
};

}  // namespace ContentTest
