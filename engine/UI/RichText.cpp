/*
 * Markup is flattened into a list of characters that each carry their full style, so a consumer
 * needs no knowledge of tags. Parse walks the bytes and offers each bracketed run to ApplyTag,
 * which either updates the open-tag state in Style or appends a character of its own. After an
 * accepted tag, CurrentStyle condenses that state into a template that is copied for the
 * characters that follow. A refused tag leaves everything untouched, so its text is simply decoded
 * as ordinary characters.
 */
#include "engine/UI/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

namespace Engine::UI {

namespace {

struct SizeSpec {
    SizeMode mode = SizeMode::Base;
    float value = 0.0f;
};

// State of the tags open at the current position. Colours and sizes are stacks because a closing
// tag must bring back the enclosing value; bold and italic carry no value, so a nesting count is
// enough.
struct Style {
    std::vector<Color> colors;
    int bold = 0;
    int italic = 0;
    std::vector<SizeSpec> sizes;
};

// Reads one code point at i, which must be inside s, and moves i forward by at least one byte,
// which guarantees that Parse's loop ends. A bad lead byte, a cut-off sequence or a wrong
// continuation byte consumes one byte only, so a valid character right after the damage is still
// found.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = byte(i + static_cast<size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    // Smallest code point that needs the given number of continuation bytes. Anything lower is an
    // overlong form, such as C0 80 for 0, and is replaced, as are surrogates and values above the
    // Unicode range. The whole sequence has been consumed by then.
    static constexpr std::array<char32_t, 4> kMin = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[static_cast<size_t>(extra)] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0xFFFD;
    return cp;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // UTF-8 bytes can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // The length check keeps a lone quote from matching itself as both ends. Mismatched quotes
    // stay in the text and make the later value parse fail.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

std::optional<float> ParseNumber(std::string_view s) {
    s = Trim(s);
    // std::from_chars does not accept a leading plus sign, so it is removed here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    float v = 0.0f;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must use up the whole text, so "12px" is refused rather than read as 12.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The percent sign is tested before the leading sign, so "+50%" is a percentage and not an offset.
// "-4" becomes Offset with -4, while "30" becomes Absolute. Zero is allowed for a percentage but
// not for an absolute size.
std::optional<SizeSpec> ParseSize(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    SizeSpec size;
    if (value.back() == '%') {
        auto v = ParseNumber(value.substr(0, value.size() - 1));
        if (!v || *v < 0.0f) return std::nullopt;
        size = {SizeMode::Percent, *v};
    } else if (value.front() == '+' || value.front() == '-') {
        auto v = ParseNumber(value.front() == '-' ? value.substr(1) : value);
        if (!v) return std::nullopt;
        size = {SizeMode::Offset, value.front() == '-' ? -*v : *v};
    } else {
        auto v = ParseNumber(value);
        if (!v || *v <= 0.0f) return std::nullopt;
        size = {SizeMode::Absolute, *v};
    }
    return size;
}

// Applies tag content (between the brackets) to the style; false when it is not a known tag.
bool ApplyTag(std::string_view content, Style& style, std::vector<RichChar>& out, const RichChar& current) {
    std::string_view trimmed = Trim(content);
    if (trimmed.empty()) return false;
    const size_t eq = trimmed.find('=');
    const size_t space = trimmed.find(' ');
    // npos is the largest size_t, so the minimum picks whichever separator exists and takes the
    // whole text when neither does.
    const size_t nameEnd = std::min(eq, space);
    const std::string name = Lower(Trim(trimmed.substr(0, nameEnd)));
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : trimmed.substr(eq + 1);
    const bool hasValue = eq != std::string_view::npos;

    // Only bare tags are handled in this block. It returns in every case, so the code below can
    // rely on an equals sign or a space being present.
    if (!hasValue && space == std::string_view::npos) {
        if (name == "b") return ++style.bold, true;
        if (name == "i") return ++style.italic, true;
        // Clamping at zero keeps a stray closing tag from cancelling a later opening one.
        if (name == "/b") return style.bold = std::max(0, style.bold - 1), true;
        if (name == "/i") return style.italic = std::max(0, style.italic - 1), true;
        if (name == "/color") {
            if (!style.colors.empty()) style.colors.pop_back();
            return true;
        }
        if (name == "/size") {
            if (!style.sizes.empty()) style.sizes.pop_back();
            return true;
        }
        if (name == "br" || name == "br/") {
            // The line break takes the current style, so its size can be read like that of other
            // characters.
            RichChar nl = current;
            nl.codepoint = U'\n';
            nl.sprite = -1;
            out.push_back(nl);
            return true;
        }
        return false;
    }
    // The space test refuses a space before the equals sign but permits one after it, which
    // Unquote trims away.
    if (name == "color" && hasValue && space > eq) {
        Color c;
        if (!RichText::ParseColor(Unquote(value), c)) return false;
        style.colors.push_back(c);
        return true;
    }
    if (name == "size" && hasValue && space > eq) {
        auto size = ParseSize(value);
        if (!size) return false;
        style.sizes.push_back(*size);
        return true;
    }
    if (name == "sprite") {
        std::string_view arg;
        if (hasValue && (space == std::string_view::npos || space > eq)) {
            arg = value;  // <sprite=N>
        } else {
            // Here space is a valid position: a bare "sprite" already returned above, and with a
            // value this branch is reached only when the space comes before the equals sign.
            // Otherwise substr would throw on npos.
            std::string_view rest = Trim(trimmed.substr(space));  // <sprite index=N>
            const size_t e = rest.find('=');
            if (e == std::string_view::npos || Lower(Trim(rest.substr(0, e))) != "index") return false;
            arg = rest.substr(e + 1);
        }
        auto index = ParseInt(Unquote(arg));
        if (!index) return false;
        RichChar sprite = current;
        // U+FFFC, the object replacement character, stands in for the sprite in the text.
        sprite.codepoint = 0xFFFC;
        sprite.sprite = *index;
        out.push_back(sprite);
        return true;
    }
    return false;
}

// Only the innermost colour and size count, so nested sizes do not compound: a 50% size inside an
// absolute 40 is half of the base size, not 20. The codepoint and sprite keep their defaults for
// the caller to fill in.
RichChar CurrentStyle(const Style& style) {
    RichChar c;
    if (!style.colors.empty()) {
        c.hasColor = true;
        c.color = style.colors.back();
    }
    c.bold = style.bold > 0;
    c.italic = style.italic > 0;
    if (!style.sizes.empty()) {
        c.sizeMode = style.sizes.back().mode;
        c.sizeValue = style.sizes.back().value;
    }
    return c;
}

}  // namespace

float RichChar::Size(float base) const {
    switch (sizeMode) {
        case SizeMode::Base:
            return base;
        case SizeMode::Absolute:
            return sizeValue;
        case SizeMode::Percent:
            return base * sizeValue / 100.0f;
        case SizeMode::Offset:
            // An offset larger than the base gives zero instead of a negative size: base 20 with
            // -30 yields 0.
            return std::max(0.0f, base + sizeValue);
    }
    return base;
}

// Leaves out unchanged on failure, and matches names without regard to case.
bool RichText::ParseColor(std::string_view value, Color& out) {
    static const std::array<std::pair<std::string_view, Color>, 12> kNames = {{
        {"black", Color::black()},
        {"blue", Color::blue()},
        {"green", Color::green()},
        {"orange", Color(1.0f, 0.5f, 0.0f)},
        {"purple", Color(0.63f, 0.125f, 0.94f)},
        {"red", Color::red()},
        {"white", Color::white()},
        {"yellow", Color(1.0f, 1.0f, 0.0f)},
        {"grey", Color::gray()},
        {"gray", Color::gray()},
        {"cyan", Color(0.0f, 1.0f, 1.0f)},
        {"magenta", Color(1.0f, 0.0f, 1.0f)},
    }};
    value = Trim(value);
    if (value.empty()) return false;
    if (value.front() != '#') {
        const std::string lower = Lower(value);
        for (const auto& [name, color] : kNames) {
            if (lower == name) {
                out = color;
                return true;
            }
        }
        return false;
    }
    std::string_view hex = value.substr(1);
    // All digits are checked up front, because the lambdas below use HexDigit's result without
    // testing for -1.
    for (char c : hex) {
        if (HexDigit(c) < 0) return false;
    }
    auto pair = [&](size_t i) {
        return static_cast<float>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f;
    };
    // Multiplying by 17 repeats the digit, so short forms equal their long ones: 8 becomes 136,
    // the same as 88 in hex.
    auto single = [&](size_t i) { return static_cast<float>(HexDigit(hex[i]) * 17) / 255.0f; };
    switch (hex.size()) {
        case 3:
            out = Color(single(0), single(1), single(2), 1.0f);
            return true;
        case 4:
            out = Color(single(0), single(1), single(2), single(3));
            return true;
        case 6:
            out = Color(pair(0), pair(2), pair(4), 1.0f);
            return true;
        case 8:
            out = Color(pair(0), pair(2), pair(4), pair(6));
            return true;
        default:
            return false;
    }
}

std::vector<RichChar> RichText::Parse(std::string_view text, bool rich) {
    std::vector<RichChar> out;
    // Each output character uses at least one input byte, so this capacity is never exceeded.
    out.reserve(text.size());
    Style style;
    RichChar current;
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            const size_t reopen = text.find('<', i + 1);
            // A bracket counts as a tag only if it closes before another one opens. In "a < b <i>"
            // the first bracket is therefore literal and the italic tag is still recognised.
            if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close)) {
                if (ApplyTag(text.substr(i + 1, close - i - 1), style, out, current)) {
                    current = CurrentStyle(style);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Plain characters arrive here, and so does the opening bracket of a refused tag; the rest
        // of that tag is then read as normal text.
        RichChar c = current;
        c.codepoint = DecodeUtf8(text, i);
        out.push_back(c);
    }
    return out;
}

// The ranges match the minimums in DecodeUtf8, so the shortest form is written: 0xE9 becomes C3
// A9.
void RichText::AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string RichText::ToPlainText(const std::vector<RichChar>& chars) {
    std::string out;
    for (const RichChar& c : chars) AppendUtf8(out, c.sprite >= 0 ? char32_t{0xFFFC} : c.codepoint);
    return out;
}

}  // namespace Engine::UI
