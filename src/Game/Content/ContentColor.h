#pragma once
// Colours in content files are written the way artists pick them: "#RRGGBB" or "#RRGGBBAA".
// A text that is no colour is bad data: it is logged with where it was found and the fallback
// colour is used, so a typo in a level never stops the level from loading.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math/Color.h"

namespace Game::Content {

class ContentColor {
public:
    /// The colour of text; fallback (with a warning naming where) when text is not a colour.
    /// An empty text is "not set" and gives fallback silently.
    static Engine::Color Parse(std::string_view text, Engine::Color fallback, std::string_view where);
    /// "#RRGGBB" (or "#RRGGBBAA" when alpha is below 1), the form Parse reads.
    static std::string ToText(Engine::Color color);
    /// An opaque colour written in code the way Parse reads it in files: 0xRRGGBB.
    static Engine::Color Rgb(uint32_t rgb);
};

}  // namespace Game::Content
