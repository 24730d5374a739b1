#pragma once

#include <cstdint>

namespace Game::Managers {

/// Which special balance a change event is about.
enum class SpecialCurrency : int32_t { Skipits = 0, Gems = 1 };

}  // namespace Game::Managers
