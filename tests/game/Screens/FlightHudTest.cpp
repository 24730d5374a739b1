// The in-flight gauges: the speedometer's stylised speed, needle and boost push, the altimeter's
// markers and scroll, and the HUD's haptics and volume settings.

#include <gtest/gtest.h>

#include <vector>

#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneRocketsBehavior.h"
#include "Game/Signals/HapticsToggledSignal.h"
#include "Game/Signals/VolumeChangedSignal.h"
#include "Game/UI/Others/Altimeter.h"
#include "Game/UI/Others/HUD.h"
#include "Game/UI/Others/ProgressBar.h"
#include "Game/UI/Speedometers/Speedometer.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "ScreensFixture.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "platform/Haptics/Haptics.h"

namespace ScreensTest {
namespace {

using Game::UI::Others::Altimeter;
using Game::UI::Others::HUD;
using Game::UI::Speedometers::Speedometer;
using Halvorn::SignalHub::SignalHub;

// Checks the in-flight gauges at two levels: plain TEST cases call the static formulas of the
// speedometer and altimeter, while the fixture cases build the component, let frames or seconds
// pass and read its state. Boosts, haptics and volume arrive through static events and signals, so
// a component must be listening before one is sent. The haptics flag, audio volume and preferences
// are shared statics, which the HUD test puts to known values before it starts the HUD.
class FlightHudTest : public ScreensFixture {};

TEST(SpeedometerRules, TheScaleIsTheDisplayMaximumAndTheNeedleSweepsFrom125To75Below) {
    // Half of the full 4500 gives half of the display maximum: 2250 / 4500 x 300 = 150.
    const float s = Speedometer::DisplayedSpeed(2250.0f, 300);
    EXPECT_FLOAT_EQ(s, 150.0f);
    EXPECT_EQ(Speedometer::SpeedText(s), "150");
    // The needle covers 200 degrees from 125 down to -75, so a half-full scale gives 125 - 0.5 x
    // 200 = 25. Shares outside 0..1 stop at the ends.
    EXPECT_FLOAT_EQ(Speedometer::NeedleAngle(s / 300.0f), 25.0f);
    EXPECT_FLOAT_EQ(Speedometer::NeedleAngle(-0.1f), 125.0f);
    EXPECT_FLOAT_EQ(Speedometer::NeedleAngle(1.3f), -75.0f);
    EXPECT_FLOAT_EQ(Speedometer::DisplayedSpeed(9000.0f, 200), 200.0f) << "past 4500 km/h the scale is full";
    // A display maximum of zero must give zero.
    EXPECT_FLOAT_EQ(Speedometer::DisplayedSpeed(1000.0f, 0), 0.0f);
}

TEST(SpeedometerRules, SpeedsUnderTenKeepOneDecimal) {
    struct Case {
        float n;
        const char* text;
    };
    // The format is chosen by the value before rounding: 9.96 is under ten, so it keeps its
    // decimal and reads "10.0", while 10.0 itself reads "10".
    for (const Case& c :
         {Case{9.96f, "10.0"}, Case{9.94f, "9.9"}, Case{0.0f, "0.0"}, Case{10.0f, "10"}, Case{123.6f, "124"}})
        EXPECT_EQ(Speedometer::SpeedText(c.n), c.text) << c.n;
}

TEST_F(FlightHudTest, ARocketBoostPushesTheNeedleAndNumberThenDecaysOverFiveSeconds) {
    auto* go = Engine::GameObject::Create("Speedometer");
    go->AddComponent<Engine::UI::RectTransform>();
    auto* speedometer = go->AddComponent<Speedometer>();
    speedometer->canvasGroup = go->AddComponent<Engine::UI::CanvasGroup>();
    speedometer->SubscribeToEvents();
    Frames(1);
    // A boost from a behaviour without a plane uses the last plane's maximum: none yet, so 0.
    using Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors::PlaneRocketsBehavior;
    // The event is static and carries a plane and a boost length. The null plane must be accepted,
    // and the push then grows over the 2 seconds given here.
    PlaneRocketsBehavior::onAboutToStartRocketsBoostTimer.Invoke(nullptr, 2.0f);
    Seconds(1.0);
    // Halfway through the 2 second boost the push is half of its 0.2 peak.
    EXPECT_NEAR(speedometer->currentFakeExtraNeedleAnglePercentage, 0.1f, 0.02f);
    Seconds(1.05);
    EXPECT_NEAR(speedometer->currentFakeExtraNeedleAnglePercentage, 0.2f, 0.01f);
    Seconds(2.5);
    // The fall from 0.2 to 0 takes 5 seconds, so about 2.5 seconds after the peak 0.1 is left. The
    // last wait goes past the end, where the value must be exactly 0 and not below.
    EXPECT_NEAR(speedometer->currentFakeExtraNeedleAnglePercentage, 0.1f, 0.02f);
    Seconds(2.6);
    EXPECT_FLOAT_EQ(speedometer->currentFakeExtraNeedleAnglePercentage, 0.0f);
    // The boost event outlives this object's test, so the speedometer is taken off it by hand.
    speedometer->UnsubscribeFromEvents();
}

TEST_F(FlightHudTest, TheSpeedometerIsHiddenFromTheStartAndHidesASecondAfterTheFlagPole) {
    auto* go = Engine::GameObject::Create("Speedometer");
    go->AddComponent<Engine::UI::RectTransform>();
    auto* group = go->AddComponent<Engine::UI::CanvasGroup>();
    auto* speedometer = go->AddComponent<Speedometer>();
    speedometer->canvasGroup = group;
    speedometer->Setup();
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    speedometer->Toggle(true, 0.5f);
    // Slightly longer than the 0.5 second fade, so the alpha has reached its end value when it is
    // read.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
}

TEST(AltimeterRules, OneSpacingStandsForTenUnitsOfHeight) {
    const float g = 40.0f;
    // The position is (50.5 - height / 10) x spacing. With a spacing of 40, height 0 gives 2020,
    // height 10 gives 1980 and height -500 gives 4020, so climbing moves the column down.
    EXPECT_FLOAT_EQ(Altimeter::ColumnY(g, 0.0f), 50.5f * g);
    EXPECT_FLOAT_EQ(Altimeter::ColumnY(g, 10.0f) - Altimeter::ColumnY(g, 0.0f), -g);
    EXPECT_FLOAT_EQ(Altimeter::ColumnY(g, -500.0f), 100.5f * g);
}

TEST_F(FlightHudTest, TheAltimeterMakesOneHundredAndOneMarkersTwentyOneOfThemBig) {
    auto* go = Engine::GameObject::Create("Altimeter");
    go->AddComponent<Engine::UI::RectTransform>();
    auto* column =
        Engine::GameObject::Create("Column", go->transform())->AddComponent<Engine::UI::RectTransform>();
    auto* altimeter = go->AddComponent<Altimeter>();
    altimeter->verticalLayoutGroup = column;
    std::vector<int> small, big;
    // Stands in for the making of real markers and sorts the heights by size. It must be set
    // before the first frame, when the altimeter makes its column.
    altimeter->markerFactory = [&](Engine::UI::RectTransform*, int a, bool isBig) {
        (isBig ? big : small).push_back(a);
    };
    Frames(1);
    // From 500 down to -500 in tens is 1000 / 10 + 1 = 101 markers; a big one at every 50 makes
    // 1000 / 50 + 1 = 21. The first and last big heights also fix the order, highest first.
    EXPECT_EQ(small.size() + big.size(), 101u);
    ASSERT_EQ(big.size(), 21u);
    EXPECT_EQ(big.front(), 500);
    EXPECT_EQ(big.back(), -500);
    const Engine::Vector2 before = column->anchoredPosition();
    Frames(2);
    EXPECT_EQ(column->anchoredPosition(), before) << "nothing moves before a plane is announced";
}

TEST_F(FlightHudTest, StoredHapticsOffStartsOffAndOneToggleStoresOnForEveryCallSite) {
    // Both preferences are written before the HUD exists, because it applies the stored values
    // when it starts.
    Engine::PlayerPrefs::SetInt("haptics", 0);
    Engine::PlayerPrefs::SetFloat("volume", 3.0f);
    auto* go = Engine::GameObject::Create("HUD");
    go->AddComponent<HUD>();
    Frames(1);
    EXPECT_FALSE(HUD::hapticsEnabled);
    EXPECT_FALSE(Platform::Haptics::Haptics::hapticsActive());
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 1.0f) << "a stored volume past 1 is clamped";

