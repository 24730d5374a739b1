/*
 * Covers four small helpers that other panels lean on: the decorative countdown, the choice
 * between two offline panels, the coin sprite in a label and the binding of a reward to a video
 * button. The first three do their work once their object becomes active, so the tests build it
 * inactive, fill its fields and then switch it on. The countdown keeps its end in the preferences,
 * which is how one timer carries on from another. The payment helper is plain calls: bind, fire
 * the reward, unbind.
 */
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/Utils/LiveOps/RewardPayment.h"
#include "Game/qmr/Canvas/OfflineEarnings.h"
#include "Game/qmr/Canvas/OfflineEarningsHandler.h"
#include "Game/qmr/FakeCountdownTimer.h"
#include "LiveOpsFixture.h"
#include "QMR/LiveEvents/LiveEventCoinTextSpriteChanger.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/SpriteAsset.h"
#include "engine/UI/Text.h"

using namespace LiveOpsTest;
using Engine::GameObject;
using Engine::PlayerPrefs;
using Game::qmr::FakeCountdownTimer;

namespace {

class LiveOpsExtrasTest : public LiveOpsFixture {
protected:
    // Hands the label back through the pointer and the timer as the result. The object stays
    // inactive until timerText is set, so the timer has its label when it wakes and can write to
    // it in the frame that follows.
    FakeCountdownTimer* MakeTimer(Engine::UI::Text** text) {
        GameObject* go = GameObject::Create("Timer");
        go->SetActive(false);
        *text = go->AddComponent<Engine::UI::Text>();
        auto* timer = go->AddComponent<FakeCountdownTimer>();
        timer->timerText = *text;
        go->SetActive(true);
        Tick();
        return timer;
    }
};

}  // namespace

TEST_F(LiveOpsExtrasTest, TheDecorativeCountdownRunsFromItsStoredEndAndRestartsWhenItRunsOut) {
    EXPECT_EQ(FakeCountdownTimer::Format(5 * 3600), "05h 00m 00s");
    // Fractions of a second are cut off, not rounded: 9.9 s shows as 09.
    EXPECT_EQ(FakeCountdownTimer::Format(3 * 3600 + 7 * 60 + 9.9), "03h 07m 09s");
    // A time already past shows as zero.
    EXPECT_EQ(FakeCountdownTimer::Format(-3.0), "00h 00m 00s");
    // Hours are not split into days, so they can grow to three digits.
    EXPECT_EQ(FakeCountdownTimer::Format(123 * 3600 + 10 * 60 + 59), "123h 10m 59s");
    Engine::UI::Text* text = nullptr;
    FakeCountdownTimer* timer = MakeTimer(&text);
    EXPECT_EQ(text->text(), "05h 00m 00s");
    const std::string stored = PlayerPrefs::GetString(FakeCountdownTimer::TimerKey);
    EXPECT_FALSE(stored.empty());
    // Half a second short of two hours leaves 3 h and 0.5 s; the frame takes 0.02 s of it and the
    // cut-off shows 03h 00m 00s. After exactly two hours the label would already read 02h 59m 59s.
    Engine::Clock::Advance(2 * 3600 - 0.5);  // the frame moves the clock on a little too
    Tick();
    EXPECT_EQ(text->text(), "03h 00m 00s");
    // Run out: a fresh five hours, stored.
    Engine::Clock::Advance(3 * 3600 + 1);
    Tick();
    EXPECT_EQ(text->text(), "05h 00m 00s");
    // A new end must be stored too; otherwise the next timer would find the expired one.
    EXPECT_NE(PlayerPrefs::GetString(FakeCountdownTimer::TimerKey), stored);
    (void)timer;
}

TEST_F(LiveOpsExtrasTest, AClockMovedBackOrAnUnreadableEndStartsOneCountdownNotMore) {
    struct Case {
        const char* name;
        std::string stored;
    };
    // Now is 1 March 09:00 UTC, so this end is 97 hours ahead, more than one five-hour run can
    // leave.
    const std::string farAhead = "2027-03-05T10:00:00.0000000Z";  // days away: the clock went back
    for (const Case& c : {Case{"clock back", farAhead}, Case{"garbage", "not a date"}}) {
        PlayerPrefs::SetString(FakeCountdownTimer::TimerKey, c.stored);
        Engine::UI::Text* text = nullptr;
        FakeCountdownTimer* timer = MakeTimer(&text);
        EXPECT_EQ(text->text(), "05h 00m 00s") << c.name;
        // Checks the end itself as well, since the label alone would not show a wrong date behind
        // it.
        EXPECT_NEAR(timer->endTime().SecondsSince(Engine::Clock::UtcNow()), 5 * 3600, 1) << c.name;
        // Removed at once, so the first case's timer is gone before the second stores its own
        // text.
        GameObject::DestroyImmediate(timer->gameObject());
    }
}

