// The level-complete popup as the level builds it throws its confetti once the lines are in: the
// bits fly up and out, fall and fade, and the next finish throws them again. The after-crash
// panel's level bar throws its own burst when a new record fades in, and only then.

#include <gtest/gtest.h>

#include "Game/Content/Screens/AfterCrashPanelBuilder.h"
#include "Game/Content/Screens/LevelCompletePopupBuilder.h"
#include "Game/Content/Screens/UIConfettiBurst.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/UI/Others/AfterCrashPanel.h"
#include "Game/UI/Others/CrashPanelProgressBar.h"
#include "Game/UI/Popups/LevelComplete/LevelCompletePopup.h"
#include "ScreensFixture.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace ScreensTest {
namespace {

using Game::Content::Screens::UIConfettiBurst;

class LevelCompleteConfettiTest : public ScreensFixture {};

TEST(UIConfettiBurstRules, BitsRiseThenFallAndFadeOverTheLastHalfSecond) {
    // Height follows v*t - g*t*t/2: after half a second 1000 * 0.5 - 2000 * 0.25 / 2 = 250. The
    // sideways speed is not slowed, so x is 100 * 0.5 = 50.
    const Engine::Vector2 p = UIConfettiBurst::PositionAt({100.0f, 1000.0f}, 2000.0f, 0.5f);
    EXPECT_FLOAT_EQ(p.x, 50.0f);
    EXPECT_FLOAT_EQ(p.y, 250.0f);
    // By 1.5 seconds gravity has won: 1500 - 2250 = -750, below the starting point.
    EXPECT_LT(UIConfettiBurst::PositionAt({0.0f, 1000.0f}, 2000.0f, 1.5f).y, 0.0f) << "it comes back down";
    // With a life of 2 seconds the alpha stays at 1 until 0.5 seconds remain, then falls as the
    // remaining time divided by 0.5. At 1.75 that is 0.25 / 0.5 = 0.5.
    EXPECT_FLOAT_EQ(UIConfettiBurst::AlphaAt(1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(UIConfettiBurst::AlphaAt(1.75f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(UIConfettiBurst::AlphaAt(2.0f, 2.0f), 0.0f);
}

TEST_F(LevelCompleteConfettiTest, TheCeremonyThrowsTheConfettiAndTheNextFinishThrowsItAgain) {
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::UI::RectTransform>();
    auto* handler = Engine::GameObject::Create("Handler")->AddComponent<Game::Handlers::GameplayHandler>();
    // The builder returns its work through the handler: the popup is read back from the handler's
    // own field, and the burst from the popup's.
    Game::Content::Screens::LevelCompletePopupBuilder::Build(*handler, canvas->transform());
    auto* popup = handler->levelCompletePopup.get();
    ASSERT_NE(popup, nullptr);
    popup->gameObject()->SetActive(true);
    Engine::ParticleSystem* particles = popup->levelFinishedUIParticleSystem.get();
    ASSERT_NE(particles, nullptr) << "the popup has a burst to play";
    auto* burst = particles->gameObject()->GetComponent<UIConfettiBurst>();
    ASSERT_NE(burst, nullptr);

    // The second round reuses the same popup and burst. All pieces were gone at the end of the
    // first round, so the burst has to bring every one of them back.
    for (int round = 0; round < 2; ++round) {
        popup->Open({});
        popup->StartRoutine(popup->PlaySequence(false, false, nullptr));
        // The burst starts once confirmStepDelay has passed. Looking just 0.1 seconds later
        // catches it while every piece is still visible.
        Seconds(popup->confirmStepDelay + 0.1);
        ASSERT_TRUE(burst->playing()) << "round " << round;
        EXPECT_EQ(burst->visiblePieces(), burst->pieces);
        Seconds(0.4);
        // The extremes start from 0, so they pass the limits below only if some bits really travel
        // to the left, to the right and upwards.
        float left = 0.0f, right = 0.0f, top = 0.0f;
        for (auto* image : particles->gameObject()->GetComponentsInChildren<Engine::UI::Image>(false)) {
            const Engine::Vector2 at = image->rectTransform()->anchoredPosition();
            left = std::min(left, at.x);
            right = std::max(right, at.x);
            top = std::max(top, at.y);
        }
        EXPECT_LT(left, -100.0f);
        EXPECT_GT(right, 100.0f);
        EXPECT_GT(top, 200.0f);
        // The burst has already been running for more than 0.4 seconds, so waiting its full length
        // again is sure to go past its end.
        Seconds(burst->seconds);
        EXPECT_EQ(burst->visiblePieces(), 0) << "every bit is gone when the burst ends";
        popup->Close();
        Frames(1);
    }
}

TEST_F(LevelCompleteConfettiTest, TheLevelBarThrowsConfettiForANewRecordOnly) {
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::UI::RectTransform>();
    auto* handler = Engine::GameObject::Create("Handler")->AddComponent<Game::Handlers::GameplayHandler>();
    const auto panels = Game::Content::Screens::AfterCrashPanelBuilder::Build(*handler, canvas->transform());
    Game::UI::Others::CrashPanelProgressBar* bar = nullptr;
    // Several panels are built and not all need carry a bar, so the loop looks for one that does.
    for (auto* panel : panels)
        if (panel->progressBar) bar = panel->progressBar.get();
    ASSERT_NE(bar, nullptr) << "the standard panel carries the level bar";
    bar->gameObject()->SetActive(true);
    // An object is active in the hierarchy only when all its ancestors are, so the walk switches
    // on each parent up to the root. Without it the check for a visible burst could never succeed.
    for (Engine::Transform* t = bar->transform(); t != nullptr; t = t->parent())
        t->gameObject()->SetActive(true);
    Engine::ParticleSystem* particles = bar->confettiParticleSystem.get();
    ASSERT_NE(particles, nullptr) << "the bar has a burst to play";
    auto* burst = particles->gameObject()->GetComponent<UIConfettiBurst>();
    ASSERT_NE(burst, nullptr);
    Frames(1);

    struct Case {
        bool newRecord;
        bool thrown;
    };
    // Both parts are needed: pieces may count as visible while an inactive parent keeps them off
    // the screen, and an active object may have no pieces left.
    auto shown = [&] { return particles->gameObject()->activeInHierarchy() && burst->visiblePieces() > 0; };
    // The case without a record runs first, so no earlier burst can be mistaken for its own. The
    // record case runs twice to prove that the burst can be thrown again.
    for (const Case c : {Case{false, false}, Case{true, true}, Case{true, true}}) {
        bar->SetBestDistance(0.5f, 600.0f, 1000.0f, c.newRecord);
        // The two waits bracket the throw: nothing may be visible 1.2 seconds after the distance
        // is set, and the burst must be out by 1.8 seconds.
        Seconds(1.2);
        EXPECT_FALSE(shown()) << "nothing before the marker fades in";
        Seconds(0.6);
        EXPECT_EQ(shown(), c.thrown) << "new record " << c.newRecord;
        if (c.thrown) {
            EXPECT_EQ(burst->visiblePieces(), 48);
        }
        Seconds(burst->seconds);
        EXPECT_FALSE(shown()) << "every bit is gone when the burst ends";
    }
}

}  // namespace
}  // namespace ScreensTest
