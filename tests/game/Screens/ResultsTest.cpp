// The after-crash panel's texts, coin piles, arrow and level bar, and the level-complete popup's
// ceremony.

#include <gtest/gtest.h>

#include <functional>

#include "Game/Content/Screens/AfterCrashPanelBuilder.h"
#include "Game/UI/Buttons/Others/MultiplyCoinsButton.h"
#include "Game/UI/Others/AfterCrashPanel.h"
#include "Game/UI/Others/CrashPanelProgressBar.h"
#include "Game/UI/Popups/LevelComplete/LevelCompletePopup.h"
#include "ScreensFixture.h"
#include "engine/Animation/Animation.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace ScreensTest {
namespace {

using Engine::BigInteger;
using Game::UI::Others::AfterCrashPanel;
using Game::UI::Others::CrashPanelProgressBar;
using Game::UI::Popups::LevelComplete::LevelCompletePopup;

// Checks the sums and the timing behind the crash panel and the level-complete popup. The plain
// rules are static functions called without a scene, with tables of cases that pin their limits
// and rounding. The scene tests build a panel or popup from bare components, fill its public
// fields by hand and step time to tell what changes at once from what comes later. For the popup,
// Open takes the continue callback first and the PlaySequence routine then runs the ceremony.
class ResultsTest : public ScreensFixture {};

// With the offer its 1.5 is added to a base above one, so 1.2 reads X2.7. A base of exactly one is
// left out, giving X1.5 and not X2.5. Values round to one decimal, and a base of 0.5 without the
// offer still reads X1.
TEST(AfterCrashRules, TheIncomeMultiplierCountsTheOfferAndDropsTheBaseOne) {
    struct Case {
        float b;
        bool offer;
        const char* shown;
    };
    const Case cases[] = {{1.0f, false, "X1"},
                          {1.0f, true, "X1.5"},
                          {1.2f, true, "X2.7"},
                          {1.46f, false, "X1.5"},
                          {0.5f, false, "X1"}};
    for (const Case& c : cases)
        EXPECT_EQ(AfterCrashPanel::IncomeMultiplierText(c.b, c.offer, 1.5f), c.shown)
            << c.b << " " << c.offer;
}

// A multiplier between zero and one is shown as its inverse: 1 / 0.25 gives %4.0. A negative one
// is shown by its size, so -3 gives %3. Zero has no inverse and stays X0 on the multiplying side.
TEST(AfterCrashRules, GateMultipliersBelowOneOrNegativeDivideInRed) {
    struct Case {
        float m;
        const char* text;
        bool divides;
    };
    const Case cases[] = {{0.25f, "%4.0", true}, {0.5f, "%2.0", true}, {-3.0f, "%3", true},
                          {0.0f, "X0", false},   {2.0f, "X2", false},  {1.5f, "X1.5", false}};
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so the check fails if MultiplicatorText
        // leaves the flag unwritten.
        bool divides = !c.divides;
        EXPECT_EQ(AfterCrashPanel::MultiplicatorText(c.m, &divides), c.text) << c.m;
        EXPECT_EQ(divides, c.divides) << c.m;
    }
}

