/*
 * Pairs an item enum with the EnumNames table that spells out its values, so a new item needs an
 * entry in both.
 */
#pragma once
// The items named in analytics item transactions, sent by their names.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "Game/Utils/Serialization/EnumNames.h"

namespace Game::Others::Others {

enum class GameItemType : int32_t {
    Slingshot = 0,
    Engine = 1,
    Income = 2,
    Rocket = 3,
    GoldenWings = 4,
    Gem = 5,
    SmallPack = 6,
    MediumPack = 7,
    LargePack = 8,
    StarterPack = 9,
    Coin = 10,
    Skipit = 11,
    Ticket = 12,
};

}  // namespace Game::Others::Others

template <>
struct Game::Utils::Serialization::EnumNames<Game::Others::Others::GameItemType> {
    using E = Game::Others::Others::GameItemType;
    // The values exclude one another and are not bits to combine: 3 is Rocket, not Engine together
    // with Income.
    static constexpr bool isFlags = false;
    // The size must match the list. A fourteenth pair does not compile until it is raised, while
    // too large a size adds empty-named entries with value 0, which is Slingshot.
    static constexpr std::array<std::pair<E, std::string_view>, 13> values{{
        {E::Slingshot, "Slingshot"},
        {E::Engine, "Engine"},
        {E::Income, "Income"},
        {E::Rocket, "Rocket"},
        {E::GoldenWings, "GoldenWings"},
        {E::Gem, "Gem"},
        {E::SmallPack, "SmallPack"},
        {E::MediumPack, "MediumPack"},
        {E::LargePack, "LargePack"},
        {E::StarterPack, "StarterPack"},
        {E::Coin, "Coin"},
        {E::Skipit, "Skipit"},
        {E::Ticket, "Ticket"},
    }};
};