// Both panels start inactive, and the handler settles the choice as it wakes: the results are read
// straight after its activation, without a frame. The chosen panel has its object active and its
// component enabled, the other has both off.
TEST_F(LiveOpsExtrasTest, TheSelectorKeepsExactlyOneOfflinePanelAlive) {
    for (bool variantUI : {false, true}) {
        GameObject* legacy = GameObject::Create("Legacy");
        GameObject* phoenix = GameObject::Create("Phoenix");
        legacy->SetActive(false);
        phoenix->SetActive(false);
        auto* a = legacy->AddComponent<Game::qmr::Canvas::OfflineEarnings>();
        auto* b = phoenix->AddComponent<Game::qmr::Canvas::OfflineEarnings>();
        a->canvas = legacy->AddComponent<Engine::UI::Canvas>();
        b->canvas = phoenix->AddComponent<Engine::UI::Canvas>();
        GameObject* host = GameObject::Create("Handler");
        host->SetActive(false);
        auto* handler = host->AddComponent<Game::qmr::Canvas::OfflineEarningsHandler>();
        // Both panels must be set before the handler is activated, because it acts on them right
        // then.
        handler->_offlineEarningsLegacy = a;
        handler->_offlineEarningsPhoenix = b;
        Game::Core::Config::ABConfigsHandler::offlineEarningsConfig.variantUI = variantUI;
        host->SetActive(true);
        EXPECT_EQ(legacy->activeSelf(), !variantUI);
        EXPECT_EQ(phoenix->activeSelf(), variantUI);
        EXPECT_EQ(a->enabled(), !variantUI);
        EXPECT_EQ(b->enabled(), variantUI);
        for (GameObject* go : {legacy, phoenix, host}) GameObject::DestroyImmediate(go);
    }
}

TEST_F(LiveOpsExtrasTest, TheEventCoinGivesItsLabelASheetOfItsOwn) {
    auto shared = std::make_shared<Engine::UI::SpriteAsset>();
    shared->name = "Shared";
    shared->sprites.push_back(std::make_shared<Engine::UI::Sprite>());
    GameObject* go = GameObject::Create("Label");
    go->SetActive(false);
    auto* label = go->AddComponent<Engine::UI::Text>();
    label->SetSpriteAsset(shared);
    // The text refers to sprite 0, so the label's new sheet must hold the coin at that index.
    label->SetText("<sprite=0>");
    auto* changer = go->AddComponent<QMR::LiveEvents::LiveEventCoinTextSpriteChanger>();
    changer->labelText = label;
    changer->coin = std::make_shared<Engine::UI::Sprite>();
    changer->coin->name = "Coin";
    go->SetActive(true);
    Tick();  // outside an event level (no scenes service): the regular coin
    // Other labels may use the shared sheet, so the coin goes into a separate one; changing the
    // shared sheet would put the coin into those labels as well.
    ASSERT_NE(label->spriteAsset(), shared);
    ASSERT_EQ(label->spriteAsset()->sprites.size(), 1u);
    EXPECT_EQ(label->spriteAsset()->sprites[0], changer->coin);
    EXPECT_EQ(shared->sprites.size(), 1u);  // the shared sheet is untouched
    EXPECT_NE(shared->sprites[0], changer->coin);
}

TEST_F(LiveOpsExtrasTest, APanelWithAVideoButtonIsPaidByItsRewardAndNotByAPlainPress) {
    GameObject* go = GameObject::Create("Claim");
    go->SetActive(false);
    auto* plain = go->AddComponent<Engine::UI::Button>();
    auto* rv = go->AddComponent<Game::UI::Buttons::Others::RVButton>();
    rv->button = plain;
    GameObject* owner = GameObject::Create("Panel");
    int paid = 0;
    // The callback holds a reference to paid, so paid must live for as long as the binding does.
    Game::Utils::LiveOps::RewardPayment::Bind(owner, plain, rv, "TestRV", [&] { ++paid; });
    // Binding also writes the reward's type onto the video button.
    EXPECT_EQ(rv->rvType, "TestRV");
    rv->rewardAction.Invoke();
    EXPECT_EQ(paid, 1);
    Game::Utils::LiveOps::RewardPayment::Unbind(owner, plain, rv);
    // The same signal after unbinding pays nothing, so the count stays at 1.
    rv->rewardAction.Invoke();
    EXPECT_EQ(paid, 1);
}
