/*
 * Defines the survey's milestone kinds and the text name that goes with each value.
 */
#pragma once
// The milestone after which the survey invitation shows (None is never met).

#include <array>
#include <string_view>
#include <utility>

#include "Game/Utils/Serialization/EnumNames.h"

namespace Game::Features::Surveys::Config {

enum class SurveyConditionType : int {
    None = 0,
    AfterXAmountOfFlights = 1,
    AtXLevel = 2,
    PlaneUpgradedXTimes = 3,
};

}  // namespace Game::Features::Surveys::Config

template <>
struct Game::Utils::Serialization::EnumNames<Game::Features::Surveys::Config::SurveyConditionType> {
    using E = Game::Features::Surveys::Config::SurveyConditionType;
    // The values are plain numbers: 3 means PlaneUpgradedXTimes, not 1 and 2 combined.
    static constexpr bool isFlags = false;
    // Raise the size with each new enumerator; a size larger than the list would leave trailing
    // entries of None with an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 4> values{{
        {E::None, "None"},
        {E::AfterXAmountOfFlights, "AfterXAmountOfFlights"},
        {E::AtXLevel, "AtXLevel"},
        {E::PlaneUpgradedXTimes, "PlaneUpgradedXTimes"},
    }};
};
