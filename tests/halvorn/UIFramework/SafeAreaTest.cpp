/*
 * Checks how SafeArea turns the screen's safe rectangle into the anchors of its own RectTransform,
 * as fractions of the screen size. A test sets the screen first, makes an inactive panel, sets the
 * component's fields, then activates the panel and ticks so that a refresh runs.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "Halvorn/UIFramework/Utils/SafeArea.h"
#include "engine/UI/TouchScreenKeyboard.h"

namespace FrameTest {
namespace {

using Halvorn::UIFramework::Utils::SafeArea;

class SafeAreaTest : public FrameFixture {
protected:
    // The keyboard state is static and would reach the next test if it stayed open.
    void TearDown() override {
        UI::TouchScreenKeyboard::SetState(false);
        FrameFixture::TearDown();
    }
    /// The panel's object stays inactive until Activate, so settings apply from the first refresh.
    SafeArea* MakePanel() {
        GameObject* canvasObject = GameObject::Create("Canvas");
        auto* root = canvasObject->AddComponent<UI::RectTransform>();
        canvasObject->AddComponent<UI::Canvas>();
        GameObject* go = GameObject::Create("Panel", root);
        go->SetActive(false);
        panel = go->AddComponent<UI::RectTransform>();
        panel->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        return go->AddComponent<SafeArea>();
    }
    void Activate() { panel->gameObject()->SetActive(true); }
    UI::RectTransform* panel = nullptr;
};

TEST_F(SafeAreaTest, AnchorsFollowTheSafeAreaOnlyWhenSomethingChanged) {
    Screen::SetSize(1080, 2400);
    // The rectangle is x, y, width, height. Its top edge is 80 + 2230 = 2310, so the anchors
    // become 80/2400 and 2310/2400.
    Screen::SetSafeArea(Engine::Rect(0, 80, 1080, 2230));
    SafeArea* area = MakePanel();
    area->ConformX = false;
    Activate();
    Tick();
    EXPECT_NEAR(panel->anchorMin().y, 80.0f / 2400.0f, 1e-6f);
    EXPECT_NEAR(panel->anchorMax().y, 2310.0f / 2400.0f, 1e-6f);
    EXPECT_EQ(panel->anchorMin().x, 0.0f);
    EXPECT_EQ(panel->anchorMax().x, 1.0f);
    // Manual changes stay while nothing changes.
    panel->SetAnchorMax({1, 0.5f});
    // Screen and safe area are the same as before, so the refresh must leave the hand-set anchor
    // at 0.5.
    Tick(2);
    EXPECT_EQ(panel->anchorMax().y, 0.5f);
}

TEST_F(SafeAreaTest, TheTopCanBeIgnoredAndTheKeyboardTakesTheBottom) {
    Screen::SetSize(1080, 2400);
    Screen::SetSafeArea(Engine::Rect(0, 80, 1080, 2230));
    SafeArea* area = MakePanel();
    area->IgnoreTopSafeArea = true;
    area->considerTouchScreenKeyboard = true;
    Activate();
    Tick();
    EXPECT_EQ(panel->anchorMax(), Vector2(1, 1)) << "the template's top anchor stays";
    // The keyboard's 800 pixels are added to the safe area's lower inset: 800 + 80 = 880 of 2400.
    // Closing it brings the anchor back to 80.
    UI::TouchScreenKeyboard::SetState(true, Engine::Rect(0, 0, 1080, 800));
    Tick();
    EXPECT_NEAR(panel->anchorMin().y, 880.0f / 2400.0f, 1e-6f);
    UI::TouchScreenKeyboard::SetState(false);
    Tick();
    EXPECT_NEAR(panel->anchorMin().y, 80.0f / 2400.0f, 1e-6f);
}

TEST_F(SafeAreaTest, AnObjectWithoutARectangleIsReportedAndRemoved) {
    LogCapture log;
    // Created without a RectTransform, so there are no anchors to set. The component logs an error
    // with the object's name, and the whole object is gone after the next frame.
    GameObject* go = GameObject::Create("Plain");
    go->AddComponent<SafeArea>();
    Tick();
    EXPECT_TRUE(log.Contains(LogType::Error, "Plain"));
    EXPECT_EQ(GameObject::Find("Plain"), nullptr);
}

}  // namespace
}  // namespace FrameTest
