/*
 * Plays level starts against the lucky drop's stored time and checks when a drop is due and what
 * it pays. SceneStart builds a new manager and panel each time, so the cooldown can carry over
 * only through the preferences. The manager hands its panel to the queue made in SetUp, and the
 * tests read the outcome from the panel's state and the log. Claims and parachutes are tried
 * without the cooldown.
 */
#include <algorithm>

#include "Game/Managers/PanelQueue/PanelQueueManager.h"
#include "Game/qmr/LuckydropCanvas.h"
#include "Game/qmr/LuckydropManager.h"
#include "Game/qmr/LuckydropRV.h"
#include "LiveOpsFixture.h"

using namespace LiveOpsTest;
using Game::Core::Config::ABConfigsHandler;
using Game::qmr::LuckydropCanvas;
using Game::qmr::LuckydropManager;

namespace {

class LuckyDropTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        auto& config = ABConfigsHandler::luckydropConfig;
        config.enabled = true;
        config.useUIVersion = true;
        config.startFromEngineUpgrade = 0;
        // The listener writes into this object's log, so it must be removed before the object goes
        // away.
        logListener =
            Engine::Debug::AddListener([this](const Engine::LogEntry& e) { log.push_back(e.message); });
        // The base set-up resets the engine, so the queue has to be created after it.
        Engine::GameObject::Create("Queue")->AddComponent<Game::Managers::PanelQueue::PanelQueueManager>();
    }
    // Removes the listener first, while the log it writes to still exists.
    void TearDown() override {
        Engine::Debug::RemoveListener(logListener);
        LiveOpsFixture::TearDown();
    }
    /// A level scene start: a fresh manager with its panel; true when the panel was queued.
    bool SceneStart() {
        auto* root = Engine::GameObject::Create("Level");
        canvas = root->AddComponent<LuckydropCanvas>();
        auto* manager = root->AddComponent<LuckydropManager>();
        manager->luckydropRVTemplateV2 = canvas;
        Tick();
        // Read before the close and the destroy, since the canvas pointer is of no use once its
        // root is gone.
        bool shown = canvas->IsOpen();
        if (shown) canvas->ClosePanel();
        Engine::Object::Destroy(root);
        Tick();
        return shown;
    }
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    LuckydropCanvas* canvas = nullptr;
    std::vector<std::string> log;
    int logListener = 0;
};

}  // namespace

// The interval is four minutes: 180 s after the first drop one minute is left, and 60 s more makes
// the next drop due.
TEST_F(LuckyDropTest, FirstStartDropsAtOnceThenTheCooldownHolds) {
    EXPECT_TRUE(SceneStart());
    Engine::Clock::Advance(180);
    EXPECT_FALSE(SceneStart());
    EXPECT_TRUE(Logged("Lucky drop cooldown next in: 1m"));
    Engine::Clock::Advance(60);
    EXPECT_TRUE(SceneStart());
}

// The stored drop now lies five hours ahead. Counting to it would mean a wait of 5 h 4 min; the
// wait starts over at four minutes instead.
TEST_F(LuckyDropTest, ClockMovedBackWaitsOneIntervalNotHours) {
    EXPECT_TRUE(SceneStart());
    Engine::Clock::Advance(-5 * 3600);
    EXPECT_FALSE(SceneStart());
    EXPECT_TRUE(Logged("Lucky drop cooldown next in: 4m"));
    Engine::Clock::Advance(4 * 60);
    EXPECT_TRUE(SceneStart());
}

TEST_F(LuckyDropTest, UnreadableStampCountsAsNeverDropped) {
    Engine::PlayerPrefs::SetString("LastLuckyDropTime", "not a date");
    EXPECT_TRUE(SceneStart());
    // The drop overwrites the bad text, so the next start has a readable time to count from.
    EXPECT_NE(Engine::PlayerPrefs::GetString("LastLuckyDropTime"), "not a date");
}

TEST_F(LuckyDropTest, EarningsRoundHalvesToEvenAndTheClaimPaysOnce) {
    // The two factors are multiplied and then rounded: 2.5 goes to 2 and 3.5 to 4, the even
    // neighbour in both cases.
    EXPECT_EQ(LuckydropCanvas::ComputeEarnings(2.5f, 1), Engine::BigInteger(2));
    EXPECT_EQ(LuckydropCanvas::ComputeEarnings(3.5f, 1), Engine::BigInteger(4));
    EXPECT_EQ(LuckydropCanvas::ComputeEarnings(1.0f, 3), Engine::BigInteger(3));

    auto* panel = Engine::GameObject::Create("Panel")->AddComponent<LuckydropCanvas>();
    std::vector<int> paid;
    Engine::Subscription s =
        LuckydropCanvas::onClaimLuckydropReward.Subscribe([&](int coins) { paid.push_back(coins); });
    bool closed = false;
    panel->Show([&] { closed = true; });
    panel->GetReward();
    // The second call must add nothing: the list below holds a single payment of 1.
    panel->GetReward();
    EXPECT_EQ(paid, std::vector<int>{1});
    EXPECT_TRUE(closed);
}

TEST_F(LuckyDropTest, APressedParachuteOpensThePanel) {
    // Selects the parachute route, where a due drop does not open the panel by itself.
    ABConfigsHandler::luckydropConfig.useUIVersion = false;
    auto* root = Engine::GameObject::Create("Level");
    canvas = root->AddComponent<LuckydropCanvas>();
    auto* manager = root->AddComponent<LuckydropManager>();
    manager->luckydropRVTemplateV2 = canvas;
    Tick();  // no spawn area: no parachute, no drop stamped
    EXPECT_FALSE(canvas->IsOpen());
    // The drop is given no reference to the manager or the panel, so Collect has to reach them on
    // its own. The three frames after it leave time for the queue to open the panel.
    auto* drop = Engine::GameObject::Create("Parachute")->AddComponent<Game::qmr::LuckydropRV>();
    drop->Collect();
    Tick(3);
    EXPECT_TRUE(canvas->IsOpen());
}