// The index moves up at 500, at 2000 and once more by 6000, then is held to the last entry: 9000
// with two sprites gives 1. An empty list also gives 0, so the result alone does not prove that
// there is a sprite to index.
TEST(AfterCrashRules, CoinPilesGrowWithTheAmountAndShortListsAreClamped) {
    struct Case {
        long long amount;
        int count;
        int index;
    };
    const Case cases[] = {{499, 4, 0},  {500, 4, 1},  {1999, 4, 1}, {2000, 4, 2}, {6000, 4, 3},
                          {9000, 1, 0}, {9000, 0, 0}, {9000, 2, 1}, {2500, 3, 2}, {9000, 3, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(AfterCrashPanel::CoinSpriteIndex(BigInteger(c.amount), c.count), c.index)
            << c.amount << " of " << c.count;
}

// An angle of 352 is read as -8, and the distance from the centre picks the value: 2.5 still gives
// 2, 3 and 8.5 give 1.5, and 8.6 already gives 1.2.
TEST(AfterCrashRules, TheArrowReadsItsCentredAngleAndTheProductRoundsHalfToEven) {
    struct Arrow {
        float angle;
        float value;
    };
    for (const Arrow& a : {Arrow{352, 1.5f}, Arrow{3, 1.5f}, Arrow{2.5f, 2}, Arrow{40, 1.2f}, Arrow{-1, 2},
                           Arrow{8.5f, 1.5f}, Arrow{8.6f, 1.2f}})
        EXPECT_FLOAT_EQ(AfterCrashPanel::ArrowValue(a.angle, 15.0f), a.value) << a.angle;
    // 1.5 * 15 is 22.5 and goes down to the even 22, while 1.5 * 17 is 25.5 and goes up to the
    // even 26.
    EXPECT_EQ(AfterCrashPanel::MultipliedAmount(1.5f, BigInteger(15)), BigInteger(22));
    EXPECT_EQ(AfterCrashPanel::MultipliedAmount(1.5f, BigInteger(17)), BigInteger(26));
    EXPECT_EQ(AfterCrashPanel::MultipliedAmount(1.2f, BigInteger(5)), BigInteger(6));
    // Beyond 32 bits the product stays exact.
    const BigInteger big = BigInteger::Parse("10000000000000000000000001");
    EXPECT_EQ(AfterCrashPanel::MultipliedAmount(2.0f, big), BigInteger::Parse("20000000000000000000000002"));
}

// The subtraction is held at zero; a progress of 0.05 would otherwise give -0.02.
TEST(AfterCrashRules, TheLevelBarFillsSevenHundredthsShortOfTheProgress) {
    EXPECT_FLOAT_EQ(CrashPanelProgressBar::FillTarget(0.05f), 0.0f);
    EXPECT_FLOAT_EQ(CrashPanelProgressBar::FillTarget(0.07f), 0.0f);
    EXPECT_NEAR(CrashPanelProgressBar::FillTarget(0.5f), 0.43f, 1e-6f);
}

// With the flag set the index is valid from 0 to count - 1, so both 3 of 3 and -1 fall back to 0.
// With it off, index 2 is passed over for variant 1.
TEST(AfterCrashRules, TheVariantFollowsTheRecordAndAnIndexOutsideTakesTheFirst) {
    using Game::Content::Screens::AfterCrashPanelBuilder;
    EXPECT_EQ(AfterCrashPanelBuilder::ChooseVariant(true, 2, 3), 2);
    EXPECT_EQ(AfterCrashPanelBuilder::ChooseVariant(true, 3, 3), 0);
    EXPECT_EQ(AfterCrashPanelBuilder::ChooseVariant(true, -1, 3), 0);
    EXPECT_EQ(AfterCrashPanelBuilder::ChooseVariant(false, 2, 3), 1);
}

Engine::UI::Text* MakeText(const char* name, Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create(name, parent);
    go->AddComponent<Engine::UI::RectTransform>();
    return go->AddComponent<Engine::UI::Text>();
}

// At 352 degrees the arrow reads 1.5, and 17 * 1.5 = 25.5 rounds to 26. After the press the arrow
// moves to 0, where a fresh reading would give 2 and the text 34, so unchanged values prove that
// the press froze them.
TEST_F(ResultsTest, TheMultiplyLayoutShowsTheArrowsProductAndHoldsItOnceThePressCame) {
    auto* go = Engine::GameObject::Create("Panel");
    go->AddComponent<Engine::UI::RectTransform>();
    auto* panel = go->AddComponent<AfterCrashPanel>();
    panel->canvasGroup = go->AddComponent<Engine::UI::CanvasGroup>();
    panel->coinText = MakeText("Coins", go->transform());
    panel->x2Txt = MakeText("X2", go->transform());
    auto* arrow = Engine::GameObject::Create("Arrow", go->transform());
    panel->arrowUI = arrow->transform();
    panel->arrowAnimation = arrow->AddComponent<Engine::Animation>();
    auto* button = Engine::GameObject::Create("Multiply", go->transform())
                       ->AddComponent<Game::UI::Buttons::Others::MultiplyCoinsButton>();
    panel->multiplyCoinsButton = button;
    panel->SubscribeToEvents();  // the game's event subscriber does this on enable
    Frames(1);

    panel->Show(BigInteger(17), 120, false, 0.0f);
    arrow->transform()->SetLocalEulerAngles({0, 0, 352});
    Frames(1);
    EXPECT_EQ(panel->x2Txt->text(), "26");
    EXPECT_FLOAT_EQ(button->multiplier, 1.5f);
    EXPECT_EQ(panel->coinText->text(), "17");

    Game::UI::Buttons::Others::MultiplyCoinsButton::onRVButtonClicAction.Invoke(button);
    arrow->transform()->SetLocalEulerAngles({0, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(button->multiplier, 1.5f) << "the value under the arrow stays once pressed";
    EXPECT_EQ(panel->x2Txt->text(), "26");
}

// Input is still off right after Show and on once the fade is over, while Hide turns it off within
// the call, before a frame runs. onAboutToHide is also raised inside Hide, ahead of the fade-out.
TEST_F(ResultsTest, ShowFadesInBeforeTakingInputAndHideDropsInputAtOnce) {
    auto* go = Engine::GameObject::Create("Panel");
    go->AddComponent<Engine::UI::RectTransform>();
    auto* panel = go->AddComponent<AfterCrashPanel>();
    auto* group = go->AddComponent<Engine::UI::CanvasGroup>();
    panel->canvasGroup = group;
    group->SetAlpha(0.0f);
    int hides = 0;
    auto token = AfterCrashPanel::onAboutToHide.Subscribe([&hides] { ++hides; });
    Frames(1);
    panel->Show(BigInteger(600), 50, true, 2.0f);
    EXPECT_TRUE(panel->isShown());
    EXPECT_FALSE(group->interactable());
    Seconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
    panel->Hide();
    EXPECT_FALSE(group->interactable());
    EXPECT_EQ(hides, 1);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(go->activeSelf()) << "a hidden panel stays active";
}

struct PopupParts {
    LevelCompletePopup* popup = nullptr;
    Engine::UI::Button* next = nullptr;
    Engine::UI::CanvasGroup* group = nullptr;
};

// The delays set here fix the times the tests wait for. Without a continue button the first step
// ends at 0.5 s and the finish delay brings the end to 1.5 s.
PopupParts MakePopup() {
    PopupParts parts;
    auto* go = Engine::GameObject::Create("LevelCompletePopup");
    go->AddComponent<Engine::UI::RectTransform>();
    parts.popup = go->AddComponent<LevelCompletePopup>();
    parts.group = go->AddComponent<Engine::UI::CanvasGroup>();
    parts.popup->canvasGroup = parts.group;
    parts.popup->levelClearedText = MakeText("Cleared", go->transform());
    parts.popup->levelRewardText = MakeText("Reward", go->transform());
    auto* button = Engine::GameObject::Create("Continue", go->transform());
    button->AddComponent<Engine::UI::RectTransform>();
    parts.next = button->AddComponent<Engine::UI::Button>();
    parts.popup->continueButton = parts.next;
    parts.popup->continueButtonTransform = button->transform();
    parts.popup->confirmStepDelay = 0.5f;
    parts.popup->continueDelay = 0.5f;
    parts.popup->finishDelay = 1.0f;
    return parts;
}

TEST_F(ResultsTest, WithoutRewardOrContinueTheCeremonyPausesAndNeverTakesInput) {
    PopupParts p = MakePopup();
    int continues = 0, finishes = 0;
    bool done = false;
    p.popup->Open({[&continues] { ++continues; }});
    // A coroutine does not copy the closure it was started from, so the lambda has to be a named
    // local that outlives the run.
    auto routine = [&]() -> Engine::Routine {
        co_await p.popup->PlaySequence(false, false, [&finishes] { ++finishes; });
        done = true;
    };
    p.popup->StartRoutine(routine());
    EXPECT_TRUE(p.popup->levelClearedText->gameObject()->activeSelf());
    EXPECT_FALSE(p.popup->levelRewardText->gameObject()->activeSelf());
    Seconds(0.4);
    EXPECT_EQ(finishes, 0);
    Seconds(0.2);
    EXPECT_EQ(finishes, 1) << "the burst after one step delay";
    EXPECT_FALSE(done);
    Seconds(1.1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(p.next->gameObject()->activeSelf());
    EXPECT_FALSE(p.group->interactable());
    EXPECT_FALSE(p.group->blocksRaycasts());
}

TEST_F(ResultsTest, ContinuePressedTwiceCallsBackOnce) {
    PopupParts p = MakePopup();
    int continues = 0;
    p.popup->Open({[&continues] { ++continues; }});
    p.popup->StartRoutine(p.popup->PlaySequence(true, true, nullptr));
    Seconds(1.7);
    EXPECT_TRUE(p.next->gameObject()->activeSelf());
    EXPECT_TRUE(p.group->interactable());
    p.next->onClick.Invoke();
    // Invoke raises the event directly and does not ask whether the group takes input, so the
    // popup itself has to ignore the repeat.
    p.next->onClick.Invoke();
    EXPECT_EQ(continues, 1);
    EXPECT_FALSE(p.group->interactable());
}

TEST_F(ResultsTest, ClosingDuringTheFirstWaitEndsTheCeremonyWithoutOnFinish) {
    PopupParts p = MakePopup();
    int finishes = 0;
    bool done = false;
    p.popup->Open({});
    // The waiting routine runs on an object of its own, so closing the popup does not stop it from
    // outside; it can finish only if PlaySequence returns.
    auto* runner = Engine::GameObject::Create("Runner")->AddComponent<Game::Core::GameBehaviour>();
    auto routine = [&]() -> Engine::Routine {
        co_await p.popup->PlaySequence(true, true, [&finishes] { ++finishes; });
        done = true;
    };
    runner->StartRoutine(routine());
    Seconds(0.2);
    // At 0.2 s the first step of 0.5 s is still running, so onFinish has not been called, and the
    // long wait below shows that it is not called late.
    p.popup->Close();
    Seconds(2.0);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(done) << "the waiting side is released";
}

}  // namespace
}  // namespace ScreensTest
