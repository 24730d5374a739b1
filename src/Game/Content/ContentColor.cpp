/*
 * Converts colours between content text, engine colours and packed hex numbers; Parse also uses
 * ToText to name the fallback in its warning.
 */
#include "Game/Content/ContentColor.h"

#include <cstdio>

#include "engine/Core/Debug.h"

namespace Game::Content {

Engine::Color ContentColor::Parse(std::string_view text, Engine::Color fallback, std::string_view where) {
    if (text.empty()) return fallback;
    Engine::Color out;
    if (Engine::Color::TryParseHtml(std::string(text).c_str(), out)) return out;
    Engine::Debug::LogWarning("[Content] \"" + std::string(text) + "\" at " + std::string(where) +
                              " is not a colour (#RRGGBB); using " + ToText(fallback));
    return fallback;
}

std::string ContentColor::ToText(Engine::Color color) {
    // Clamping first keeps each channel to two hex digits: 0.5 gives 127.5 before rounding, and
    // 1.7 gives 255.
    auto byte = [](float v) {
        return static_cast<unsigned>(Engine::Mathf::RoundToInt(Engine::Mathf::Clamp01(v) * 255.0f));
    };
    // The longest text, with alpha, is nine characters plus the terminator.
    char buffer[16];
    if (color.a < 1.0f)
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                      byte(color.a));
    else
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return buffer;
}

Engine::Color ContentColor::Rgb(uint32_t rgb) {
    // For 0xFF8000 the green shift of 8 leaves 0x80, so 128 / 255 or about 0.502. Bits above the
    // low 24 are ignored.
    auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFFu) / 255.0f; };
    return Engine::Color(channel(16), channel(8), channel(0), 1.0f);
}

}  // namespace Game::Content
