/*
 * Exercises text layout against numbers worked out from the font's own metrics, so the checks
 * follow the installed font and don't rely on stored pixel values. The fixture loads the default
 * font and turns its metrics into fractions of the font size; the tests multiply these by a size
 * to predict baselines, line distances and block heights. Expected widths come from
 * PreferredWidth, which ties measuring and laying out to the same result. The y axis points up: a
 * rectangle's top is y plus height, and later lines have smaller baselines. The bold and atlas
 * test also drives GlyphAtlas directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/UI/FontAsset.h"
#include "engine/UI/GlyphAtlas.h"
#include "engine/UI/TextLayout.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Stops the test at once when no default font is found, since every later step dereferences
    // it.
    void SetUp() override {
        font = FontAsset::Default();
        ASSERT_NE(font, nullptr) << "DejaVu Sans must be installed (fonts-dejavu-core)";
        const FontFace& f = font->regular();
        // One font unit as a fraction of the font size. Descent lies below the baseline and is
        // negative, so a line's height is ascent minus descent.
        em = 1.0f / static_cast<float>(f.unitsPerEm());
        ascent = static_cast<float>(f.ascent()) * em;
        descent = static_cast<float>(f.descent()) * em;
        gap = static_cast<float>(f.lineGap()) * em;
    }

    TextLayoutResult Lay(const std::string& text, const TextSettings& s, Rect rect) {
        return TextLayout::Layout(*font, text, s, rect);
    }
    // Measures with default settings apart from the size, with no rectangle to wrap against. The
    // text goes through the rich text parser, so tags in it would be read as tags.
    float Width(const std::string& text, float size) {
        TextSettings s;
        s.fontSize = size;
        return TextLayout::PreferredWidth(*font, RichText::Parse(text), s);
    }
    // Gives the source index of the character that starts each line, which shows where the breaks
    // fell. A line without quads gives -1, as firstQuad has nothing of its own to point at.
    static std::vector<int> FirstChars(const TextLayoutResult& r) {
        std::vector<int> out;
        for (const TextLine& line : r.lines)
            out.push_back(line.quadCount > 0 ? r.quads[line.firstQuad].charIndex : -1);
        return out;
    }

    std::shared_ptr<FontAsset> font;
    float em = 0.0f, ascent = 0.0f, descent = 0.0f, gap = 0.0f;
};

TEST_F(TextLayoutTest, OneLineSitsOnTheBaselineBelowTheTopEdge) {
    TextSettings s;
    s.fontSize = 40.0f;
    TextLayoutResult r = Lay("Hello", s, Rect(-500, -50, 1000, 100));
    ASSERT_EQ(r.lines.size(), 1u);
    ASSERT_EQ(r.quads.size(), 5u);
    // The rectangle runs from y -50 to 50, so its top is 50 and the baseline lies one ascent,
    // scaled to size 40, below that.
    EXPECT_NEAR(r.lines[0].baseline, 50.0f - 40.0f * ascent, 1e-3f);
    EXPECT_FLOAT_EQ(r.lines[0].x, -500.0f);
    for (size_t i = 1; i < r.quads.size(); ++i) EXPECT_GT(r.quads[i].rect.x, r.quads[i - 1].rect.x);
    // 'H' stands on the baseline and is about a cap height (0.73 em) tall.
    EXPECT_NEAR(r.quads[0].rect.y, r.lines[0].baseline, 1.5f);
    EXPECT_NEAR(r.quads[0].rect.height, 0.73f * 40.0f, 2.0f);
    EXPECT_NEAR(r.textSize.x, Width("Hello", 40.0f), 1e-3f);
    EXPECT_NEAR(r.textSize.y, 40.0f * (ascent - descent), 1e-3f);
    // A real glyph sits on an atlas page numbered from 0; -1 marks quads without one, such as
    // sprites.
    EXPECT_GE(r.quads[0].page, 0);
    EXPECT_FALSE(r.truncated);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksOverlongWords) {
    TextSettings s;
    s.fontSize = 30.0f;
    // Room for two words plus one pixel of slack, so that rounding cannot push the second word to
    // the next line.
    const float w = Width("aaa bbb", 30.0f) + 1.0f;
    TextLayoutResult r = Lay("aaa bbb ccc", s, Rect(0, 0, w, 500));
    // The break falls at the space with index 7; the next line starts at 8, the first 'c', so the
    // space does not lead the new line.
    EXPECT_EQ(FirstChars(r), (std::vector<int>{0, 8}));
    EXPECT_NEAR(r.lines[0].width, Width("aaa bbb", 30.0f), 1e-3f) << "trailing space not counted";

    // With no space to break at, the word is cut where the width runs out: after four letters,
    // then after four more, leaving "ij" on the third line.
    r = Lay("abcdefghij", s, Rect(0, 0, Width("abcd", 30.0f) + 0.5f, 500));
    EXPECT_EQ(FirstChars(r), (std::vector<int>{0, 4, 8}));

    s.wordWrap = false;
    r = Lay("aaa bbb ccc", s, Rect(0, 0, w, 500));
    EXPECT_EQ(r.lines.size(), 1u);
    // Wrapping is still off here: newlines break lines regardless, and the empty line between them
    // is kept as a line with no quads.
    r = Lay("a\n\nb", s, Rect(0, 0, w, 500));
    EXPECT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[1].quadCount, 0);
}

TEST_F(TextLayoutTest, NineAnchorsPlaceTheBlock) {
    const Rect rect(100, 200, 400, 300);
    TextSettings s;
    s.fontSize = 20.0f;
    const float w = Width("Hi", 20.0f);
    // The height of a single line leaves out the line gap, which counts only between lines.
    const float h = 20.0f * (ascent - descent);
    struct Case {
        TextAnchor anchor;
        float x;
        float top;
    };
    // The rectangle spans x 100 to 500 and y 200 to 500, with its centre at (300, 350). The column
    // top is the upper edge of the text block, so a middle anchor gives 350 + h / 2 and a lower
    // one 200 + h.
    const std::vector<Case> cases = {
        {TextAnchor::UpperLeft, 100, 500},
        {TextAnchor::UpperCenter, 300 - w / 2, 500},
        {TextAnchor::UpperRight, 500 - w, 500},
        {TextAnchor::MiddleLeft, 100, 350 + h / 2},
        {TextAnchor::MiddleCenter, 300 - w / 2, 350 + h / 2},
        {TextAnchor::MiddleRight, 500 - w, 350 + h / 2},
        {TextAnchor::LowerLeft, 100, 200 + h},
        {TextAnchor::LowerCenter, 300 - w / 2, 200 + h},
        {TextAnchor::LowerRight, 500 - w, 200 + h},
    };
    for (const Case& c : cases) {
        s.alignment = c.anchor;
        TextLayoutResult r = Lay("Hi", s, rect);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_NEAR(r.lines[0].x, c.x, 1e-3f) << static_cast<int>(c.anchor);
        // One ascent below the block's top, whichever anchor placed the block.
        EXPECT_NEAR(r.lines[0].baseline, c.top - 20.0f * ascent, 1e-3f) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenBaselines) {
    TextSettings s;
    s.fontSize = 32.0f;
    TextLayoutResult one = Lay("a\nb", s, Rect(0, 0, 500, 500));
    s.lineSpacing = 2.0f;
    TextLayoutResult two = Lay("a\nb", s, Rect(0, 0, 500, 500));
    // Baseline to baseline at spacing 1: ascent, descent and gap together. The spacing factor
    // scales the whole distance, gap included, so 2 gives exactly twice as much.
    const float natural = 32.0f * (ascent - descent + gap);
    EXPECT_NEAR(one.lines[0].baseline - one.lines[1].baseline, natural, 1e-3f);
    EXPECT_NEAR(two.lines[0].baseline - two.lines[1].baseline, 2.0f * natural, 1e-3f);
    TextSettings p;
    p.fontSize = 32.0f;
    // Two lines need the ascent of the first, one baseline step and the descent of the last; no
    // gap is added after the last line.
    EXPECT_NEAR(TextLayout::PreferredHeight(*font, RichText::Parse("a\nb"), p, 500.0f),
                32.0f * ascent + natural - 32.0f * descent, 1e-3f);
}

TEST_F(TextLayoutTest, OverflowModesCutLinesAndAddAnEllipsis) {
    TextSettings s;
    s.fontSize = 20.0f;
    const float lineH = 20.0f * (ascent - descent + gap);
    // Exactly tall enough for two lines plus half a pixel of slack, so the third line is the one
    // that does not fit.
    const Rect twoLines(0, 0, 1000, 20.0f * ascent + lineH - 20.0f * descent + 0.5f);
    const std::string text = "one\ntwo\nthree";

    TextLayoutResult r = Lay(text, s, twoLines);
    EXPECT_EQ(r.lines.size(), 3u) << "Overflow keeps every line";
    EXPECT_FALSE(r.truncated);

    s.overflow = TextOverflow::Truncate;
    // Truncate drops whole lines that do not fit and reports it through the truncated flag, which
    // Overflow leaves false.
    r = Lay(text, s, twoLines);
    EXPECT_EQ(r.lines.size(), 2u);
    EXPECT_TRUE(r.truncated);

    s.overflow = TextOverflow::Ellipsis;
    r = Lay(text, s, twoLines);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1].quadCount, 4) << "t, w, o and the ellipsis";
    EXPECT_GT(r.quads.back().rect.x, r.quads[r.quads.size() - 2].rect.x);

    // Without wrapping a long line is shortened to fit, ellipsis included.
    s.wordWrap = false;
    // Six letters would fill this width exactly. The ellipsis has to fit inside it too, so the
    // line may hold at most six quads, counting the ellipsis.
    const float width = Width("abcdef", 20.0f);
    r = Lay("abcdefghijkl", s, Rect(0, 0, width, 100));
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_LE(r.lines[0].width, width + 1e-3f);
    EXPECT_LT(r.lines[0].quadCount, 7);
    EXPECT_TRUE(r.truncated);
}

TEST_F(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    TextSettings s;
    s.autoSize = true;
    s.fontSizeMin = 10.0f;
    s.fontSizeMax = 100.0f;
    const Rect rect(0, 0, 300, 120);
    const std::vector<RichChar> chars = RichText::Parse("Upgrade your engine");
    // The fitted size lies strictly between the limits here, which shows that the search ran and
    // did not simply return one of them.
    const float size = TextLayout::FitFontSize(*font, chars, s, rect);
    EXPECT_GT(size, 10.0f);
    EXPECT_LT(size, 100.0f);
    // Lays the text out again at a fixed size and judges the outcome independently of the search.
    // With autoSize left on, Layout would choose its own size and ignore sz. More than three lines
    // would mean that a word was split.
    auto fits = [&](float sz) {
        TextSettings t = s;
        t.autoSize = false;
        t.fontSize = sz;
        TextLayoutResult r = TextLayout::Layout(*font, chars, t, rect);
        bool wordIntact = r.lines.size() <= 3;  // three words
        return r.textSize.y <= rect.height + 1e-3f && r.textSize.x <= rect.width + 1e-3f && wordIntact;
    };
    EXPECT_TRUE(fits(size));
    // The search may stop a little short of the true limit, but by less than 0.11: that much
    // larger must already fail to fit.
    EXPECT_FALSE(fits(size + 0.11f));
    // With autoSize on, Layout runs the same fit and reports the chosen size in its result.
    EXPECT_FLOAT_EQ(TextLayout::Layout(*font, chars, s, rect).fontSize, size);

    // Too little room: the minimum; plenty of room: the maximum.
    EXPECT_FLOAT_EQ(TextLayout::FitFontSize(*font, chars, s, Rect(0, 0, 5, 5)), 10.0f);
    EXPECT_FLOAT_EQ(TextLayout::FitFontSize(*font, RichText::Parse("a"), s, Rect(0, 0, 2000, 2000)), 100.0f);
}

TEST_F(TextLayoutTest, RichSizesColoursAndInlineSprites) {
    TextSettings s;
    s.fontSize = 40.0f;
    s.color = Color(1, 1, 1, 0.5f);
    const std::vector<Vector2> sprites = {{64, 32}};
    s.spriteSizes = sprites;
    // Tags yield no quads, so the four are the sprite, the full-size H, the half-size H and the x.
    TextLayoutResult r = Lay("<sprite=0>H<size=50%>H</size><color=red>x</color>", s, Rect(0, 0, 1000, 200));
    ASSERT_EQ(r.quads.size(), 4u);
    EXPECT_EQ(r.quads[0].sprite, 0);
    EXPECT_EQ(r.quads[0].page, -1);
    // A sprite is scaled to the font size in height and keeps its proportions: 64 by 32 at size 40
    // becomes 64 * 40 / 32 = 80 wide and 40 high.
    EXPECT_FLOAT_EQ(r.quads[0].rect.width, 80.0f);
    EXPECT_FLOAT_EQ(r.quads[0].rect.height, 40.0f);
    EXPECT_NEAR(r.quads[1].rect.x, 80.0f, 4.0f) << "the glyph follows the sprite's advance";
    EXPECT_NEAR(r.quads[2].rect.height, r.quads[1].rect.height * 0.5f, 1.5f);
    // The tag changes the colour, but the alpha of 0.5 still comes from the settings, so fading a
    // label fades its tagged parts too.
    EXPECT_EQ(r.quads[3].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(r.quads[1].color, Color(1, 1, 1, 0.5f));
    EXPECT_FALSE(r.missingSprite);

    // One sprite size was given, so index 5 has no sprite. It is flagged and produces no quad,
    // while the character after it is still laid out.
    r = Lay("<sprite=5>5", s, Rect(0, 0, 1000, 200));
    EXPECT_TRUE(r.missingSprite);
    EXPECT_EQ(r.quads.size(), 1u);
}

TEST_F(TextLayoutTest, BoldUsesTheBoldFaceAndGlyphsAreRasterisedPerPixelSize) {
    TextSettings s;
    s.fontSize = 30.0f;
    const float regular = TextLayout::PreferredWidth(*font, RichText::Parse("Wide"), s);
    const float bold = TextLayout::PreferredWidth(*font, RichText::Parse("<b>Wide</b>"), s);
    EXPECT_GT(bold, regular);

    GlyphAtlas atlas(128, 2);
    const FontFace& face = font->regular();
    const AtlasGlyph& a = atlas.Get(face, face.GlyphIndex(U'A'), 20);
    // The width is copied out before the next Get, so the comparison does not depend on the
    // reference outliving another insertion.
    const int aw = a.width;
    const AtlasGlyph& big = atlas.Get(face, face.GlyphIndex(U'A'), 40);
    EXPECT_NEAR(big.width, 2 * aw, 2);
    // The same glyph at 20 and at 40 pixels makes two entries, as the pixel size is part of what
    // identifies one.
    EXPECT_EQ(atlas.glyphCount(), 2u);
    // Equal addresses show that a repeated request returns the stored entry and does not rasterise
    // again.
    EXPECT_EQ(&atlas.Get(face, face.GlyphIndex(U'A'), 20), &atlas.Get(face, face.GlyphIndex(U'A'), 20));
    // A space has no pixels, so it takes no atlas room and its page is -1.
    EXPECT_EQ(atlas.Get(face, face.GlyphIndex(U' '), 20).page, -1);

    // Filling both small pages starts the atlas over.
    const uint64_t generation = atlas.generation();
    // Capitals at 60 pixels need more room than two pages offer. The atlas must not grow past its
    // page limit; it starts over and raises the generation, which tells holders of older glyph
    // positions that these are stale.
    for (char32_t c = U'A'; c <= U'Z'; ++c) atlas.Get(face, face.GlyphIndex(c), 60);
    EXPECT_GT(atlas.generation(), generation);
    EXPECT_LE(atlas.pages().size(), 2u);
}

TEST_F(TextLayoutTest, LayoutsAreRepeatableAndEmptyTextDrawsNothing) {
    TextSettings s;
    TextLayoutResult a = Lay("Same text twice", s, Rect(0, 0, 200, 200));
    TextLayoutResult b = Lay("Same text twice", s, Rect(0, 0, 200, 200));
    ASSERT_EQ(a.quads.size(), b.quads.size());
    // Compared exactly, without a tolerance: the same input must give bit-equal positions.
    for (size_t i = 0; i < a.quads.size(); ++i) EXPECT_EQ(a.quads[i].rect, b.quads[i].rect);
    EXPECT_TRUE(Lay("", s, Rect(0, 0, 100, 100)).quads.empty());
    // Spaces take up width but give no quads, so a blank text draws as little as an empty one.
    EXPECT_TRUE(Lay("   ", s, Rect(0, 0, 100, 100)).quads.empty());
}

}  // namespace
