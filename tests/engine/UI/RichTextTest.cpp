/*
 * Parses marked-up strings and checks the style of each resulting character. Describe turns a
 * RichChar into a short code, so a whole parse can be compared as a list of strings in the table
 * of cases. The later tests look at the characters directly, for UTF-8 decoding and for how sizes
 * resolve against a base size.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/UI/RichText.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// One character's style as a short code: text, then b/i, #colour, s<size tag>, @sprite.
std::string Describe(const RichChar& c) {
    std::string out;
    // An index of zero or more marks a sprite, and its code point is then left out of the
    // description.
    if (c.sprite >= 0) {
        out += '@';
        out += std::to_string(c.sprite);
    } else {
        RichText::AppendUtf8(out, c.codepoint);
    }
    if (c.bold) out += 'b';
    if (c.italic) out += 'i';
    char buf[32];
    if (c.hasColor) {
        // Adding 0.5 rounds to the nearest value before the cast cuts off the fraction. Without
        // it, a channel parsed from 80 could come back as 127.99 and print as 7F.
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", static_cast<int>(c.color.r * 255.0f + 0.5f),
                      static_cast<int>(c.color.g * 255.0f + 0.5f),
                      static_cast<int>(c.color.b * 255.0f + 0.5f),
                      static_cast<int>(c.color.a * 255.0f + 0.5f));
        out += buf;
    }
    const int size = static_cast<int>(c.sizeValue);
    switch (c.sizeMode) {
        case SizeMode::Base:
            break;
        case SizeMode::Absolute:
            std::snprintf(buf, sizeof buf, "s%d", size);
            out += buf;
            break;
        case SizeMode::Percent:
            std::snprintf(buf, sizeof buf, "s%d%%", size);
            out += buf;
            break;
        case SizeMode::Offset:
            // The forced plus sign keeps an offset of 4, "s+4", apart from an absolute size of 4,
            // "s4".
            std::snprintf(buf, sizeof buf, "s%+d", size);
            out += buf;
            break;
    }
    return out;
}

std::vector<std::string> DescribeAll(const std::string& text, bool rich = true) {
    std::vector<std::string> out;
    for (const RichChar& c : RichText::Parse(text, rich)) out.push_back(Describe(c));
    return out;
}

struct Case {
    const char* input;
    std::vector<std::string> expected;
};

TEST(RichText, ParsesTagsIntoStyledCharacters) {
    // Read each expected code as the character first and its style after it: "bb" is a bold b, and
    // "ss50%" is an s at half size. In the nested colour case, closing blue brings back red, so
    // open tags behave like a stack. A tag that is never closed applies to the end of the text.
    const std::vector<Case> cases = {
        {"ab", {"a", "b"}},
        {"a<b>b</b>c", {"a", "bb", "c"}},
        {"<B>x</B>", {"xb"}},
        {"<i><b>x</b></i>y", {"xbi", "y"}},
        {"<color=#FF0000>r</color>", {"r#FF0000FF"}},
        {"<color=#00FF0080>g", {"g#00FF0080"}},
        {"<color=#0F0>g", {"g#00FF00FF"}},
        {"<color=\"#C0C0C0\">q", {"q#C0C0C0FF"}},
        {"<color=white>w", {"w#FFFFFFFF"}},
        {"<color=red>a<color=blue>b</color>c</color>d", {"a#FF0000FF", "b#0000FFFF", "c#FF0000FF", "d"}},
        {"<size=50%>s", {"ss50%"}},
        {"<size=20>s</size>t", {"ss20", "t"}},
        {"<size=+4>s", {"ss+4"}},
        {"<size=-4>s", {"ss-4"}},
        {"<sprite=3> 5", {"@3", " ", "5"}},
        {"<sprite index=2>", {"@2"}},
        {"<b><sprite=0></b>", {"@0b"}},
        {"a<br>b", {"a", "\n", "b"}},
        // Unknown tags, bad values and stray brackets stay literal.
        {"<u>x", {"<", "u", ">", "x"}},
        {"<color=nope>x", {"<", "c", "o", "l", "o", "r", "=", "n", "o", "p", "e", ">", "x"}},
        {"<size=abc>", {"<", "s", "i", "z", "e", "=", "a", "b", "c", ">"}},
        {"<sprite=x>", {"<", "s", "p", "r", "i", "t", "e", "=", "x", ">"}},
        {"a < b", {"a", " ", "<", " ", "b"}},
        {"<<b>x", {"<", "xb"}},
        {"<>", {"<", ">"}},
        // Closing tags without an opening tag are dropped.
        {"</b>x</color></size>", {"x"}},
    };
    // The checks are not fatal, so one run reports all failing cases, each with its input.
    for (const Case& c : cases) EXPECT_EQ(DescribeAll(c.input), c.expected) << c.input;
}

TEST(RichText, PlainModeAndUtf8) {
    EXPECT_EQ(DescribeAll("<b>x", false), (std::vector<std::string>{"<", "b", ">", "x"}));
    std::vector<RichChar> chars = RichText::Parse("é€😀");
    // The three characters take two, three and four bytes, so nine bytes must become three
    // entries.
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].codepoint, U'é');
    EXPECT_EQ(chars[1].codepoint, U'€');
    EXPECT_EQ(chars[2].codepoint, U'😀');
    EXPECT_EQ(RichText::ToPlainText(chars), "é€😀");
    // Broken sequences read as the replacement character, one per bad byte.
    chars = RichText::Parse(std::string("a\xC3") + "\xFF" + "b");
    // C3 opens a two-byte sequence that FF can't continue, so each gives one replacement character
    // and the b after them survives. The literals in the input are kept apart because "\xFFb"
    // would be read as a single hex escape.
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[1].codepoint, 0xFFFDu);
    EXPECT_EQ(chars[2].codepoint, 0xFFFDu);
    EXPECT_EQ(chars[3].codepoint, U'b');
}

TEST(RichText, SizeSpecsResolveAgainstTheBaseSize) {
    std::vector<RichChar> chars = RichText::Parse("<size=50%>a</size><size=20>b</size><size=+6>c</size>d");
    ASSERT_EQ(chars.size(), 4u);
    // The first two characters both resolve to 20, but only the percentage depends on the base:
    // for a base of 60 it would give 30, while the absolute size stays 20.
    EXPECT_FLOAT_EQ(chars[0].Size(40.0f), 20.0f);
    EXPECT_FLOAT_EQ(chars[1].Size(40.0f), 20.0f);
    EXPECT_FLOAT_EQ(chars[2].Size(40.0f), 46.0f);
    EXPECT_FLOAT_EQ(chars[3].Size(40.0f), 40.0f);
}

}  // namespace
