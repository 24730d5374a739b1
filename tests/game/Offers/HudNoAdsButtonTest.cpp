// The top bar's no-ads button as the level builds it: its press goes through the HUD to the
// remove-ads popup on the UI frame, and a second press while the popup shows opens nothing again.

#include <gtest/gtest.h>

#include <typeindex>

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Screens/LevelScreensBuilder.h"
#include "Game/UI/Others/HUD.h"
#include "Game/UI/Popups/NoAdsPopup.h"
#include "engine/UI/Button.h"
#include "game/Tutorials/TutorialsFixture.h"

namespace OffersTest {
namespace {

using namespace TutorialsTest;
using Game::UI::Popups::NoAdsPopup;

class HudNoAdsButtonTest : public TutorialsFixture {};

TEST_F(HudNoAdsButtonTest, ThePressOpensTheRemoveAdsPopupOnce) {
    BuildToolsFrame();
    auto* refs =
        Engine::GameObject::Create("References")->AddComponent<Game::Content::Levels::LevelSceneReferences>();
    Game::Content::Screens::LevelScreensBuilder::Build(*refs);
    auto* hud = Engine::GameObject::FindObjectOfType<Game::UI::Others::HUD>(true);
    ASSERT_NE(hud, nullptr);
    hud->uiFrame = frame;
    Engine::GameObject* go = Engine::GameObject::Find("NoAdsButton");
    ASSERT_NE(go, nullptr) << "the top bar carries the button";
    auto* button = go->GetComponent<Engine::UI::Button>();
    ASSERT_NE(button, nullptr);

    int opened = 0;
    auto sub = frame->OnScreenOpened.Subscribe([&](std::type_index type) {
        if (type == typeid(NoAdsPopup)) ++opened;
    });
    button->Press();
    Seconds(1.0);
    EXPECT_TRUE(frame->IsVisible<NoAdsPopup>());
    button->Press();
    Seconds(0.5);
    EXPECT_EQ(opened, 1) << "an open popup is not opened again";
    EXPECT_TRUE(frame->IsVisible<NoAdsPopup>());
}

}  // namespace
}  // namespace OffersTest
