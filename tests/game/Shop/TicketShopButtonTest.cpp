// The ticket shop's video button: its uses per recharge window, the cooldown, and how the uses
// come back when the recharge timer fires, also after the game was closed.

#include <gtest/gtest.h>

#include <memory>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Others/Others/TimerListener.h"
#include "Game/UI/Buttons/Others/RVPlaneTicketsShopButton.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "game/PersistentData/PersistentDataManagerFixture.h"

namespace {

using Game::Core::Config::ABConfigsHandler;
using Game::Others::Others::TimerListener;
using Game::UI::Buttons::Others::RVPlaneTicketsShopButton;

class TicketShopButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        ABConfigsHandler::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        log = std::make_unique<Engine::LogCapture>();
    }
    void TearDown() override {
        Stop();
        ABConfigsHandler::Reset();
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    void Stop() {
        if (object != nullptr) Engine::Object::DestroyImmediate(object);
        object = nullptr;
        manager.reset();
    }
    // A start of the game on the same save.
    void Start() {
        Stop();
        manager = std::make_unique<Game::Managers::PersistentDataManager>(services, dir.path().string());
        manager->Initialize();
        object = Engine::GameObject::Create("TicketShopVideo");
        object->SetActive(false);
        timer = object->AddComponent<TimerListener>();
        timer->persistentDataManager = manager.get();
        timer->timerPersistentDataId = "RvPlaneTicketsShop";
        button = object->AddComponent<RVPlaneTicketsShopButton>();
        button->persistentDataManager = manager.get();
        button->timerListener = timer;
        object->SetActive(true);
        Frame();
    }
    static void Frame() { Engine::FrameLoop::Tick(1.0 / 60.0); }

    TempDir dir;
    PersistentDataTest::FakeServices services;
    std::unique_ptr<Game::Managers::PersistentDataManager> manager;
    std::unique_ptr<Engine::LogCapture> log;
    Engine::GameObject* object = nullptr;
    TimerListener* timer = nullptr;
    RVPlaneTicketsShopButton* button = nullptr;
};

TEST_F(TicketShopButtonTest, TwoVideosCoolTheButtonDownUntilTheRechargeGivesBothBack) {
    Start();
    button->OnVideoPaid();
    EXPECT_FALSE(button->IsCoolingDown());
    services.Advance(600);
    button->OnVideoPaid();
    EXPECT_TRUE(button->IsCoolingDown());
    EXPECT_EQ(button->GetRemainingTimeTimeFormattedString(), "1h50m");
    services.Advance(7200 - 600 - 1);  // counted from the first video
    Frame();
    EXPECT_TRUE(button->IsCoolingDown());
    EXPECT_EQ(button->GetRemainingTimeTimeFormattedString(), "1s");
    services.Advance(1);
    Frame();
    EXPECT_FALSE(button->IsCoolingDown());
    EXPECT_EQ(button->Used(), 0);
}

TEST_F(TicketShopButtonTest, OneByOneGivesBackAtMostWhatWasUsedAfterTheGameWasClosed) {
    ABConfigsHandler::planeTicketsConfig.fillRVUsesOneByOne = true;
    Start();
    button->OnVideoPaid();
    button->OnVideoPaid();
    Stop();
    services.Advance(3 * 7200 + 5);  // three lapses while closed
    Start();
    Frame();
    EXPECT_EQ(button->Used(), 0);
    EXPECT_FALSE(button->IsCoolingDown());
}

TEST_F(TicketShopButtonTest, ARechargeLengthOfZeroIsLoggedAndDividesNothing) {
    ABConfigsHandler::planeTicketsConfig.rvRechargeSeconds = 0;
    ABConfigsHandler::planeTicketsConfig.fillRVUsesOneByOne = true;
    Start();
    button->OnVideoPaid();
    EXPECT_EQ(timer->GetTimeLapsesPassedSinceTimerStartedAmount(), 0);
    Frame();
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "timer length of 0"));
    EXPECT_GE(button->Used(), 0);
}

}  // namespace
