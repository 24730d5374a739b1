#pragma once
// How well the device keeps up with the target frame rate during flights.

#include <array>
#include <string_view>
#include <utility>

#include "Game/Utils/Serialization/EnumNames.h"

namespace Game::Features::PerformanceMonitor {

enum class PerformanceRating : int {
    High = 0,
    Medium = 1,
    Low = 2,
};

}  // namespace Game::Features::PerformanceMonitor

template <>
struct Game::Utils::Serialization::EnumNames<Game::Features::PerformanceMonitor::PerformanceRating> {
    using E = Game::Features::PerformanceMonitor::PerformanceRating;
    static constexpr bool isFlags = false;
    static constexpr std::array<std::pair<E, std::string_view>, 3> values{{
        {E::High, "High"},
        {E::Medium, "Medium"},
        {E::Low, "Low"},
    }};
};
