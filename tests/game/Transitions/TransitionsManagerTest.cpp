// The iris: visibility reported only on changes, out and in over their durations, the sequence of
// out, interstitial and scene change (the ad skipped on request or for premium players, awaited
// with a limit), and sequences that stop once the manager is gone.

#include <gtest/gtest.h>

#include "../Support/FakeAdsSdk.h"
#include "../Support/ProgressionFixture.h"
#include "Game/Managers/Transitions/IrisOverlay.h"
#include "Game/Managers/Transitions/Transition.h"
#include "Game/Managers/Transitions/TransitionsManager.h"
#include "Game/Signals/LoadingScreenVisibilityChangedSignal.h"
#include "engine/UI/Canvas.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace ProgressionTest {
namespace {

using Game::Managers::Transitions::IrisOverlay;
using Game::Managers::Transitions::Transition;
using Game::Managers::Transitions::TransitionsManager;
using Game::Signals::LoadingScreenVisibilityChangedSignal;

// Drives a TransitionsManager frame by frame, away from pool[0], the scene every test starts in.
// Three things show how far a sequence has come: the visibility reports collected from the hub,
// the ads pending in the fake SDK, and the path of the active scene. The tests cover the iris
// alone first, then whole sequences with an interstitial that ends, is skipped or never answers.
// The fake SDK is registered before the manager exists and withdrawn only after the base fixture
// has torn down.
class TransitionsManagerTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        Platform::PublisherSdk::PublisherSdk::Set(&sdk);
        MakeUniverses(1, 6);
        Start();
        Enter(pool[0]);
        auto* root = Engine::GameObject::Create("Iris");
        // The sequences load other scenes; without this the iris and its manager would go with the
        // first scene change.
        Engine::Object::DontDestroyOnLoad(root);
        IrisOverlay::Parts iris = IrisOverlay::Build(root->transform());
        // The manager sits on the canvas's own object, so destroying its game object takes the
        // iris canvas with it.
        transitions = iris.canvas->gameObject()->AddComponent<TransitionsManager>();
        transitions->canvas = iris.canvas;
        transitions->transition = iris.transition;
        transitions->scenesManager = scenesManager;
        transitions->signalHub = &hub;
        transitions->interstitialTimeoutSeconds = 2.0f;
        hub.Get<LoadingScreenVisibilityChangedSignal>().AddListener(
            nullptr, [this](const bool& v) { reports.push_back(v); });
        Frames(1);
    }
    void TearDown() override {
        ProgressionFixture::TearDown();
        Platform::PublisherSdk::PublisherSdk::Set(nullptr);
    }
    Transition* iris() const { return transitions->transition.get(); }
    std::string Active() const { return Engine::SceneManager::GetActiveScene().path(); }

    FakeAdsSdk sdk;
    Halvorn::SignalHub::SignalHub hub;
    TransitionsManager* transitions = nullptr;
    // Reports in order of arrival. Tests compare the whole list, so one report too many fails them
    // as surely as a missing one.
    std::vector<bool> reports;
};

