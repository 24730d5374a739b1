/*
 * Defines the pointer animations and the table that pairs each one with its text name for
 * serialization.
 */
#pragma once
// How the tutorial pointer animates over the card it points at.

#include <array>
#include <string_view>
#include <utility>

#include "Game/Utils/Serialization/EnumNames.h"

namespace Game::UI::Tutorials::UpgradesTutorial::Config {

enum class TutorialPointerAnimationType : int {
    Point = 0,
    Tap = 1,
};

}  // namespace Game::UI::Tutorials::UpgradesTutorial::Config

template <>
struct Game::Utils::Serialization::EnumNames<
    Game::UI::Tutorials::UpgradesTutorial::Config::TutorialPointerAnimationType> {
    using E = Game::UI::Tutorials::UpgradesTutorial::Config::TutorialPointerAnimationType;
    static constexpr bool isFlags = false;
    // A new enumerator needs its own pair here, and the array size of 2 has to grow with it.
    static constexpr std::array<std::pair<E, std::string_view>, 2> values{{
        {E::Point, "Point"},
        {E::Tap, "Tap"},
    }};
};
