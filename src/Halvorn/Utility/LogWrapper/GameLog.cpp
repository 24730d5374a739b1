/*
 * Holds the parts of the logger that need no template: the starting level, the mapping to engine
 * log types, and text helpers. The exception overloads go straight to the engine instead of
 * through Write, so each checks the level itself.
 */
#include "Halvorn/Utility/LogWrapper/GameLog.h"

#include <cmath>

namespace Halvorn::Utility::LogWrapper {

void GameLog::Initialize() {
    _logLevel = Engine::Debug::isDebugBuild() ? GameLogLevel::Info : GameLogLevel::Warning;
}

Engine::LogType GameLog::TypeOf(GameLogLevel level) {
    switch (level) {
        case GameLogLevel::Warning:
            return Engine::LogType::Warning;
        case GameLogLevel::Error:
            return Engine::LogType::Error;
        // Info lands here; Disabled has no entries of its own.
        default:
            return Engine::LogType::Log;
    }
}

// Shortest text that reads back to the same value, never using the global locale.
std::string GameLog::FormatFloat(double value, bool single) {
    // Handled before to_chars, which would spell these values "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Narrowing back to float matters: 0.1f prints as "0.1", whereas its widened double would
    // print as 0.10000000149011612.
    auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                         : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void GameLog::LogException(const std::exception& exception, const Engine::Object* context) {
    if (Writes(GameLogLevel::Error)) Engine::Debug::LogException(exception, context);
}

void GameLog::LogException(const std::exception_ptr& exception, const Engine::Object* context) {
    if (Writes(GameLogLevel::Error)) Engine::Debug::LogException(exception, context);
}

std::string GameLog::GetTagText(std::string_view tag) {
    std::string text;
    // The extra 3 are the two brackets and the space.
    text.reserve(tag.size() + 3);
    text += '[';
    text += tag;
    text += "] ";
    return text;
}

std::string GameLog::GetColoredText(const Engine::Color& /*color*/, std::string_view text) {
    return std::string(text);
}

}  // namespace Halvorn::Utility::LogWrapper
