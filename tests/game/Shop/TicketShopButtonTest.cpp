// The ticket shop's video button: its uses per recharge window, the cooldown, and how the uses
// come back when the recharge timer fires, also after the game was closed.

#include <gtest/gtest.h>

#include <memory>

#include "Game/Content/Store/TicketShopScreenBuilder.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Others/Others/TimerListener.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/UI/Buttons/Others/RVPlaneTicketsShopButton.h"
#include "Game/UI/Others/RVSkipitIcon.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "game/PersistentData/PersistentDataManagerFixture.h"

namespace {

using Game::Core::Config::ABConfigsHandler;
using Game::Others::Others::TimerListener;
using Game::UI::Buttons::Others::RVPlaneTicketsShopButton;

// Runs the video button together with the timer that gives its uses back. OnVideoPaid spends a
// use, the fake clock moves with services.Advance, and a frame lets the lapse take effect. Stop
// and Start close and reopen the game over the same save and clock, so time can pass while no
// button exists.
class TicketShopButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        ABConfigsHandler::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        // Collects log entries from here on, so a test can look for an expected error.
        log = std::make_unique<Engine::LogCapture>();
    }
    void TearDown() override {
        Stop();
        ABConfigsHandler::Reset();
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    // The object goes before the manager because its components point to it. Calling this twice
    // does no harm, which Start and TearDown rely on.
    void Stop() {
        if (object != nullptr) Engine::Object::DestroyImmediate(object);
        object = nullptr;
        manager.reset();
    }
    // A start of the game on the same save.
    void Start() {
        Stop();
        manager = std::make_unique<Game::Managers::PersistentDataManager>(services, dir.path().string());
        manager->Initialize();
        object = Engine::GameObject::Create("TicketShopVideo");
        // Stays inactive until the timer, the button and the video button are linked to each
        // other.
        object->SetActive(false);
        timer = object->AddComponent<TimerListener>();
        timer->persistentDataManager = manager.get();
        // The recharge is saved under this id, so a later Start finds the one already running.
        timer->timerPersistentDataId = "RvPlaneTicketsShop";
        button = object->AddComponent<RVPlaneTicketsShopButton>();
        button->persistentDataManager = manager.get();
        button->timerListener = timer;
        // Has to come before the badge template is looked up by name below.
        Game::Content::Store::TicketShopScreenBuilder::RegisterTemplates();
        auto* rvObject = Engine::GameObject::Create("Video", object->transform());
        rv = rvObject->AddComponent<Game::UI::Buttons::Others::RVButton>();
        button->rvButton = rv;
        button->rvSkipitIconParent = rvObject->transform();
        button->rvSkipitIconTemplate =
            Engine::Template(Game::Content::Store::TicketShopScreenBuilder::SkipitBadgeTemplate);
        object->SetActive(true);
        Frame();
    }
    static void Frame() { Engine::FrameLoop::Tick(1.0 / 60.0); }

    TempDir dir;
    PersistentDataTest::FakeServices services;
    std::unique_ptr<Game::Managers::PersistentDataManager> manager;
    std::unique_ptr<Engine::LogCapture> log;
    Engine::GameObject* object = nullptr;
    TimerListener* timer = nullptr;
    RVPlaneTicketsShopButton* button = nullptr;
    Game::UI::Buttons::Others::RVButton* rv = nullptr;
};

