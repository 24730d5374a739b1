// The interface manager's windows: one loading window at most, percentages only while it shows,
// a new confirmation window per call, and the rate prompt cleared at initialisation.

#include <gtest/gtest.h>

#include "../Support/ProgressionFixture.h"
#include "Game/Managers/UI/UIWindowTemplates.h"
#include "Game/UI/Canvases/ConfirmationWindowCanvas.h"
#include "Game/UI/Canvases/ProgressBarWindowCanvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace ProgressionTest {
namespace {

using Game::UI::Canvases::ConfirmationWindowCanvas;
using Game::UI::Canvases::ProgressBarWindowCanvas;

class UIManagerTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        // The prompt's state is static, so it is cleared before Start. The check that its
        // conditions were cleared then reflects this start and not an earlier test.
        Platform::RatePrompt::RatePrompt::Reset();
        MakeUniverses(1, 6);
        Start();
    }
};

TEST_F(UIManagerTest, TheLoadingWindowIsShownOnceAndRemovedOnce) {
    EXPECT_TRUE(Platform::RatePrompt::RatePrompt::conditionsCleared());
    uiManager->TryToSetProgressBarPercentage(0.3f);  // ignored: nothing shown
    uiManager->ToggleProgressBarWindow(true);
    Engine::GameObject* window = uiManager->progressBarWindowCanvas();
    ASSERT_NE(window, nullptr);
    uiManager->ToggleProgressBarWindow(true);
    EXPECT_EQ(uiManager->progressBarWindowCanvas(), window) << "still the one window";
    auto* bar = window->GetComponent<ProgressBarWindowCanvas>();
    // The 0.3 sent before the window existed was dropped, not kept for later, so a new bar begins
    // at zero.
    EXPECT_EQ(bar->percentage(), 0.0f);
    uiManager->TryToSetProgressBarPercentage(0.456f);
    // The fill is the mask's width: the full width times the fraction, here 760 x 0.456 = 346.56.
    // The full width is remembered apart from the current one, because the current one shrinks
    // with the percentage.
    EXPECT_FLOAT_EQ(bar->maskRectTransform->sizeDelta().x, bar->maskRectTransformFullWidth * 0.456f);
    EXPECT_NEAR(bar->maskRectTransform->sizeDelta().x, 760.0f * 0.456f, 0.01f) << "the fill grows from nothing";
    // The text cuts the fraction off and does not round: 45.6 reads 45.
    EXPECT_EQ(bar->percentageText->text(), "45%");
    // Values above 1 are limited, so the text stops at 100%.
    uiManager->TryToSetProgressBarPercentage(1.7f);
    EXPECT_EQ(bar->percentageText->text(), "100%");
    uiManager->ToggleProgressBarWindow(false);
    uiManager->ToggleProgressBarWindow(false);
    EXPECT_EQ(uiManager->progressBarWindowCanvas(), nullptr);
    // The manager forgets the window at once, but the object itself is gone only after a frame, so
    // the search by name has to wait for it.
    Frames(1);
    EXPECT_EQ(Engine::GameObject::Find("ProgressBarWindowCanvas(Clone)"), nullptr);
}

TEST_F(UIManagerTest, EveryConfirmationIsANewWindowThatClosesOnce) {
    // Captured by reference in the first window's callback, so it counts real closings, not
    // presses.
    int closed = 0;
    uiManager->ShowConfirmationWindow("First", [&] { ++closed; });
    uiManager->ShowConfirmationWindow("Second");
    auto windows = Engine::GameObject::FindObjectsOfType<ConfirmationWindowCanvas>();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->messageText->text(), "First");
    EXPECT_EQ(windows[1]->messageText->text(), "Second");
    windows[0]->OnPressedOkButton();
    // The second press comes before any frame has run, while the window object still exists, and
    // must not call the callback again.
    windows[0]->OnPressedOkButton();
    EXPECT_EQ(closed, 1);
    Frames(1);
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<ConfirmationWindowCanvas>().size(), 1u);
}

TEST_F(UIManagerTest, AMissingTemplateIsLoggedAndShowsNothing) {
    // Replaced after Start, so the missing template is discovered when the window is asked for.
    // The manager keeps a null window, and the percentage call that follows is ignored as if
    // nothing had been shown.
    uiManager->progressBarWindowCanvasTemplate = Engine::Template("UI/NoSuchWindow");
    uiManager->ToggleProgressBarWindow(true);
    EXPECT_EQ(uiManager->progressBarWindowCanvas(), nullptr);
    uiManager->TryToSetProgressBarPercentage(0.5f);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "the loading window template builds nothing"));
}

}  // namespace
}  // namespace ProgressionTest
