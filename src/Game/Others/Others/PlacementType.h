#pragma once
// Where an analytics item transaction happened, sent by name.

#include <cstdint>

namespace Game::Others::Others {

enum class PlacementType : int32_t {
    ShopGemRV = 0,
    Slingshot = 1,
    Engine = 2,
    Income = 3,
    SlingshotRV = 4,
    EngineRV = 5,
    IncomeRV = 6,
    SlingshotGem = 7,
    EngineGem = 8,
    IncomeGem = 9,
    Rocket = 10,
    GoldenWings = 11,
    RocketRV = 12,
    GoldenWingsRV = 13,
    RocketGem = 14,
    GoldenWingsGem = 15,
    DistanceEarning = 16,
    DistanceEarningRV = 17,
    CompleteLevel = 18,
    Collectible = 19,
    OfflineEarningsRV = 20,
    LuckyDropRV = 21,
    GetAllRV = 22,
    ShopGemIAP = 23,
    ShopSkipitIAP = 24,
    ShopTicketIAP = 25,
    TicketInit = 26,
    CompleteUniverse = 27,
    planeTicketsRV = 28,
    getWingsRV = 29,
    Flight = 30,
};

}  // namespace Game::Others::Others
