/*
 * Pairs each transaction place with a fixed number and with the text it is known by. The enum and
 * the EnumNames specialization below are two separate lists, so a new place must be added to both
 * and the array size raised with it.
 */
#pragma once
// Where an analytics item transaction happened, sent by name.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "Game/Utils/Serialization/EnumNames.h"

namespace Game::Others::Others {

// The numbers run from 0 to 38 without gaps. None is the last value, not zero, so a
// value-initialized PlacementType is ShopGemRV; code that means no place has to say None.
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
    TimerCharge = 31,
    DailyVIP = 32,
    ChestReward = 33,
    InstantWings = 34,
    TutorialNeeded = 35,
    Skin = 36,
    IncomeOffer = 37,
    None = 38,
};

}  // namespace Game::Others::Others

// Written at global scope with the full name, since a specialization cannot be defined inside the
// unrelated Game::Others::Others namespace.
template <>
struct Game::Utils::Serialization::EnumNames<Game::Others::Others::PlacementType> {
    using E = Game::Others::Others::PlacementType;
    // A value stands for one place, not for a combination of bits.
    static constexpr bool isFlags = false;
    // One pair for each of the 39 enumerators. More pairs than the size do not compile, but fewer
    // do: the rest would silently become ShopGemRV with an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 39> values{{
        {E::ShopGemRV, "ShopGemRV"},
        {E::Slingshot, "Slingshot"},
        {E::Engine, "Engine"},
        {E::Income, "Income"},
        {E::SlingshotRV, "SlingshotRV"},
        {E::EngineRV, "EngineRV"},
        {E::IncomeRV, "IncomeRV"},
        {E::SlingshotGem, "SlingshotGem"},
        {E::EngineGem, "EngineGem"},
        {E::IncomeGem, "IncomeGem"},
        {E::Rocket, "Rocket"},
        {E::GoldenWings, "GoldenWings"},
        {E::RocketRV, "RocketRV"},
        {E::GoldenWingsRV, "GoldenWingsRV"},
        {E::RocketGem, "RocketGem"},
        {E::GoldenWingsGem, "GoldenWingsGem"},
        {E::DistanceEarning, "DistanceEarning"},
        {E::DistanceEarningRV, "DistanceEarningRV"},
        {E::CompleteLevel, "CompleteLevel"},
        {E::Collectible, "Collectible"},
        {E::OfflineEarningsRV, "OfflineEarningsRV"},
        {E::LuckyDropRV, "LuckyDropRV"},
        {E::GetAllRV, "GetAllRV"},
        {E::ShopGemIAP, "ShopGemIAP"},
        {E::ShopSkipitIAP, "ShopSkipitIAP"},
        {E::ShopTicketIAP, "ShopTicketIAP"},
        {E::TicketInit, "TicketInit"},
        {E::CompleteUniverse, "CompleteUniverse"},
        {E::planeTicketsRV, "planeTicketsRV"},
        {E::getWingsRV, "getWingsRV"},
        {E::Flight, "Flight"},
        {E::TimerCharge, "TimerCharge"},
        {E::DailyVIP, "DailyVIP"},
        {E::ChestReward, "ChestReward"},
        {E::InstantWings, "InstantWings"},
        {E::TutorialNeeded, "TutorialNeeded"},
        {E::Skin, "Skin"},
        {E::IncomeOffer, "IncomeOffer"},
        {E::None, "None"},
    }};
};
