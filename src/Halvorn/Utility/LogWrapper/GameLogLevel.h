#pragma once

namespace Halvorn::Utility::LogWrapper {

/// The lowest level GameLog writes; Disabled writes nothing.
enum class GameLogLevel : int { Info = 0, Warning = 1, Error = 2, Disabled = 3 };

}  // namespace Halvorn::Utility::LogWrapper
