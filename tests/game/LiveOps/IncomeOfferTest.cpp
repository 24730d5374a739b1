/*
 * Runs the income offer from its panel and floating button against one save game. StartScene
 * builds both and wires them to that save, and invoking onClickStartOffer stands for the finished
 * video that starts the run. After that the save decides whether the offer is active, while the
 * button turns the remaining time into its label. The tests therefore move the clock first and
 * then run frames, because the label follows the clock only when the countdown next looks. The
 * pure text and level rules are called directly, without a scene.
 */
#include "Game/qmr/Canvas/IncomeOffer.h"
#include "Game/qmr/IncomeOfferNavigation.h"
#include "LiveOpsFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

using namespace LiveOpsTest;
using Game::Core::Config::ABConfigsHandler;
using Game::qmr::IncomeOfferNavigation;
using Game::qmr::Canvas::IncomeOffer;

namespace {

class IncomeOfferTest : public LiveOpsFixture {
protected:
    // The base set-up has to run first: it resets the A/B records, so a flag set before it would
    // be lost.
    void SetUp() override {
        LiveOpsFixture::SetUp();
        ABConfigsHandler::incomeOfferPopup.enabled = true;
    }
    struct Scene {
        IncomeOffer* panel = nullptr;
        IncomeOfferNavigation* button = nullptr;
        Engine::UI::Text* label = nullptr;
        Engine::UI::Button* press = nullptr;
    };
    // Builds a level whose button is a child of the panel's object, so destroying the panel's
    // object takes the button with it. The references are filled before the frame runs, so that
    // whatever the components do in it finds them. Calling it twice in a test imitates a restart
    // on the same save.
    Scene StartScene() {
        Scene scene;
        auto* root = Engine::GameObject::Create("Level");
        scene.panel = root->AddComponent<IncomeOffer>();
        scene.panel->persistentDataManager = &Save();
        auto* floating = Engine::GameObject::Create("IncomeButton", root->transform());
        scene.label = floating->AddComponent<Engine::UI::Text>();
        scene.press = floating->AddComponent<Engine::UI::Button>();
        scene.button = floating->AddComponent<IncomeOfferNavigation>();
        scene.button->persistentDataManager = &Save();
        scene.button->canvasGroup = floating->AddComponent<Engine::UI::CanvasGroup>();
        scene.button->incomeFloatingButton = scene.press;
        scene.button->timerTxt = scene.label;
        scene.button->view = scene.panel;
        Tick();
        return scene;
    }
};

}  // namespace

TEST_F(IncomeOfferTest, PanelTextsRoundHalvesToEven) {
    EXPECT_EQ(IncomeOffer::BonusText(1.5f), "+50% !");
    EXPECT_EQ(IncomeOffer::DurationText(300), "for 5 min");
    // 90 s is 1.5 minutes and 150 s is 2.5 minutes; both halves go to the even 2.
    EXPECT_EQ(IncomeOffer::DurationText(90), "for 2 min");
    EXPECT_EQ(IncomeOffer::DurationText(150), "for 2 min");
    // The timer rounds up to whole seconds, so 61.2 s reads as 62 s.
    EXPECT_EQ(IncomeOffer::TimerText(61.2), "01:02");
    EXPECT_EQ(IncomeOffer::TimerText(180), "03:00");
}

TEST_F(IncomeOfferTest, StartedOfferRunsOnThePayoutsClockAndResumesAfterARestart) {
    auto scene = StartScene();
    EXPECT_EQ(scene.label->text(), "Offer!");
    IncomeOfferNavigation::onClickStartOffer.Invoke();  // the video was watched
    EXPECT_TRUE(Save().IsIncomeOfferActive());
    EXPECT_FALSE(scene.panel->IsOpen());

    // The game restarted two minutes in: 03:00 left and the button does not react.
    Engine::Object::Destroy(scene.panel->gameObject());
    Tick();
    // The run lasts 300 s, so 120 s away leaves 180 s. The frames take a few hundredths more,
    // which rounding up hides from the label.
    Engine::Clock::Advance(120);
    auto again = StartScene();
    EXPECT_EQ(again.label->text(), "03:00");
    EXPECT_FALSE(again.press->interactable());
    EXPECT_TRUE(again.button->IsCounting());

    Engine::Clock::Advance(181);
    // 15 frames of 0.02 s make 0.3 s, just enough for one look of the countdown.
    Tick(15);  // the countdown looks every quarter second
    EXPECT_EQ(again.label->text(), "Offer!");
    EXPECT_FALSE(Save().IsIncomeOfferActive());
    // Zero ticks mean that the ended offer also cleared its start date, so a later scene has
    // nothing to resume.
    EXPECT_EQ(Save().GetIncomeOfferStartDate().Ticks(), 0);
}

TEST_F(IncomeOfferTest, ClockMovedBackEndsTheOffer) {
    auto scene = StartScene();
    IncomeOfferNavigation::onClickStartOffer.Invoke();
    // Now lies before the stored start. The save reports the offer as over at once, but the label
    // needs the countdown's next look.
    Engine::Clock::Advance(-3600);
    EXPECT_FALSE(Save().IsIncomeOfferActive());
    EXPECT_EQ(scene.button->RemainingSeconds(), 0);
    Tick(15);
    EXPECT_EQ(scene.label->text(), "Offer!");
}

TEST_F(IncomeOfferTest, RevealFollowsTheLevelCounterProgressAndSkill) {
    struct Case {
        int counter;
        float progress;
        int skill;
        bool reveal;
    };
    // Skill 0 reveals the button in both of its rows, even at progress 0. With skill 1 the counter
    // and the progress decide together: counter 5 reveals at 0.25, while counter 2 stays hidden
    // even at 1.0.
    for (const Case& c : std::vector<Case>{{0, 0.15f, 1, true},
                                           {0, 0.1f, 1, false},
                                           {3, 0.1f, 0, true},
                                           {1, 0.2f, 1, false},
                                           {5, 0.25f, 1, true},
                                           {2, 1.0f, 1, false},
                                           {2, 0.0f, 0, true}})
        EXPECT_EQ(IncomeOfferNavigation::LevelConditionHolds(c.counter, c.progress, c.skill), c.reveal)
            << c.counter << " " << c.progress << " " << c.skill;
}

TEST_F(IncomeOfferTest, DecorativeCountdownRestartsAtShowAndNeverExceedsOneRun) {
    auto scene = StartScene();
    scene.panel->Show([] {});
    EXPECT_FLOAT_EQ(scene.panel->GetRemainingFakeCooldown(), 300);
    // The trailing Z marks the stored time as universal, so it does not depend on the device's
    // zone.
    EXPECT_NE(Engine::PlayerPrefs::GetString(IncomeOffer::FakeTimerKey).find('Z'), std::string::npos);
    // A day back would leave 86700 s by plain subtraction; the result is capped at one run of 300
    // s.
    Engine::Clock::Advance(-86400);
    EXPECT_FLOAT_EQ(scene.panel->GetRemainingFakeCooldown(), 300);
    Engine::PlayerPrefs::SetString(IncomeOffer::FakeTimerKey, "garbage");
    EXPECT_FLOAT_EQ(scene.panel->GetRemainingFakeCooldown(), 0);
}
