// The shop's video timers: countdown format, bar fill, the purchaser's shorter wait, the cooldown
// cycle across a restart, and the free gem video crediting its gems.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/IAP/IAPManager.h"
#include "Game/Others/Others/GemRVTimer.h"
#include "Game/UI/Others/SliderWithBackground.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/UI/Image.h"
#include "game/PersistentData/PersistentDataManagerFixture.h"
#include "platform/PublisherSdk/LocalPublisherSdk.h"

namespace {

using Game::Core::Config::ABConfigsHandler;
using Game::Others::Others::GemRVTimer;
using Game::Others::Others::RVTimer;

// Builds a timer in a small scene and moves two separate clocks: services.Advance shifts the time
// that cooldowns are measured against, and a frame tick lets the timer notice it. A test therefore
// advances first, ticks next and reads the state last. DoRewardAction starts the cooldown, Make
// rebuilds the scene, and Restart loads a new manager from the same directory, which shows what
// was really saved.
class RVTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        ABConfigsHandler::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        // Opened in the test's own directory before the key is deleted, so each test starts as a
        // player who has bought nothing.
        Engine::PlayerPrefs::Open(dir.path() / "prefs.json");
        Engine::PlayerPrefs::DeleteKey(Game::Managers::IAP::IAPManager::PurchasedPrefsKey);
        manager = Restart();
    }
    void TearDown() override {
        if (root != nullptr) Engine::Object::DestroyImmediate(root);
        ABConfigsHandler::Reset();
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    // Loads a new manager from the same save and the same fake clock. After assigning the result
    // to manager, call Make again, because an existing timer still points to the old manager.
    std::unique_ptr<Game::Managers::PersistentDataManager> Restart() {
        auto m = std::make_unique<Game::Managers::PersistentDataManager>(services, dir.path().string());
        m->Initialize();
        return m;
    }
    // Builds a timer of type T with every part it shows or reads. It destroys the previous scene
    // first, so a timer pointer from an earlier call must not be used afterwards.
    template <class T>
    T* Make() {
        if (root != nullptr) Engine::Object::DestroyImmediate(root);
        root = Engine::GameObject::Create("Shop");
        Engine::GameObject* go = Engine::GameObject::Create("FreeGems", root->transform());
        go->AddComponent<Engine::UI::Image>();
        // Never assigned to the timer here, yet tests read timer->button, so the timer has to find
        // the button on its own object; that is why it is added first.
        auto* button = go->AddComponent<Engine::UI::Button>();
        auto* timer = go->AddComponent<T>();
        // The name the cooldown is saved under. It is the same on each call, so a timer made after
        // a restart picks up the earlier start.
        timer->timerKey = "freeGems";
        timer->timerText =
            Engine::GameObject::Create("Timer", go->transform())->AddComponent<Engine::UI::Text>();
        timer->rvText =
            Engine::GameObject::Create("Caption", go->transform())->AddComponent<Engine::UI::Text>();
        Engine::GameObject* bar = Engine::GameObject::Create("Bar", go->transform());
        auto* slider = bar->AddComponent<Game::UI::Others::SliderWithBackground>();
        slider->slideFill =
            Engine::GameObject::Create("Fill", bar->transform())->AddComponent<Engine::UI::Image>();
        timer->progressSlider = slider;
        timer->persistentDataManager = manager.get();
        (void)button;
        // The object is active from the start and gets its references only after AddComponent, so
        // this tick is the timer's first chance to run with all of them set.
        Engine::FrameLoop::Tick(1.0 / 60.0);
        return timer;
    }
    float Fill(RVTimer* t) { return t->progressSlider.get()->slideFill.get()->fillAmount(); }

    TempDir dir;
    PersistentDataTest::FakeServices services;
    std::unique_ptr<Game::Managers::PersistentDataManager> manager;
    Engine::GameObject* root = nullptr;
};

