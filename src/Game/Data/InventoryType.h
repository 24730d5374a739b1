/*
 * Defines the reward kinds and the table that pairs each value with its name for serialization.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "Game/Utils/Serialization/EnumNames.h"

namespace Game::Data {

/// What a reward pays in.
enum class InventoryType : int {
    None = 0,
    Coins = 10,
    Gems = 20,
    SkipIts = 30,
};

}  // namespace Game::Data

template <>
struct Game::Utils::Serialization::EnumNames<Game::Data::InventoryType> {
    using InventoryType = Game::Data::InventoryType;
    // The values are plain numbers and not bits: Coins | Gems would be 10 | 20 = 30, which is
    // SkipIts.
    static constexpr bool isFlags = false;
    // A new enumerator needs its own pair here and a larger array size.
    static constexpr std::array<std::pair<InventoryType, std::string_view>, 4> values{{
        {InventoryType::None, "None"},
        {InventoryType::Coins, "Coins"},
        {InventoryType::Gems, "Gems"},
        {InventoryType::SkipIts, "SkipIts"},
    }};
};