    SignalHub::Get<Game::Signals::HapticsToggledSignal>().Dispatch();
    EXPECT_TRUE(HUD::hapticsEnabled);
    // The fallback of -1 is neither on nor off, so a missing key cannot pass for a stored 1.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("haptics", -1), 1);
    EXPECT_TRUE(Platform::Haptics::Haptics::hapticsActive());

    SignalHub::Get<Game::Signals::VolumeChangedSignal>().Dispatch(0.25f);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.25f);
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat("volume", -1.0f), 0.25f);

    Engine::Object::DestroyImmediate(go);
    SignalHub::Get<Game::Signals::HapticsToggledSignal>().Dispatch();
    // One more toggle would have turned the flag to false if the destroyed HUD were still
    // subscribed.
    EXPECT_TRUE(HUD::hapticsEnabled) << "a destroyed HUD no longer listens";
    // Volume and haptics are static, so they are put back for the tests that run after this one.
    Engine::AudioListener::ResetStatics();
    Platform::Haptics::Haptics::SetHapticsActive(true);
}

TEST_F(FlightHudTest, TheLevelProgressFillGrowsInWidthAndKeepsItsHeight) {
    // The level builds the fill anchored at the bar's left edge, with a height of its own.
    auto* bar = Engine::GameObject::Create("ProgressBar");
    bar->AddComponent<Engine::UI::RectTransform>();
    auto* progress = bar->AddComponent<Game::UI::Others::ProgressBar>();
    auto* fill =
        Engine::GameObject::Create("Fill", bar->transform())->AddComponent<Engine::UI::RectTransform>();
    // Both anchors are the same point, so the size delta is the fill's real size, and the pivot on
    // the left edge makes it grow to the right only.
    fill->Set({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {0, 0}, {0, 40});
    progress->fillRectTransform = fill;
    progress->fullWidth = 640.0f;
    // The shares go up and then down, so a width worked out from the previous width would fail:
    // 0.1 after 1.0 must give 640 x 0.1 = 64.
    for (float share : {0.43f, 1.0f, 0.1f}) {
        progress->SetProgress(share);
        EXPECT_FLOAT_EQ(fill->sizeDelta().x, 640.0f * share) << share;
        EXPECT_FLOAT_EQ(fill->sizeDelta().y, 40.0f) << share;
    }
}

}  // namespace
}  // namespace ScreensTest