TEST_F(RVTimerTest, CountdownFormats) {
    auto* timer = Make<RVTimer>();
    struct Case {
        RVTimer::TimerType type;
        double seconds;
        const char* text;
    };
    // Hours appear only from 3600 s on, so 3599 gives 59:59. Fractions are cut, not rounded: 599.5
    // gives 09:59. Daily hours run past 24 without turning into days, while Weekly shows days,
    // hours and minutes and drops the 30 seconds.
    const Case cases[] = {
        {RVTimer::TimerType::Daily, 3900,
         "1:05:00"},  // an hour or more keeps its hours, as the ticket counter
        {RVTimer::TimerType::Daily, 3599, "59:59"},
        {RVTimer::TimerType::Daily, 599.5, "09:59"},
        {RVTimer::TimerType::Daily, 26 * 3600, "26:00:00"},
        {RVTimer::TimerType::Weekly, 2 * 86400 + 3 * 3600 + 4 * 60 + 30, "02:03:04"},
    };
    for (const Case& c : cases) {
        timer->timerType = c.type;
        EXPECT_EQ(timer->FormatRemaining(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(RVTimerTest, BarFillIsOffsetAndClamped) {
    auto* timer = Make<RVTimer>();
    // The bar shows the input plus 0.05, held between 0 and 1: 0.2 gives 0.25, 0.97 would give
    // 1.02 and stops at 1, and -0.5 stops at 0. NaN must end as a full bar.
    const std::pair<float, float> cases[] = {{0.97f, 1.0f}, {0.2f, 0.25f}, {-0.5f, 0.0f}, {NAN, 1.0f}};
    for (auto [in, out] : cases) {
        timer->SetProgressBarFillAmount(in);
        EXPECT_FLOAT_EQ(Fill(timer), out) << in;
    }
}

TEST_F(RVTimerTest, AnIntervalFollowsTheGemRecordAndABuyerWaits360Seconds) {
    ABConfigsHandler::gemConfig.cooldownSeconds = 900;
    // The switch alone shortens nothing: without the purchase mark the timer still takes the 900 s
    // of the gem config.
    ABConfigsHandler::purchaserConfig.nerfPurchaser = true;
    EXPECT_FLOAT_EQ(Make<RVTimer>()->timerInterval, 900.0f);
    // Mark and switch together give 360 s. Below, the mark stays but the switch goes off, and 900
    // s returns, so both are needed. The timer is rebuilt for each reading.
    Engine::PlayerPrefs::SetInt(Game::Managers::IAP::IAPManager::PurchasedPrefsKey, 1);
    EXPECT_FLOAT_EQ(Make<RVTimer>()->timerInterval, 360.0f);
    ABConfigsHandler::purchaserConfig.nerfPurchaser = false;
    EXPECT_FLOAT_EQ(Make<RVTimer>()->timerInterval, 900.0f);
}

TEST_F(RVTimerTest, AWatchedVideoLocksTheButtonUntilTheIntervalHasPassedAcrossARestart) {
    auto* timer = Make<RVTimer>();
    Engine::FrameLoop::Tick(1.0 / 60.0);
    EXPECT_EQ(timer->timerState, RVTimer::TimerStates::Ready);  // never used
    EXPECT_TRUE(timer->button.get()->interactable());

    timer->DoRewardAction();
    services.Advance(150);
    Engine::FrameLoop::Tick(1.0 / 60.0);
    EXPECT_EQ(timer->timerState, RVTimer::TimerStates::CoolDown);
    EXPECT_FALSE(timer->button.get()->interactable());
    // 150 s gone and 450 s left make an interval of 600 s. The bar is 150 / 600 = 0.25 plus the
    // 0.05 offset, hence 0.30.
    EXPECT_EQ(timer->timerText.get()->text(), "07:30");
    EXPECT_FLOAT_EQ(Fill(timer), 0.30f);

    // The start was saved: a restarted game still waits, then frees the button.
    manager = Restart();
    // Follows the new manager directly, with no tick in between, since the old timer still refers
    // to the replaced one.
    timer = Make<RVTimer>();
    EXPECT_EQ(timer->timerState, RVTimer::TimerStates::CoolDown);
    EXPECT_FALSE(timer->button.get()->interactable());
    // 450 s were left, so this lands one second past the end. The two ticks give the timer time to
    // notice and to settle in Ready.
    services.Advance(451);
    Engine::FrameLoop::Tick(1.0 / 60.0);
    Engine::FrameLoop::Tick(1.0 / 60.0);
    EXPECT_EQ(timer->timerState, RVTimer::TimerStates::Ready);
    EXPECT_TRUE(timer->button.get()->interactable());
    EXPECT_FALSE(timer->timerText.get()->gameObject()->activeSelf());
}

TEST_F(RVTimerTest, TheFreeGemVideoSavesItsGemsWithItsCooldown) {
    // Set before Make, because without gems the timer hides its object.
    ABConfigsHandler::gemConfig.useGems = true;
    auto* gems = Make<GemRVTimer>();
    gems->giveGemAmount = 3;
    gems->DoRewardAction();
    EXPECT_EQ(manager->GemAmount(), Engine::BigInteger(3));
    // Loaded beside the first manager with no tick since the reward, so gems and cooldown must
    // both have been written during DoRewardAction.
    auto again = Restart();
    EXPECT_EQ(again->GemAmount(), Engine::BigInteger(3));
    EXPECT_TRUE(again->HasTimer("freeGems"));
    EXPECT_EQ(gems->timerState, RVTimer::TimerStates::CoolDown);
}

// The report follows two seconds later from the analytics manager, so leaving the level with the
// shop in that time loses nothing.
TEST_F(RVTimerTest, TheFreeGemVideosReportArrivesAfterItsSceneIsGone) {
    ABConfigsHandler::gemConfig.useGems = true;
    auto& sdk = Platform::PublisherSdk::LocalPublisherSdk::Instance();
    // The SDK is one shared instance, so it is reset here and again at the end to keep records
    // from crossing between tests.
    sdk.Reset();
    // A root of its own, so destroying the shop's scene leaves the analytics manager running.
    Engine::GameObject* managers = Engine::GameObject::Create("Managers");
    auto* analytics = managers->AddComponent<Game::Managers::Analytics::MyAnalyticsManager>();
    analytics->persistentDataManager = manager.get();
    auto* gems = Make<GemRVTimer>();
    gems->giveGemAmount = 3;
    gems->myAnalyticsManager = analytics;
    // Drops whatever building the scene recorded; only the reward's own records are compared.
    sdk.LocalAnalytics().Reset();
    gems->DoRewardAction();
    Engine::Object::DestroyImmediate(root);
    // Cleared so that TearDown does not destroy the same object twice.
    root = nullptr;
    // 130 ticks of 1/60 s are about 2.17 s, just past the two-second delay.
    for (int i = 0; i < 130; ++i) Engine::FrameLoop::Tick(1.0 / 60.0);
    std::vector<std::string> heard;
    // Other kinds of record are skipped, but order is kept: the gem transaction has to come before
    // the funnel step.
    for (const auto& r : sdk.LocalAnalytics().Records()) {
        if (r.value("record", "") == "item_transaction")
            heard.push_back(r.value("itemName", "") + " " + r.value("direction", "") + " " +
                            r.value("amount", "") + " " + r.value("placement", ""));
        if (r.value("record", "") == "funnel_step") heard.push_back(r.value("stepName", ""));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"Gem In 3 ShopGemRV", "watch_free_gem_rv"}));
    Engine::Object::DestroyImmediate(managers);
    sdk.Reset();
}

TEST_F(RVTimerTest, TheFreeGemVideoHidesWithoutGems) {
    // useGems stays as Reset leaves it, and the object must already be off after the single tick
    // in Make.
    auto* gems = Make<GemRVTimer>();
    EXPECT_FALSE(gems->gameObject()->activeSelf());
}

}  // namespace
