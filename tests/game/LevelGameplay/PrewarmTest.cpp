// The first-load prewarm sweep, the frame-rate sample after it and the low-frame-rate action.

#include <gtest/gtest.h>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Handlers/LevelPrewarmHandler.h"
#include "Game/Objects/Others/FinishLine.h"
#include "Game/Others/ActionDoers/ActionDoer.h"
#include "Game/Others/Others/AverageFPSDetector.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "SaveFixture.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Templates.h"
#include "engine/Rendering/Camera.h"
#include "game/PlaneFlight/FlightFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Game::Core::Config::ABConfigsHandler;
using Game::Handlers::LevelPrewarmHandler;
using Game::Others::ActionDoers::OnDetectedLowFPSActionDoer;
using Game::Others::Others::AverageFPSDetector;

// The last average and the events are static, so they are reset around each test; a leftover
// average would look like one measured in this test.
class PrewarmTest : public FlightTest::FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        AverageFPSDetector::LastRecordedAverageFPS = 0.0f;
    }
    void TearDown() override {
        LevelPrewarmHandler::onPrewarmLevelFinished = {};
        LevelPrewarmHandler::onSkippedLevelPrewarm = {};
        AverageFPSDetector::onRecordFPSFinished = {};
        AverageFPSDetector::LastRecordedAverageFPS = 0.0f;
        Engine::Templates::Clear();
        FlightFixture::TearDown();
    }
    // Ticks frames of a chosen length, so the frame rate is known exactly: 1/20 s reads as 20.
    static void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(dt);
    }
    /// A level with a finish line at z 1000 and a prewarm camera at z -20.
    LevelPrewarmHandler* Level() {
        GameObject* line = GameObject::Create("FinishLine");
        line->transform()->SetPosition({0, 0, 1000});
        auto* finish = line->AddComponent<Game::Objects::Others::FinishLine>();
        GameObject* root = GameObject::Create("LevelPrewarm");
        // The root stays inactive until the camera, finish line, save and templates are all set,
        // so the handler does not start half wired.
        root->SetActive(false);
        auto* handler = root->AddComponent<LevelPrewarmHandler>();
        GameObject* cam = GameObject::Create("LevelPrewarmCamera", root->transform());
        cam->transform()->SetPosition({0, 25, -20});
        auto* camera = cam->AddComponent<Engine::Camera>();
        camera->depth = -3.0f;
        cam->SetActive(false);
        handler->levelPrewarmCamera = camera;
        handler->finishLine = finish;
        // The handler only borrows the manager, which the save game owns, so the save must not be
        // reloaded while the handler is in use.
        handler->persistentDataManager = save.manager.get();
        Engine::Templates::Register("Shown", [] { return GameObject::Create("Shown"); });
        handler->prewarmTemplatesList = {Engine::Templates::Get("Shown")};
        root->AddComponent<AverageFPSDetector>();
        root->SetActive(true);
        return handler;
    }
    // Sends the signal on which the handler decides between sweep and skip. The callers let a
    // frame pass first, so the level has started by then.
    static void SetUpFlight() {
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameplaySetupSignal>().Dispatch();
    }

    LevelGameplayTest::SaveGame save;
};

TEST_F(PrewarmTest, TheFrameRateIsTheIntegerPartAndAFrameOfNoLengthIsSkipped) {
    GameObject* go = GameObject::Create("Detector");
    auto* detector = go->AddComponent<AverageFPSDetector>();
    // This is 14.5 frames a second; the fraction is cut off, not rounded up to 15.
    Frames(1, 1.0 / 14.5);
    EXPECT_EQ(AverageFPSDetector::GetCurrentFPS(), 14);
    for (int i = 0; i < 10; ++i) {
        Frames(1, 1.0 / 20.0);
        detector->RecordCurrentFrameFPS();
    }
    EXPECT_EQ(detector->GetCurrentAverageFPS(), 20);
    Frames(1, 0.0);
    EXPECT_EQ(AverageFPSDetector::GetCurrentFPS(), 0);
    // A frame of no length has no rate and reads as 0. Counting it would make the average 200 /
    // 11, about 18; leaving it out keeps 200 / 10 = 20.
    detector->RecordCurrentFrameFPS();
    EXPECT_FLOAT_EQ(detector->fpsSumsCounter, 10.0f);
    EXPECT_EQ(detector->GetCurrentAverageFPS(), 20);
}

