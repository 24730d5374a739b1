// The unlock-wings offer: when it may queue, the stored day, and the queue's turn handed back once.

#include <gtest/gtest.h>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PanelQueue/PanelQueueManager.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/UI/Popups/UnlockWings/UnlockWingsPopup.h"
#include "engine/Core/Clock.h"
#include "engine/Core/PlayerPrefs.h"
#include "game/Tutorials/TutorialsFixture.h"

namespace OffersTest {
namespace {

using namespace TutorialsTest;
using Game::Core::Config::ABConfigsHandler;
using Game::UI::Popups::UnlockWings::UnlockWingsPopup;

// Takes the popup from the tools frame and gives it the fixture's managers, with a real panel
// queue beside it. The clock is set by hand because the offer depends on the UTC day.
class UnlockWingsPopupTest : public TutorialsFixture {
protected:
    void SetUp() override {
        TutorialsFixture::SetUp();
        // Half an hour before midnight UTC, so that advancing one hour moves to the next day.
        Engine::Clock::Set(Engine::DateTime::FromCalendar(2027, 3, 1, 23, 30, 0, Engine::DateTimeKind::Utc));
        BuildToolsFrame();
        popup = frame->GetScreen<UnlockWingsPopup>();
        ASSERT_NE(popup, nullptr);
        popup->persistentDataManager = manager.get();
        popup->upgradesManager = &upgrades;
        popup->uiFrame = frame;
        queue = Engine::GameObject::Create("PanelQueue")
                    ->AddComponent<Game::Managers::PanelQueue::PanelQueueManager>();
        Frames(1);
        // Tier 1 and counter 3 satisfy the show rule, which leaves the config switch as the
        // remaining condition; tests open it with On().
        upgrades.engineTier = 1;
        SetCounter(3);
    }
    void TearDown() override {
        // The clock is shared by the whole process, so a time left set here would carry over into
        // later tests.
        Engine::Clock::FollowSystem();
        TutorialsFixture::TearDown();
    }
    static void On(int startLevel = 0) {
        ABConfigsHandler::instantWingPanel.enableInstantWing = true;
        ABConfigsHandler::instantWingPanel.startLevel = startLevel;
    }

    UnlockWingsPopup* popup = nullptr;
    Game::Managers::PanelQueue::PanelQueueManager* queue = nullptr;
};

TEST_F(UnlockWingsPopupTest, TheShowRuleOfRecordTierLevelAndDay) {
    EXPECT_FALSE(popup->CanShow()) << "the defaults never show it";
    struct Case {
        int tier;
        int counter;
        int startLevel;
        const char* stored;  // nullptr: nothing stored
        bool expected;
    };
    // Tiers 1 and 2 pass and 3 does not. The counter must exceed the start level: with start 2, a
    // counter of 2 is refused and 3 accepted. A stored day blocks the offer when it is exactly
    // today; yesterday, a month 13 or a trailing character does not.
    const Case cases[] = {
        {1, 3, 0, nullptr, true},       {2, 3, 0, nullptr, true},   {3, 3, 0, nullptr, false},
        {1, 2, 2, nullptr, false},      {1, 3, 2, nullptr, true},   {1, 3, 0, "2027-03-01", false},
        {1, 3, 0, "2027-02-28", true},  {1, 3, 0, "garbage", true}, {1, 3, 0, "2027-13-01", true},
        {1, 3, 0, "2027-03-01x", true},
    };
    for (const Case& c : cases) {
        On(c.startLevel);
        upgrades.engineTier = c.tier;
        SetCounter(c.counter);
        // Cleared for each row, otherwise a row that stores nothing would inherit the day of an
        // earlier one.
        Engine::PlayerPrefs::DeleteKey(UnlockWingsPopup::LastShownDateKey);
        if (c.stored != nullptr) Engine::PlayerPrefs::SetString(UnlockWingsPopup::LastShownDateKey, c.stored);
        // A null stored day is printed as a dash, because streaming a null character pointer is
        // undefined.
        EXPECT_EQ(popup->CanShow(), c.expected) << "tier " << c.tier << " counter " << c.counter << " start "
                                                << c.startLevel << " stored " << (c.stored ? c.stored : "-");
    }
}

// The subscriber dismisses the popup from inside the reward callback, so the popup's own reward
// handling and the dismissal meet in one call. The queue must still end up free.
TEST_F(UnlockWingsPopupTest, TheVideoAndTheHandlersDismissHandTheQueueItsTurnBackOnce) {
    On();
    int rewards = 0;
    auto reward = UnlockWingsPopup::onRVButtonRewardAction.Subscribe([&](UnlockWingsPopup* p) {
        ++rewards;
        p->OnClickDismiss();  // as the gameplay handler does
    });
    LevelSetUp();
    Frames(2);
    ASSERT_TRUE(frame->IsVisible<UnlockWingsPopup>());
    EXPECT_TRUE(queue->IsShowing());
    // Invoking the action directly takes the place of a watched video.
    popup->rvButton->rewardAction.Invoke();
    Frames(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(frame->IsVisible<UnlockWingsPopup>());
    EXPECT_FALSE(queue->IsShowing()) << "the turn went back";
    EXPECT_EQ(Engine::PlayerPrefs::GetString(UnlockWingsPopup::LastShownDateKey, ""), "2027-03-01");
    // Today is stored (UTC): the next set-up does not queue it again.
    LevelSetUp();
    Frames(2);
    EXPECT_FALSE(frame->IsVisible<UnlockWingsPopup>());
}

// CloseOnly stores no day, so a second set-up on the same date shows the popup again. The close
// button counts as an answer and stores it.
TEST_F(UnlockWingsPopupTest, ClosingStoresTheDayOnlyOnAnAnswer) {
    On();
    LevelSetUp();
    Frames(2);
    ASSERT_TRUE(frame->IsVisible<UnlockWingsPopup>());
    popup->CloseOnly();
    Frames(2);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(UnlockWingsPopup::LastShownDateKey));
    // The next UTC day the stored answer no longer blocks it.
    LevelSetUp();
    Frames(2);
    ASSERT_TRUE(frame->IsVisible<UnlockWingsPopup>());
    popup->closeButton->Press();
    Frames(2);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(UnlockWingsPopup::LastShownDateKey, ""), "2027-03-01");
    // 23:30 plus 3600 seconds is 00:30 on 2 March, so the stored 2027-03-01 is no longer today.
    Engine::Clock::Advance(3600.0);
    EXPECT_TRUE(popup->CanShow());
}

}  // namespace
}  // namespace OffersTest