TEST_F(TicketShopButtonTest, ASpentSkipitsBadgeIsReplacedByAFreshOne) {
    Start();
    // The fixture only supplies the template and its parent; the button itself has made the badge
    // by now.
    Game::UI::Others::RVSkipitIcon* first = button->skipitBadge();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rvButton.get(), rv);
    EXPECT_EQ(first->transform()->parent(), rv->transform());
    manager->AddSkipits(Engine::BigInteger(1));
    // A badge made from the template gets its manager by hand here, and Refresh then makes it show
    // the skipit just added.
    first->persistentDataManager = manager.get();
    first->Refresh();
    EXPECT_TRUE(first->skipitImage->enabled());
    // Another button's skipit leaves this badge alone.
    auto* other =
        Engine::GameObject::Create("OtherVideo")->AddComponent<Game::UI::Buttons::Others::RVButton>();
    Game::UI::Buttons::Others::RVButton::onUsedSkipit.Invoke(other);
    // 40 frames are about 0.67 s, longer than the badge's animation, so a badge spent by mistake
    // would be gone by the check.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(button->skipitBadge(), first);
    // This reference turns false once the badge is destroyed. The raw pointer cannot tell, so it
    // is not used after this.
    Engine::Ref<Game::UI::Others::RVSkipitIcon> spent(first);
    Game::UI::Buttons::Others::RVButton::onUsedSkipit.Invoke(rv);
    for (int i = 0; i < 40; ++i) Frame();  // the badge grows and fades for 0.5 s
    EXPECT_FALSE(spent);
    ASSERT_NE(button->skipitBadge(), nullptr);
    EXPECT_EQ(button->skipitBadge()->rvButton.get(), rv);
}

TEST_F(TicketShopButtonTest, TwoVideosCoolTheButtonDownUntilTheRechargeGivesBothBack) {
    Start();
    // One use remains after the first video, so the cooldown starts only with the second.
    button->OnVideoPaid();
    EXPECT_FALSE(button->IsCoolingDown());
    services.Advance(600);
    button->OnVideoPaid();
    EXPECT_TRUE(button->IsCoolingDown());
    // The recharge takes 7200 s and 600 have passed, so 6600 s are left, which is 1h50m.
    EXPECT_EQ(button->GetRemainingTimeTimeFormattedString(), "1h50m");
    // Brings the total to 7199 s, one second short.
    services.Advance(7200 - 600 - 1);  // counted from the first video
    Frame();
    EXPECT_TRUE(button->IsCoolingDown());
    EXPECT_EQ(button->GetRemainingTimeTimeFormattedString(), "1s");
    // At exactly 7200 s the lapse counts, and both uses come back together.
    services.Advance(1);
    Frame();
    EXPECT_FALSE(button->IsCoolingDown());
    EXPECT_EQ(button->Used(), 0);
}

TEST_F(TicketShopButtonTest, OneByOneGivesBackAtMostWhatWasUsedAfterTheGameWasClosed) {
    // Each lapse now returns a single use instead of all of them; set before Start so the button
    // is built with it.
    ABConfigsHandler::planeTicketsConfig.fillRVUsesOneByOne = true;
    Start();
    button->OnVideoPaid();
    button->OnVideoPaid();
    // Closed before the clock moves, so no frame sees the lapses one at a time; the next start has
    // to catch up on all three.
    Stop();
    services.Advance(3 * 7200 + 5);  // three lapses while closed
    Start();
    Frame();
    // Three lapses against two uses must stop at 0 and not reach -1.
    EXPECT_EQ(button->Used(), 0);
    EXPECT_FALSE(button->IsCoolingDown());
}

TEST_F(TicketShopButtonTest, ARechargeLengthOfZeroIsLoggedAndDividesNothing) {
    ABConfigsHandler::planeTicketsConfig.rvRechargeSeconds = 0;
    ABConfigsHandler::planeTicketsConfig.fillRVUsesOneByOne = true;
    Start();
    button->OnVideoPaid();
    // Counting lapses means dividing the elapsed time by the length, so a length of 0 has to be
    // caught and answered with 0.
    EXPECT_EQ(timer->GetTimeLapsesPassedSinceTimerStartedAmount(), 0);
    Frame();
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "timer length of 0"));
    // Only the lower bound is checked: the count must not turn negative, whatever the zero length
    // does to the recharge.
    EXPECT_GE(button->Used(), 0);
}

}  // namespace
