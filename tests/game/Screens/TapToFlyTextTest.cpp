// The tap-to-fly invitation: it breathes around its starting size, fades out for the launch and
// back in on the upgrade screen, hides while a tier sequence plays, and leaves other states alone.

#include <gtest/gtest.h>

#include "Game/Core/GameStates/GameState.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/IncomeTierUpgradedSignal.h"
#include "Game/Signals/PlaneTierUpgradedSignal.h"
#include "Game/Signals/SlingshotTierUpgradedSignal.h"
#include "Game/UI/Others/TapToFlyText.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "ScreensFixture.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace ScreensTest {
namespace {

using Game::Core::GameStates::GameState;
using Game::UI::Others::TapToFlyText;
using Halvorn::SignalHub::SignalHub;

// Drives one TapToFlyText over a bare canvas group and watches its scale and its visibility. The
// component is never called directly: the tests send it the game-state and tier signals, let real
// frames pass, and read the group afterwards. SetUp wires the group before the first frame runs,
// so the component starts with it in place.
class TapToFlyTextTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("TapToFly");
        go->AddComponent<Engine::UI::RectTransform>();
        group = go->AddComponent<Engine::UI::CanvasGroup>();
        text = go->AddComponent<TapToFlyText>();
        text->canvasGroup = group;
        Frames(1);
    }
    // Only the signal is sent and no state machine stands behind it, so each call has to name a
    // believable previous state itself.
    static void State(GameState previous, GameState next) {
        SignalHub::Get<Game::Signals::GameStateChangedSignal>().Dispatch(previous, next);
    }
    bool Shown() const { return group->alpha() > 0.99f && group->interactable() && group->blocksRaycasts(); }
    bool Hidden() const {
        return group->alpha() < 0.01f && !group->interactable() && !group->blocksRaycasts();
    }

    Engine::UI::CanvasGroup* group = nullptr;
    TapToFlyText* text = nullptr;
};

TEST_F(TapToFlyTextTest, ItBreathesAroundItsSizeAndNeverGrowsPastTheWave) {
    // Both start outside the possible range, so the first frame replaces them.
    float smallest = 10.0f, largest = 0.0f;
    for (int i = 0; i < 200; ++i) {  // more than two breaths
        Frames(1);
        const float s = text->transform()->localScale().x;
        smallest = std::min(smallest, s);
        largest = std::max(largest, s);
    }
    EXPECT_NEAR(smallest, 1.0f - TapToFlyText::WaveScale, 0.01f);
    EXPECT_NEAR(largest, 1.0f + TapToFlyText::WaveScale, 0.01f);
    // Switched off and on again between flights, it breathes around the same size.
    text->gameObject()->SetActive(false);
    // Read with no frame in between: switching off must put the scale back at once. Otherwise the
    // next start would take a half-breathed size as its centre and drift a little with each
    // flight.
    EXPECT_FLOAT_EQ(text->transform()->localScale().x, 1.0f);
    text->gameObject()->SetActive(true);
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        largest = std::max(largest, text->transform()->localScale().x);
    }
    EXPECT_LT(largest, 1.0f + TapToFlyText::WaveScale + 0.01f);
}

// Each wait of 0.6 s lets a fade finish before the group is read. Paused is entered once while the
// text is hidden and once while it is shown, because only both together prove that the state
// changes nothing.
TEST_F(TapToFlyTextTest, TheLaunchAndTierSequencesHideItAndTheUpgradeScreenBringsItBack) {
    ASSERT_TRUE(Shown());
    State(GameState::Idle, GameState::Launch);
    Seconds(0.6);
    EXPECT_TRUE(Hidden()) << "lined up for the launch";
    State(GameState::Launch, GameState::Paused);
    Seconds(0.6);
    EXPECT_TRUE(Hidden()) << "other states leave it as it was";
    State(GameState::Paused, GameState::Idle);
    Seconds(0.6);
    EXPECT_TRUE(Shown()) << "back on the upgrade screen";
    State(GameState::Idle, GameState::Paused);
    Seconds(0.6);
    EXPECT_TRUE(Shown());

    // The three signals are separate types, so a number picks one; true marks the start of a
    // sequence and false its end.
    auto sequence = [](int kind, bool active) {
        if (kind == 0) SignalHub::Get<Game::Signals::SlingshotTierUpgradedSignal>().Dispatch(active);
        if (kind == 1) SignalHub::Get<Game::Signals::PlaneTierUpgradedSignal>().Dispatch(active);
        if (kind == 2) SignalHub::Get<Game::Signals::IncomeTierUpgradedSignal>().Dispatch(active);
    };
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        sequence(kind, true);
        Seconds(0.6);
        EXPECT_TRUE(Hidden()) << "during the tier sequence";
        sequence(kind, false);
        Seconds(0.6);
        EXPECT_TRUE(Shown()) << "after it";
    }
}

}  // namespace
}  // namespace ScreensTest
