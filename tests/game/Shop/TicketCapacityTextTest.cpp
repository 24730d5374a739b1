// The capacity upgrade names the real capacities, on its card and in the window after the
// purchase: the remote capacity and what the upgrade makes of it, rounded up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Shop/IShopEvents.h"
#include "Game/Shop/IShopTicketUpgradesService.h"
#include "game/IAP/IAPFixture.h"
#include "game/PersistentData/PersistentDataManagerFixture.h"

namespace {

using Game::Core::Config::ABConfigsHandler;
using Game::Shop::ShopTicketUpgradesService;

// Checks that the card text and the window text are worked out from the configured maximum and the
// upgrade's factor instead of being fixed. For each maximum the card is read first, then the
// upgrade is applied through the service and the window it opened is compared.
class TicketCapacityTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ABConfigsHandler::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        manager = std::make_unique<Game::Managers::PersistentDataManager>(services, dir.path().string());
        manager->Initialize();
    }
    void TearDown() override {
        ABConfigsHandler::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }

    TempDir dir;
    PersistentDataTest::FakeServices services;
    std::unique_ptr<Game::Managers::PersistentDataManager> manager;
};

TEST_F(TicketCapacityTextTest, CardAndWindowNameTheRealCapacities) {
    struct Case {
        int maxTickets;
        std::string card;
        std::string window;
    };
    // The upgrade multiplies by 1.5: 30 gives 45 and 20 gives 30. 25 gives 37.5, which shows the
    // rounding up to 38.
    const std::vector<Case> cases = {
        {30, "from 30 to 45", "Awesome! Your max tickets just went up from 30 to 45!"},
        {20, "from 20 to 30", "Awesome! Your max tickets just went up from 20 to 30!"},
        {25, "from 25 to 38", "Awesome! Your max tickets just went up from 25 to 38!"},
    };
    for (const Case& c : cases) {
        ABConfigsHandler::planeTicketsConfig.maxTickets = c.maxTickets;
        // The manager is shared by all rows, so the upgrade bought in the previous one is undone
        // first.
        manager->SetTicketsCapacityFactor(1.0f);
        EXPECT_EQ(ShopTicketUpgradesService::CapacityCardText(), c.card) << c.maxTickets;
        // New for each row, so its list holds just the one window of this purchase.
        IAPTest::FakeUI ui;
        Game::Shop::ShopEvents events;
        // The service is a temporary that is gone when this statement ends, so the window must be
        // opened within the call.
        ShopTicketUpgradesService(manager.get(), &ui, &events).ApplyIncreaseCapacity();
        EXPECT_EQ(ui.windows, std::vector<std::string>{c.window}) << c.maxTickets;
    }
}

}  // namespace
