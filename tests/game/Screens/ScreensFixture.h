#pragma once
// The screens' tests run over the progression fixture (save game, managers, remote configs) with
// the game's UI frame built from the screens builder's settings.

#include <memory>

#include "../Support/ProgressionFixture.h"
#include "Game/Content/Screens/ScreenLayout.h"
#include "Game/Content/Screens/ScreensBuilder.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "Halvorn/UIFramework/UISettings.h"
#include "engine/Core/Time.h"

namespace ScreensTest {

using namespace ProgressionTest;

class ScreensFixture : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        Game::Content::Screens::ScreenLayout::Reset();
        MakeUniverses(1, 3);
        Start();
    }
    void TearDown() override {
        frame = nullptr;
        ProgressionFixture::TearDown();
    }

    /// The UI frame as the game builds it.
    Halvorn::UIFramework::UIFrame* BuildFrame() {
        templates = Engine::GameObject::Create("Templates");
        templates->SetActive(false);
        Engine::Object::DontDestroyOnLoad(templates);
        settings = Game::Content::Screens::ScreensBuilder::BuildUISettings(templates);
        frame = settings->BuildUIFrame();
        frame->Initialize();
        return frame;
    }

    /// Advances real time by seconds in frames of at most 1/60 s.
    static void Seconds(double seconds) {
        const int n = static_cast<int>(seconds / kFrame + 0.5);
        Frames(n);
    }

    Engine::GameObject* templates = nullptr;
    std::shared_ptr<Halvorn::UIFramework::UISettings> settings;
    Halvorn::UIFramework::UIFrame* frame = nullptr;
};

}  // namespace ScreensTest
