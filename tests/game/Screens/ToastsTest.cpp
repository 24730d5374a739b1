// Toasts: the gap between requests, real time at time scale 0, the pool bounded by the toasts on
// screen, and closing the screen dropping what waits.

#include <gtest/gtest.h>

#include "Game/UI/Popups/TinyMessage/TinyMessagePopup.h"
#include "Game/UI/Popups/TinyMessage/TinyMessageUtils.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

using Game::UI::Popups::TinyMessage::TinyMessagePopup;
using Game::UI::Popups::TinyMessage::TinyMessageUtils;

// Sends toast requests through TinyMessageUtils to a real UI frame and counts the items its
// TinyMessagePopup shows or keeps pooled. The frame must be built first, and the popup is fetched
// from it after the first request. Time moves in fixed frames, which lets a test name the very
// frame a toast appears on.
class ToastsTest : public ScreensFixture {};

TEST_F(ToastsTest, TheFrameHoldsThePopupLayersAndTheToastsAreNoPopup) {
    BuildFrame();
    EXPECT_NE(frame->GetLayer("Popups"), nullptr);
    EXPECT_NE(frame->GetLayer("SystemPopups"), nullptr);
    ASSERT_TRUE(TinyMessageUtils::ShowTinyMessage(frame, "Hello", 1.5f));
    EXPECT_TRUE(frame->IsVisible<TinyMessagePopup>());
    EXPECT_FALSE(frame->IsAnyPopupOpened());
    EXPECT_FALSE(TinyMessageUtils::ShowTinyMessage(nullptr, "Nobody", 1.5f));
}

// The two short waits are three frames each, so six have passed before the counting below starts:
// 6 + 5 = 11 is one short of b, and 12 + 2 = 14 is one short of c.
TEST_F(ToastsTest, RequestsAtZeroAndFiftyAndHundredMillisecondsShowAtZeroTwoHundredAndTwoFifty) {
    BuildFrame();
    Engine::Time::SetTimeScale(0.0f);  // paused: toasts run on real time
    const float start = Engine::Time::realtimeSinceStartup();
    TinyMessageUtils::ShowTinyMessage(frame, "a", 1.5f);
    auto* popup = frame->GetScreen<TinyMessagePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->visibleItemCount(), 1);
    Seconds(0.05);
    TinyMessageUtils::ShowTinyMessage(frame, "b", 1.5f);
    Seconds(0.05);
    TinyMessageUtils::ShowTinyMessage(frame, "c", 1.5f);
    EXPECT_EQ(popup->visibleItemCount(), 1);
    // Frames of 1/60 s: b is due at frame 12 (0.2 s), c at frame 15 (0.25 s).
    Frames(5);
    EXPECT_EQ(popup->visibleItemCount(), 1);
    Frames(1);
    EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - start, 0.2f, 1e-4f);
    EXPECT_EQ(popup->visibleItemCount(), 2);
    Frames(2);
    EXPECT_EQ(popup->visibleItemCount(), 2);
    Frames(1);
    EXPECT_EQ(popup->visibleItemCount(), 3);
    // The time scale is global, so it is put back for the tests that follow.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(ToastsTest, EachToastReturnsToThePoolWhenItHides) {
    BuildFrame();
    for (int round = 0; round < 4; ++round) {
        // 0.3 s on screen and a wait of 0.8 s let each toast leave before the next, so four rounds
        // need a single object.
        TinyMessageUtils::ShowTinyMessage(frame, "No coins", 0.3f);
        Seconds(0.8);
    }
    auto* popup = frame->GetScreen<TinyMessagePopup>();
    EXPECT_EQ(popup->visibleItemCount(), 0);
    EXPECT_EQ(popup->pooledItemCount(), 1) << "one toast object serves one toast at a time";
}

TEST_F(ToastsTest, ClosingTheScreenDropsAPendingToast) {
    BuildFrame();
    TinyMessageUtils::ShowTinyMessage(frame, "first", 1.5f);
    // Asked for with no time in between, so it is still waiting for its gap when the screen
    // closes; 0.5 s later it would long have been due.
    TinyMessageUtils::ShowTinyMessage(frame, "second", 1.5f);
    auto* popup = frame->GetScreen<TinyMessagePopup>();
    frame->Close<TinyMessagePopup>(true);
    Seconds(0.5);
    EXPECT_EQ(popup->visibleItemCount(), 0);
}

}  // namespace
}  // namespace ScreensTest
