// The power launch as the level builds it: the hidden offer and its press, the power bar whose
// arrow swings until the launch begins and then fades away, and the pop-up a strong launch shows.

#include <gtest/gtest.h>

#include <algorithm>

#include "Game/Content/Screens/PowerBarMotion.h"
#include "Game/Content/Screens/PowerLaunchBuilder.h"
#include "Game/Content/Screens/UIPopMotion.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/UI/Buttons/Others/MasterSlingshotCanvasButton.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/qmr/PowerBar.h"
#include "Game/qmr/UIPop.h"
#include "ScreensFixture.h"
#include "engine/Core/Templates.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"

namespace ScreensTest {
namespace {

using Game::Content::Screens::PowerBarMotion;
using Game::Content::Screens::PowerLaunchBuilder;
using Game::Content::Screens::UIPopMotion;
using Game::Handlers::GameplayHandler;
using Game::UI::Buttons::Others::MasterSlingshotCanvasButton;

class PowerLaunchTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        canvas = Engine::GameObject::Create("LevelCanvas");
        handler = Engine::GameObject::Create("GameplayHandler")->AddComponent<GameplayHandler>();
        // The builder fills the handler's fields, and the tests reach everything through them: the
        // offer's group, the name of the power bar template, the canvas and the pop-up.
        PowerLaunchBuilder::Build(*handler, canvas->transform());
    }

    // The bar is not part of the built level. The handler holds only a template name, and each
    // call places a new copy under the canvas. It returns null if no copy can be made, so callers
    // must check the result.
    Game::qmr::PowerBar* InstantiateBar() {
        Engine::GameObject* go =
            Engine::Templates::Instantiate(handler->canvasPowerbar.name(), canvas->transform(), false);
        return go != nullptr ? go->GetComponentInChildren<Game::qmr::PowerBar>(true) : nullptr;
    }

    Engine::GameObject* canvas = nullptr;
    GameplayHandler* handler = nullptr;
};

TEST_F(PowerLaunchTest, TheOfferStartsHiddenAndItsPressReachesTheHandlersEvent) {
    Engine::UI::CanvasGroup* group = handler->masterSlingshotCanvasGroup.get();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->interactable());
    EXPECT_TRUE(Engine::Templates::IsRegistered(handler->canvasPowerbar.name()));
    EXPECT_EQ(handler->uiCanvas.get(), canvas->transform());
    ASSERT_NE(handler->uiPop.get(), nullptr);

    int presses = 0;
    auto sub =
        MasterSlingshotCanvasButton::onPressed.Subscribe([&](MasterSlingshotCanvasButton*) { ++presses; });
    auto* button = group->gameObject()->GetComponent<Engine::UI::Button>();
    ASSERT_NE(button, nullptr);
    // The builder leaves the offer transparent and closed to input, so it is opened by hand before
    // the press.
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    group->SetAlpha(1.0f);
    Frames(1);
    button->Press();
    EXPECT_EQ(presses, 1);
}

TEST_F(PowerLaunchTest, TheArrowSwingsTheBoostUntilTheLaunchThenTheBarFadesAway) {
    Game::qmr::PowerBar* bar = InstantiateBar();
    ASSERT_NE(bar, nullptr);
    // Each value starts at the opposite end of the range from 1 to 2, so both limits below are met
    // only if the boost really swings across it.
    float low = 2.0f, high = 1.0f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        low = std::min(low, bar->boost_amount);
        high = std::max(high, bar->boost_amount);
    }
    EXPECT_LT(low, 1.1f) << "near a quarter turn the boost falls to 1";
    EXPECT_GT(high, 1.9f) << "upright the boost rises to 2";

    Game::UI::Handlers::Others::PlaneDragHandler::onAboutToLaunchPlane.Invoke();
    // Read before another frame runs, this is the boost at the moment of launch. The 0.1 seconds
    // that follow would change it if the arrow were still swinging.
    const float kept = bar->boost_amount;
    Seconds(0.1);
    EXPECT_FLOAT_EQ(bar->boost_amount, kept) << "the boost keeps the value the launch began with";
    // Only about a fifth of the boost above 1 reaches the launch: a boost of 2 gives a factor of
    // about 1.2, and a boost of 1 gives exactly 1.
    EXPECT_FLOAT_EQ(GameplayHandler::PowerLaunchFactor(kept), 1.0f + 0.20000005f * (kept - 1.0f));
    Seconds(PowerBarMotion::FadeSeconds + 0.1);
    EXPECT_FALSE(bar->gameObject()->activeInHierarchy()) << "the bar hides after its fade";
}

TEST(PowerBarMotionRules, TheSwingStartsUprightAndReachesAQuarterTurn) {
    EXPECT_FLOAT_EQ(PowerBarMotion::SwingAngle(0.0f), 0.0f);
    // A quarter of one full swing, in seconds. The angle peaks at 90 there and reaches -90 at
    // three quarters, so one period covers both sides.
    const float quarter = 0.25f / PowerBarMotion::SwingsPerSecond;
    EXPECT_NEAR(PowerBarMotion::SwingAngle(quarter), 90.0f, 1e-3f);
    EXPECT_NEAR(PowerBarMotion::SwingAngle(3.0f * quarter), -90.0f, 1e-3f);
}

TEST_F(PowerLaunchTest, AStrongLaunchPopsTheFirstPictureThenItFades) {
    Game::qmr::UIPop* pop = handler->uiPop.get();
    auto* group = pop->gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    pop->PopBasedOnAmount(1.9f, nullptr);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // Half a second has already passed, so waiting the full show time again is sure to end after
    // the fade.
    Seconds(UIPopMotion::ShowSeconds);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

    // The group is back at alpha 0 after the first pop, so any reaction to 1.1 would be visible in
    // the alpha.
    pop->PopBasedOnAmount(1.1f, nullptr);  // under the effect threshold: nothing
    Seconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

}  // namespace
}  // namespace ScreensTest