TEST_F(TransitionsManagerTest, OnlyChangesOfVisibilityAreReported) {
    transitions->SetTransitionVisibleState(true);
    transitions->SetTransitionVisibleState(true);
    transitions->SetTransitionVisibleState(false);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

TEST_F(TransitionsManagerTest, OutClosesTheIrisAndInOpensAndHidesIt) {
    // The expected value equals the screen's diagonal over its longer side: sqrt(1080² + 1920²) is
    // about 2202.9, and 2202.9 / 1920 is about 1.147.
    EXPECT_NEAR(Transition::MaxScaleFor(1080, 1920), 1.147f, 0.001f);
    transitions->StartCoroutine(transitions->PlayTransitionOutRoutine(0.5f));
    // No frame has passed yet: the report and the activation come as the coroutine starts, not
    // when the iris is closed.
    EXPECT_EQ(reports, std::vector<bool>{true});
    ASSERT_TRUE(iris()->gameObject()->activeSelf());
    Frames(40);
    EXPECT_EQ(iris()->holeScale(), 0.0f);
    // The out leaves its duration here. TryToPlayTransitionIn takes none, so the way in depends on
    // this value.
    EXPECT_FLOAT_EQ(iris()->transitionSeconds, 0.5f);
    EXPECT_TRUE(iris()->gameObject()->activeSelf()) << "the overlay stays covering";
    transitions->TryToPlayTransitionIn();
    Frames(40);
    EXPECT_NEAR(iris()->holeScale(), iris()->invertedMaskImageMaxLocalScale, 1e-4f);
    EXPECT_FALSE(iris()->gameObject()->activeSelf());
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    transitions->TryToPlayTransitionIn();  // already open: runs again and reports not visible
    Frames(40);
    EXPECT_EQ(reports, (std::vector<bool>{true, false})) << "no change, no report";
}

TEST_F(TransitionsManagerTest, AZeroSecondOutMakesTheNextInInstantToo) {
    transitions->StartCoroutine(transitions->PlayTransitionOutRoutine(0.0f));
    Frames(1);
    EXPECT_EQ(iris()->holeScale(), 0.0f);
    EXPECT_EQ(iris()->transitionSeconds, 0.0f);
    transitions->TryToPlayTransitionIn();
    // One frame is enough where the half-second transition was given 40.
    Frames(1);
    EXPECT_FALSE(iris()->gameObject()->activeSelf());
}

TEST_F(TransitionsManagerTest, OutThenTheInterstitialThenTheScene) {
    transitions->PlayTransitionOutAndGoToScene(pool[2]->scenePath, false);
    Frames(40);
    ASSERT_EQ(sdk.ads.pending.size(), 1u) << "the interstitial comes once the iris is closed";
    EXPECT_EQ(Active(), pool[0]->scenePath);
    sdk.ads.Finish(false);  // shown or not, the sequence goes on
    Frames(3);
    EXPECT_EQ(Active(), pool[2]->scenePath);
}

// Each half tests one reason alone: first a premium player without the skip request, then the
// request without premium. The targets differ, so the second half can't pass on the first one's
// scene.
TEST_F(TransitionsManagerTest, PremiumPlayersAndNoAdRequestsSkipTheInterstitial) {
    sdk.premium = true;
    transitions->PlayTransitionOutAndGoToScene(pool[2]->scenePath, false);
    Frames(40);
    EXPECT_TRUE(sdk.ads.pending.empty());
    EXPECT_EQ(Active(), pool[2]->scenePath);
    sdk.premium = false;
    transitions->PlayTransitionOutAndGoToScene(pool[3]->scenePath, true);
    Frames(40);
    EXPECT_TRUE(sdk.ads.pending.empty());
    EXPECT_EQ(Active(), pool[3]->scenePath);
}

TEST_F(TransitionsManagerTest, AnInterstitialThatNeverReportsDoesNotKeepTheIrisClosed) {
    transitions->PlayTransitionOutAndGoToScene(pool[4]->scenePath, false);
    // Closes the iris and requests the ad, which is then left unanswered while the old scene stays
    // active.
    Frames(60);
    ASSERT_EQ(sdk.ads.pending.size(), 1u);
    EXPECT_EQ(Active(), pool[0]->scenePath);
    Frames(120);  // past the two-second limit
    EXPECT_EQ(Active(), pool[4]->scenePath);
    // The warning tells the timeout apart from an ad that ended normally.
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "the interstitial did not report its end"));
}

TEST_F(TransitionsManagerTest, ASequenceStopsWhenTheManagerIsGone) {
    transitions->PlayTransitionOutAndGoToScene(pool[5]->scenePath, true);
    // Five frames stop in the middle of the out. With the ad skipped, nothing but the destroyed
    // manager can keep pool[0] active through the next 60 frames.
    Frames(5);
    Engine::Object::Destroy(transitions->gameObject());
    Frames(60);
    EXPECT_EQ(Active(), pool[0]->scenePath);
}

}  // namespace
}  // namespace ProgressionTest
