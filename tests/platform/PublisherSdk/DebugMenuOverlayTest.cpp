// The SDK debug menu's screen: F1 shows the pages added so far, a shown button runs its action, and
// a page may close the screen.

#include <gtest/gtest.h>

#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Input.h"
#include "platform/PublisherSdk/DebugMenuOverlay.h"
#include "platform/PublisherSdk/DebugPages.h"

namespace {

using Platform::PublisherSdk::DebugButton;
using Platform::PublisherSdk::DebugMenuOverlay;
using Platform::PublisherSdk::DebugPage;
using Platform::PublisherSdk::DebugPages;

class DebugMenuOverlayTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::FrameLoop::Reset(); }
    void TearDown() override { Engine::FrameLoop::Reset(); }
    static void PressF1() {
        Engine::Input::FeedKey(Engine::KeyCode::F1, true);
        Engine::FrameLoop::Tick(1.0 / 60.0);
        Engine::Input::FeedKey(Engine::KeyCode::F1, false);
        Engine::FrameLoop::Tick(1.0 / 60.0);
    }
};

TEST_F(DebugMenuOverlayTest, F1ShowsThePagesAndAPageCanCloseIt) {
    DebugPages pages;
    DebugMenuOverlay* overlay = DebugMenuOverlay::Create(pages);
    int pressed = 0;
    // Added after the screen exists: it reads the pages at each opening.
    pages.AddPage(DebugPage{"Game", {DebugButton{"Go", [&] {
                                                     ++pressed;
                                                     pages.CloseMenu();
                                                 }}}});
    EXPECT_FALSE(overlay->PressShown("Game", "Go")) << "hidden";
    PressF1();
    ASSERT_TRUE(overlay->isOpen());
    EXPECT_FALSE(overlay->PressShown("Game", "Missing"));
    EXPECT_TRUE(overlay->PressShown("Game", "Go"));
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(overlay->isOpen());
    PressF1();
    EXPECT_TRUE(overlay->isOpen());
    PressF1();
    EXPECT_FALSE(overlay->isOpen());
    Engine::Object::Destroy(overlay->gameObject());
    Engine::FrameLoop::Tick(1.0 / 60.0);
    pages.CloseMenu();  // no screen any more: nothing happens
}

}  // namespace
