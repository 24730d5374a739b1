#pragma once
// Rich-text markup read into styled characters. Tags (names case-insensitive, values optionally
// quoted):
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=#RGB> <color=name> ... </color>
//   <b> </b>   <i> </i>   <size=N> <size=N%> <size=+N> <size=-N> ... </size>   <br>
//   <sprite=N> <sprite index=N>   (inline sprite N of the text's sprite asset)
// Anything else between angle brackets, an unknown colour or a malformed value is shown as
// written. A closing tag without its opening tag is dropped. Tags nest; closing pops the last.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Color.h"

namespace Engine::UI {

/// How a character's size derives from the text's base size.
enum class SizeMode {
    Base,      // the base size
    Absolute,  // value
    Percent,   // base * value / 100
    Offset,    // base + value
};

struct RichChar {
    char32_t codepoint = 0;
    /// Inline sprite index, or -1 for an ordinary character.
    int sprite = -1;
    bool hasColor = false;
    Color color = Color::white();
    bool bold = false;
    bool italic = false;
    SizeMode sizeMode = SizeMode::Base;
    float sizeValue = 0.0f;

    float Size(float base) const;
    bool operator==(const RichChar&) const = default;
};

class RichText {
public:
    /// Styled characters of UTF-8 text; with rich false every character is literal.
    /// Invalid UTF-8 bytes read as U+FFFD.
    static std::vector<RichChar> Parse(std::string_view text, bool rich = true);
    /// The characters as UTF-8 with sprites as U+FFFC (for tests and logs).
    static std::string ToPlainText(const std::vector<RichChar>& chars);
    /// Colour names and hex forms a colour tag accepts.
    static bool ParseColor(std::string_view value, Color& out);
    static void AppendUtf8(std::string& out, char32_t codepoint);
};

}  // namespace Engine::UI