TEST_F(PrewarmTest, ALowAverageRunsTheActionOnlyWithTheCheckOnAndBelowTheThreshold) {
    GameObject* go = GameObject::Create("Doer");
    auto* doer = go->AddComponent<OnDetectedLowFPSActionDoer>();
    int runs = 0;
    doer->configuredEvent.Subscribe(go, [&] { ++runs; });
    // The comparison is strict: 14 runs the action and 15 does not. An average of 0.5 still counts
    // as measured, although its integer part is 0.
    struct Case {
        bool check;
        float average;
        int runs;
    } cases[] = {{false, 14.0f, 0}, {true, 14.0f, 1}, {true, 15.0f, 0}, {true, 0.5f, 1}};
    for (const Case& c : cases) {
        runs = 0;
        ABConfigsHandler::lowFPSOptimizationsConfig.checkForOptimizations = c.check;
        AverageFPSDetector::LastRecordedAverageFPS = c.average;
        AverageFPSDetector::onRecordFPSFinished.Invoke(c.average);
        EXPECT_EQ(runs, c.runs) << c.average;
    }
    // A reload skips the sample and tests the average measured before.
    runs = 0;
    // The check is still on from the last case. The skip event carries no value, so the action can
    // only learn of the 9 from the stored average.
    AverageFPSDetector::LastRecordedAverageFPS = 9.0f;
    LevelPrewarmHandler::onSkippedLevelPrewarm.Invoke();
    EXPECT_EQ(runs, 1);
}

TEST_F(PrewarmTest, TheFirstLoadSweepsToTheFinishInASecondAndAHalfThenSamples) {
    LevelPrewarmHandler* handler = Level();
    Frames(1, 1.0 / 20.0);
    int finished = 0;
    // No real average is negative, so -1 marks that no sample has arrived.
    float average = -1.0f;
    auto a = LevelPrewarmHandler::onPrewarmLevelFinished.Subscribe([&] { ++finished; });
    auto b = AverageFPSDetector::onRecordFPSFinished.Subscribe([&](float v) { average = v; });
    Engine::Camera* camera = handler->levelPrewarmCamera.get();
    Engine::LogCapture log;
    SetUpFlight();
    EXPECT_TRUE(log.Contains("PREWARM False"));
    EXPECT_TRUE(camera->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(camera->depth, 1.0f);
    EXPECT_EQ(camera->transform()->childCount(), 1) << "the templates ride with the camera";
    float maxZ = -20.0f;
    int frames = 0;
    // The limit of 100 frames ends the loop if the sweep never finishes, so the test fails instead
    // of hanging.
    while (finished == 0 && frames < 100) {
        Frames(1, 1.0 / 20.0);
        ++frames;
        // The camera is back at its start once the sweep ends, so the farthest point has to be
        // noted on the way.
        maxZ = std::max(maxZ, camera->transform()->position().z);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(frames, 30, 1) << "1.5 s of frames of 1/20 s";
    EXPECT_GT(maxZ, 900.0f);
    EXPECT_FLOAT_EQ(camera->transform()->position().z, -20.0f) << "back at the start";
    EXPECT_TRUE(save.manager->PrewarmedCurrentLevel());
    // 12 frames are 0.6 s, enough for the sample that follows the sweep to finish; its templates
    // must be gone by then.
    Frames(12, 1.0 / 20.0);
    EXPECT_FLOAT_EQ(average, 20.0f);
    EXPECT_FLOAT_EQ(AverageFPSDetector::LastRecordedAverageFPS, 20.0f);
    EXPECT_EQ(camera->transform()->childCount(), 0);

    // Ending the load is a call of its own: it hides the camera and gives back the depth of -3
    // that the sweep had raised to 1.
    handler->OnLevelFullLoadingFinished();
    EXPECT_FALSE(camera->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(camera->depth, -3.0f);
}

TEST_F(PrewarmTest, AReloadSkipsThePrewarmAtOnce) {
    // The flag has to be in the save before the signal is sent, since the handler decides at that
    // moment.
    save.manager->SetPrewarmedCurrentLevel(true);
    LevelPrewarmHandler* handler = Level();
    Step();
    int skipped = 0, finished = 0;
    auto a = LevelPrewarmHandler::onSkippedLevelPrewarm.Subscribe([&] { ++skipped; });
    auto b = LevelPrewarmHandler::onPrewarmLevelFinished.Subscribe([&] { ++finished; });
    Engine::LogCapture log;
    SetUpFlight();
    EXPECT_TRUE(log.Contains("PREWARM True"));
    // No frame has run since the signal, so the skip is announced within the dispatch itself.
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(handler->prewarming());
    EXPECT_FALSE(handler->levelPrewarmCamera->gameObject()->activeSelf());
    // 100 steps are 2 s, longer than the sweep of 1.5 s, so one that started late would have
    // finished and been counted.
    Step(100);
    EXPECT_EQ(finished, 0);
}

}  // namespace
