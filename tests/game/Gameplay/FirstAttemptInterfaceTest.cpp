// A new player's first attempt on the first level: the upgrade screen's menus stay hidden so that
// tap to fly shows alone, and the slingshot screen offers no way back; any later attempt (or the
// tutorials' switch off) shows the upgrade screen whole.

#include <gtest/gtest.h>

#include <memory>

#include "../Support/FirstAttemptFixture.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/UI/Buttons/Others/BuyRocketButton.h"
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace {

using Game::Handlers::GameplayHandler;

class FirstAttemptInterfaceTest : public FirstAttemptFixture {
protected:
    /// Loads the first level with the save and the tutorials' switch in place before its set-up.
    void Load(bool hideUiOnFirstLaunch, int attemptsBefore, int engineTier = 1, int levelCounter = 0,
              bool replay = false) {
        ASSERT_NE(LoadFirstLevel(hideUiOnFirstLaunch, attemptsBefore, engineTier, levelCounter, replay),
                  nullptr);
        Step(40);  // the set-up and the counters' fades
        ASSERT_TRUE(handler->setupDone());
    }
    static bool Shown(const Engine::Ref<Engine::UI::CanvasGroup>& group) {
        return group && group->gameObject()->activeInHierarchy() && group->alpha() > 0.0f;
    }
    static bool CounterShown(const Engine::Ref<Game::UI::CurrencyCounters::CurrencyCounter>& counter) {
        return counter && Shown(counter->canvasGroup);
    }
    /// Taps to fly and waits until the plane can be grabbed.
    void EnterSlingshotScreen() {
        handler->OnPressedTapToFlyButton();
        for (int i = 0; i < 10 && !handler->inDragMode(); ++i) Step();
        ASSERT_TRUE(handler->inDragMode());
        Step(60);
        ASSERT_TRUE(handler->planeDragHandler->AcceptsPointers()) << "the plane can be grabbed";
    }
};

TEST_F(FirstAttemptInterfaceTest, OnlyANewPlayersFirstAttemptHidesTheUpgradeScreen) {
    const struct {
        bool hideUiOnFirstLaunch;
        int attemptsBefore;
        bool hidden;
    } cases[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "switch " << c.hideUiOnFirstLaunch << ", attempts " << c.attemptsBefore);
        TearDown();
        SetUp();
        // Engine tier 2, where the first level offers the rocket once the menus show.
        ASSERT_NO_FATAL_FAILURE(Load(c.hideUiOnFirstLaunch, c.attemptsBefore, 2));
        EXPECT_EQ(handler->menusHiddenForFirstLaunch(), c.hidden);
        EXPECT_EQ(Shown(handler->HUDCanvasGroup), !c.hidden) << "cards and the level's buttons";
        EXPECT_EQ(handler->HUDCanvasGroup->interactable(), !c.hidden);
        EXPECT_EQ(handler->upgradesPanel->isOpen(), !c.hidden);
        EXPECT_EQ(Shown(handler->worldMapCanvasGroup), !c.hidden);
        EXPECT_EQ(CounterShown(handler->coinsCurrencyCounter), !c.hidden);
        EXPECT_TRUE(CounterShown(handler->planeTicketsCurrencyCounter) ||
                    !handler->planeTicketsCurrencyCounter->gameObject()->activeInHierarchy())
            << "the ticket counter is left as it is";
        ASSERT_TRUE(handler->buyRocketButton);
        EXPECT_EQ(handler->buyRocketButton->gameObject()->activeInHierarchy(), !c.hidden);
        EXPECT_EQ(handler->buyRocketButtonShown(), !c.hidden);
        // Tap to fly shows and takes a press in every case.
        Engine::UI::Button* tap = handler->tapToFlyButton.get();
        EXPECT_TRUE(tap->gameObject()->activeInHierarchy());
        EXPECT_TRUE(tap->IsInteractable());

        ASSERT_NO_FATAL_FAILURE(EnterSlingshotScreen());
        EXPECT_EQ(Shown(handler->backButtonCanvasGroup), !c.hidden) << "the back button";
        // The plane put back without a launch brings the back button only where it was offered.
        handler->backButtonCanvasGroup->gameObject()->SetActive(false);
        Game::UI::Handlers::Others::PlaneDragHandler::onResetPlane.Invoke();
        Step();
        EXPECT_EQ(Shown(handler->backButtonCanvasGroup), !c.hidden) << "after the plane is put back";
    }
}

TEST_F(FirstAttemptInterfaceTest,
       TheRocketOfferWaitsForEngineTierTwoOnTheFirstLevelAndSlidesAwayForTheSlingshot) {
    const struct {
        int levelCounter, engineTier;
        bool replay, shown;
    } cases[] = {{0, 1, false, false}, {0, 2, false, true}, {0, 3, false, true},
                 {1, 1, false, true},  {4, 1, false, true}, {4, 3, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "counter " << c.levelCounter << ", tier " << c.engineTier << ", replay " << c.replay);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(Load(false, 1, c.engineTier, c.levelCounter, c.replay));
        EXPECT_EQ(handler->ShouldShowBuyRocketButton(), c.shown);
        EXPECT_EQ(handler->buyRocketButtonShown(), c.shown);
        auto* rocket = handler->buyRocketButton.get();
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(rocket->gameObject()->activeInHierarchy(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(rocket->transform()->parent(), handler->buyRocketButtonShownPoint.get());

        // Tapping to fly sends it off the screen; it takes no press while it goes.
        handler->OnPressedTapToFlyButton();
        for (int i = 0; i < 10 && !handler->inDragMode(); ++i) Step();
        ASSERT_TRUE(handler->inDragMode());
        EXPECT_FALSE(handler->buyRocketButtonShown());
        EXPECT_EQ(rocket->transform()->parent(), handler->buyRocketButtonHiddenPoint.get());
        EXPECT_FALSE(rocket->IsInteractable);
        const Engine::Vector3 leaving = rocket->transform()->position();
        Step(40);  // past the 0.5 s move
        EXPECT_TRUE(rocket->IsInteractable) << "ready for the way back";
        EXPECT_GT(rocket->transform()->position().x, leaving.x + 100.0f) << "it moved off to the right";

        // Back to the upgrade screen: it slides in again.
        handler->OnPressedBackButton();
        Step(120);
        EXPECT_TRUE(handler->buyRocketButtonShown());
        EXPECT_EQ(rocket->transform()->parent(), handler->buyRocketButtonShownPoint.get());
        auto* rect = Engine::UI::RectTransform::Cast(rocket->transform());
        ASSERT_NE(rect, nullptr);
        EXPECT_LT(rect->anchoredPosition().magnitude(), 1.0f) << "it settles where the layout put it";
    }
}

}  // namespace
