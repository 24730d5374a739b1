/*
 * Turns styled characters into positioned quads in stages that share one array of per-character
 * metrics. Measure sizes each character, BreakLines splits the array into index ranges, Layout
 * drops or shortens lines that overflow, and Emit places what is left at a moving pen. Auto-size
 * runs the first two stages again for each candidate size before the real pass. Lines refer to
 * metrics by index, so metrics may be appended after breaking but not inserted or removed. The y
 * axis points up: baselines decrease from line to line, and descents are expected to be negative.
 */
#include "engine/UI/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/UI/FontAsset.h"

namespace Engine::UI {

namespace {

// Slack for width and height comparisons, so that text measured at exactly the rectangle's size is
// not wrapped or cut by float rounding.
constexpr float kEps = 1e-3f;
constexpr char32_t kEllipsis = 0x2026;
/// Slant of synthetic italics: x shift per unit of height above the baseline.
constexpr float kItalicSlant = 0.2f;
/// Inline sprites are one em tall, from this fraction of an em below the baseline.
constexpr float kSpriteDrop = 0.2f;
constexpr int kMaxRasterSize = 256;

// Measurements of one character at its final size. The defaults describe something that takes no
// width and draws nothing, which is what the early returns in MeasureChar rely on.
struct Metric {
    const FontFace* face = nullptr;
    int glyph = 0;
    int sprite = -1;
    int source = 0;  // index of the character it came from
    float size = 0.0f;
    float advance = 0.0f;
    float kern = 0.0f;  // pen adjustment before this character against the previous one
    float ascent = 0.0f;
    float descent = 0.0f;
    float gap = 0.0f;
    bool space = false;
    bool newline = false;
    bool drawable = false;
    bool slant = false;
    bool breakAfter = false;
    bool missingSprite = false;
};

// A range of metrics plus the extremes of its characters. An appended ellipsis lies outside
// [begin, end), so code that walks the range has to handle it separately.
struct Line {
    int begin = 0;
    int end = 0;  // characters [begin, end); the newline that ended it is not included
    float width = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float gap = 0.0f;
    bool brokeWord = false;
    int ellipsis = -1;  // index of an appended ellipsis metric, or -1
};

struct Measured {
    std::vector<Metric> metrics;
    Metric base;  // a space at the base size: metrics of empty lines
};

// Ascent, descent and gap come from the face the style asks for and are set before any early
// return. A newline, a missing sprite or a glyph borrowed from another face therefore still
// contributes that style's line height.
Metric MeasureChar(const FontAsset& font, const RichChar& c, const TextSettings& s, float baseSize) {
    Metric m;
    m.size = std::max(0.0f, c.Size(baseSize));
    bool synthetic = false;
    const FontFace& face = font.Face(s.bold || c.bold, s.italic || c.italic, synthetic);
    m.face = &face;
    m.slant = synthetic;
    const float scale = m.size / static_cast<float>(face.unitsPerEm());
    m.ascent = static_cast<float>(face.ascent()) * scale;
    m.descent = static_cast<float>(face.descent()) * scale;
    m.gap = static_cast<float>(face.lineGap()) * scale;

    if (c.sprite >= 0) {
        if (static_cast<size_t>(c.sprite) < s.spriteSizes.size()) {
            const Vector2 px = s.spriteSizes[static_cast<size_t>(c.sprite)];
            // The sprite is one em tall and its width follows the aspect: 64x32 pixels at size 20
            // advances by 40. A height of zero falls back to a square instead of dividing by zero.
            const float aspect = px.y > 0.0f ? px.x / px.y : 1.0f;
            m.sprite = c.sprite;
            m.advance = m.size * aspect;
            m.drawable = m.size > 0.0f;
        } else {
            m.missingSprite = true;
        }
        return m;
    }
    const char32_t cp = c.codepoint;
    if (cp == U'\n') {
        m.newline = true;
        return m;
    }
    // A carriage return keeps zero advance and glyph 0, so "\r\n" breaks once, at the newline, and
    // no kerning is applied across the pair.
    if (cp == U'\r') return m;
    if (cp == 0x200B) {  // zero-width space: a break opportunity only
        m.breakAfter = true;
        return m;
    }
    const bool tab = cp == U'\t';
    const FontFace* f = &face;
    int glyph = face.GlyphIndex(tab ? U' ' : cp);
    // Glyph 0 means the face lacks the character. The search goes from the styled face to the
    // regular one, then to the replacement character and finally to a question mark in whichever
    // face was reached last.
    if (glyph == 0 && f != &font.regular()) {
        f = &font.regular();
        glyph = f->GlyphIndex(cp);
    }
    if (glyph == 0) glyph = f->GlyphIndex(0xFFFD);
    if (glyph == 0) glyph = f->GlyphIndex(U'?');
    m.face = f;
    m.glyph = glyph;
    m.advance = static_cast<float>(f->Advance(glyph)) * scale * (tab ? 4.0f : 1.0f);
    // Spaces, tabs and the ideographic space (0x3000) advance the pen and allow a break after
    // them, but are never drawn.
    m.space = tab || cp == U' ' || cp == 0x3000;
    m.breakAfter = m.space;
    m.drawable = !m.space && m.size > 0.0f;
    return m;
}

Measured Measure(const FontAsset& font, const std::vector<RichChar>& chars, const TextSettings& s,
                 float baseSize) {
    Measured out;
    // One extra slot leaves room for an ellipsis without reallocating; further ones simply grow
    // the vector.
    out.metrics.reserve(chars.size() + 1);
    for (size_t i = 0; i < chars.size(); ++i) {
        Metric m = MeasureChar(font, chars[i], s, baseSize);
        m.source = static_cast<int>(i);
        if (!out.metrics.empty()) {
            const Metric& prev = out.metrics.back();
            // Kerning is a property of two glyphs in one face at one size, so a change of style, a
            // sprite, a newline or a character without a glyph between them leaves it at zero.
            if (prev.face == m.face && prev.size == m.size && prev.glyph != 0 && m.glyph != 0 &&
                prev.sprite < 0 && m.sprite < 0 && !prev.newline) {
                m.kern = static_cast<float>(m.face->Kerning(prev.glyph, m.glyph)) * m.size /
                         static_cast<float>(m.face->unitsPerEm());
            }
        }
        out.metrics.push_back(m);
    }
    RichChar space;
    space.codepoint = U' ';
    out.base = MeasureChar(font, space, s, baseSize);
    return out;
}

/// Advance width of [begin, end) without trailing spaces (the first character's kerning dropped).
float WidthOf(const std::vector<Metric>& metrics, int begin, int end) {
    // Zero-advance characters are skipped along with spaces, otherwise a carriage return after a
    // space would hide that space and it would count towards the width.
    while (end > begin && (metrics[static_cast<size_t>(end - 1)].space ||
                           metrics[static_cast<size_t>(end - 1)].advance == 0.0f)) {
        --end;
    }
    float w = 0.0f;
    for (int i = begin; i < end; ++i) {
        const Metric& m = metrics[static_cast<size_t>(i)];
        w += (i > begin ? m.kern : 0.0f) + m.advance;
    }
    return w;
}

// Fills in width and vertical extent once begin and end are set. BreakLines calls it for each line
// it pushes, before any ellipsis metric exists.
void FinishLine(Line& line, const Measured& measured) {
    const auto& metrics = measured.metrics;
    line.width = WidthOf(metrics, line.begin, line.end);
    bool any = false;
    for (int i = line.begin; i < line.end; ++i) {
        const Metric& m = metrics[static_cast<size_t>(i)];
        if (m.newline || m.size <= 0.0f) continue;
        // The first character replaces the zero defaults instead of being compared with them.
        // Later ones can only raise the ascent and gap or lower the descent, so the largest style
        // on the line sets its height.
        line.ascent = any ? std::max(line.ascent, m.ascent) : m.ascent;
        line.descent = any ? std::min(line.descent, m.descent) : m.descent;
        line.gap = any ? std::max(line.gap, m.gap) : m.gap;
        any = true;
    }
    if (!any) {
        // An empty line takes the size of the newline that ends it, else the base size.
        const bool ends =
            line.end < static_cast<int>(metrics.size()) && metrics[static_cast<size_t>(line.end)].newline;
        const Metric& m = ends ? metrics[static_cast<size_t>(line.end)] : measured.base;
        line.ascent = m.ascent;
        line.descent = m.descent;
        line.gap = m.gap;
    }
}

// Greedy breaking in one pass: x is the pen position on the current line and lastBreak the latest
// character after which it may end, or -1. The last push is unconditional, so empty text gives one
// empty line and text ending in a newline gets an empty line after it.
std::vector<Line> BreakLines(const Measured& measured, bool wrap, float maxWidth) {
    const auto& metrics = measured.metrics;
    const int n = static_cast<int>(metrics.size());
    std::vector<Line> lines;
    Line cur;
    float x = 0.0f;
    int lastBreak = -1;
    auto push = [&](int end) {
        cur.end = end;
        FinishLine(cur, measured);
        lines.push_back(cur);
    };
    for (int i = 0; i < n; ++i) {
        const Metric& m = metrics[static_cast<size_t>(i)];
        if (m.newline) {
            push(i);
            cur = Line{};
            cur.begin = i + 1;
            x = 0.0f;
            lastBreak = -1;
            continue;
        }
        float step = (i > cur.begin ? m.kern : 0.0f) + m.advance;
        // Spaces never cause a wrap; they may hang past the edge, where WidthOf ignores them. The
        // first character of a line never wraps either, so each line takes at least one character
        // even when maxWidth is tiny. Example with letters 3 wide, a space 2 wide and maxWidth 10:
        // in "ab cd" x is 8 after the space, c would reach 11, so the first line is [0, 3) with
        // width 6 and c starts the next.
        if (wrap && !m.space && i > cur.begin && x + step > maxWidth + kEps) {
            if (lastBreak >= cur.begin) {
                push(lastBreak + 1);
                cur = Line{};
                cur.begin = lastBreak + 1;
                x = 0.0f;
                // The characters since the break move down to the new line, so their width is
                // summed again, this time without the kerning of the one that now comes first.
                for (int k = cur.begin; k < i; ++k) {
                    const Metric& w = metrics[static_cast<size_t>(k)];
                    x += (k > cur.begin ? w.kern : 0.0f) + w.advance;
                }
            } else {
                // No break opportunity on this line, so the word is split before this character.
                // The mark lets Fits reject the size.
                cur.brokeWord = true;
                push(i);
                cur = Line{};
                cur.begin = i;
                x = 0.0f;
            }
            // The old break lies on the line just pushed, and none of the characters carried over
            // allows a break. The step is computed again because this character may now be first
            // and lose its kerning.
            lastBreak = -1;
            step = (i > cur.begin ? m.kern : 0.0f) + m.advance;
        }
        x += step;
        if (m.breakAfter) lastBreak = i;
    }
    push(n);
    return lines;
}

// Distance between two baselines. With an ascent of 30, a previous descent of -8, gaps of 2 and 4
// and spacing 1 it is 30 + 8 + 4 = 42.
float LineAdvance(const Line& prev, const Line& cur, float spacing) {
    return (cur.ascent - prev.descent + std::max(prev.gap, cur.gap)) * spacing;
}

// Height of the first count lines, from the top of the first ascent to the bottom of the last
// descent. Spacing scales only the distances between baselines, so a single line has the same
// height at any spacing.
float BlockHeight(const std::vector<Line>& lines, size_t count, float spacing) {
    if (count == 0) return 0.0f;
    float h = lines[0].ascent;
    for (size_t k = 1; k < count; ++k) h += LineAdvance(lines[k - 1], lines[k], spacing);
    return h - lines[count - 1].descent;
}

// Runs the real measuring and breaking at a trial size, so that auto-size agrees with what Layout
// then does. The width needs a check only without wrapping; with it, a split word is the sign of
// too little width.
bool Fits(const FontAsset& font, const std::vector<RichChar>& chars, const TextSettings& s, const Rect& rect,
          float size) {
    Measured measured = Measure(font, chars, s, size);
    std::vector<Line> lines = BreakLines(measured, s.wordWrap, rect.width);
    for (const Line& line : lines) {
        if (line.brokeWord) return false;
        if (!s.wordWrap && line.width > rect.width + kEps) return false;
    }
    return BlockHeight(lines, lines.size(), s.lineSpacing) <= rect.height + kEps;
}

/// Shortens a line to maxWidth, optionally ending it with an ellipsis.
void CutLine(Line& line, Measured& measured, const FontAsset& font, const std::vector<RichChar>& chars,
             const TextSettings& s, float baseSize, float maxWidth, bool ellipsis) {
    auto& metrics = measured.metrics;
    Metric dots;
    if (ellipsis) {
        // The dots take the style of the line's last character, or of the character at its start
        // when the line is empty, so they match the text they follow.
        const int from = line.end > line.begin ? line.end - 1 : line.begin;
        RichChar c = from < static_cast<int>(chars.size()) ? chars[static_cast<size_t>(from)] : RichChar{};
        c.codepoint = kEllipsis;
        c.sprite = -1;
        dots = MeasureChar(font, c, s, baseSize);
        dots.source = std::max(0, std::min(from, static_cast<int>(chars.size()) - 1));
    }
    // Without an ellipsis dots.advance is 0, so the same loop serves plain cutting. With maxWidth
    // 100 and dots 10 wide, characters go until the text is at most 90 wide. If none fit, the dots
    // stand alone. Spaces then left at the end are dropped too, because Layout advances the pen
    // over them and would push the dots beyond the stored width.
    int end = line.end;
    while (end > line.begin && WidthOf(metrics, line.begin, end) + dots.advance > maxWidth + kEps) --end;
    while (end > line.begin && metrics[static_cast<size_t>(end - 1)].space) --end;
    line.end = end;
    line.width = WidthOf(metrics, line.begin, end);
    if (ellipsis) {
        metrics.push_back(dots);
        line.ellipsis = static_cast<int>(metrics.size()) - 1;
        line.width += dots.advance;
    }
}

Color QuadColor(const RichChar& c, const TextSettings& s) {
    if (!c.hasColor) return s.color;
    return Color(c.color.r, c.color.g, c.color.b, c.color.a * s.color.a);
}

// Appends at most one quad. It needs a non-empty chars, since the clamp below has no valid range
// otherwise; Layout returns early in that case.
void Emit(FontAsset& font, const std::vector<RichChar>& chars, const TextSettings& s, const Metric& m,
          float pen, float baseline, std::vector<TextQuad>& quads) {
    TextQuad q;
    q.charIndex = m.source;
    const RichChar& c =
        chars[static_cast<size_t>(std::clamp(m.source, 0, static_cast<int>(chars.size()) - 1))];
    if (m.sprite >= 0) {
        q.sprite = m.sprite;
        q.uv = Rect(0.0f, 0.0f, 1.0f, 1.0f);
        q.rect = Rect(pen, baseline - kSpriteDrop * m.size, m.advance, m.size);
        // Sprites keep their own colours and take only the text's alpha.
        q.color = Color(1.0f, 1.0f, 1.0f, s.color.a);
        quads.push_back(q);
        return;
    }
    // Glyphs are rasterised at a whole pixel size and scaled back by f. Size 36 at 1.5 pixels per
    // unit gives px 54 and f 0.667; size 300 at 1 pixel per unit is capped at px 256 and enlarged
    // by about 1.17.
    const int px = std::clamp(static_cast<int>(std::lround(m.size * s.pixelsPerUnit)), 1, kMaxRasterSize);
    const AtlasGlyph& g = font.atlas().Get(*m.face, m.glyph, px);
    // A glyph without an atlas page gives no quad, but Layout still advances the pen, so the text
    // after it stays in place.
    if (g.page < 0) return;
    const float f = m.size / static_cast<float>(px);
    const float top = baseline - static_cast<float>(g.yOffset) * f;
    const float h = static_cast<float>(g.height) * f;
    q.rect = Rect(pen + static_cast<float>(g.xOffset) * f, top - h, static_cast<float>(g.width) * f, h);
    q.uv = g.uv;
    q.page = g.page;
    q.color = QuadColor(c, s);
    q.tagColor = c.hasColor;
    if (m.slant) {
        // The shear pivots on the baseline. A glyph 30 tall whose bottom is 5 below it moves left
        // by 1, and its top edge lies 6 further right, a net shift of 5 for the 25 units above the
        // baseline.
        q.rect.x += (q.rect.y - baseline) * kItalicSlant;
        q.slant = kItalicSlant * h;
    }
    quads.push_back(q);
}

float AlignX(TextAnchor a, const Rect& rect, float width) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            // A line wider than the rectangle gives a negative offset and sticks out equally on
            // both sides: width 120 in 100 starts at -10.
            return rect.x + (rect.width - width) * 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return rect.x + rect.width - width;
        default:
            return rect.x;
    }
}

// Returns the y of the block's top edge, from which Layout works downwards. In a rectangle at y 0
// with height 100, a block 40 high starts at 70 when centred, 40 when at the bottom and 100 when
// at the top.
float BlockTop(TextAnchor a, const Rect& rect, float height) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return rect.y + (rect.height + height) * 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return rect.y + height;
        default:
            return rect.y + rect.height;
    }
}

}  // namespace

float TextLayout::FitFontSize(const FontAsset& font, const std::vector<RichChar>& chars,
                              const TextSettings& s, const Rect& rect) {
    if (!s.autoSize) return s.fontSize;
    // Swapped limits collapse to the maximum: min 50 and max 20 give lo = hi = 20. The floor of
    // 0.1 keeps the search away from zero and negative sizes.
    float lo = std::max(0.1f, std::min(s.fontSizeMin, s.fontSizeMax));
    float hi = std::max(lo, s.fontSizeMax);
    if (Fits(font, chars, s, rect, hi)) return hi;
    // Even the smallest size is too big; it is used anyway and the overflow mode deals with the
    // rest.
    if (!Fits(font, chars, s, rect, lo)) return lo;
    // lo fits, hi does not: the largest fitting size in steps of 0.1.
    while (hi - lo > 0.1f + 1e-4f) {
        // The midpoint is rounded to a tenth: 18 and 72 give round(450) / 10 = 45. If rounding
        // lands on a bound, the loop has to stop, as the bounds would no longer move.
        float mid = std::round((lo + hi) * 5.0f) / 10.0f;
        if (mid <= lo || mid >= hi) break;
        if (Fits(font, chars, s, rect, mid)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return lo;
}

float TextLayout::PreferredWidth(const FontAsset& font, const std::vector<RichChar>& chars,
                                 const TextSettings& s) {
    const float size = s.autoSize ? s.fontSizeMax : s.fontSize;
    Measured measured = Measure(font, chars, s, size);
    float w = 0.0f;
    for (const Line& line : BreakLines(measured, false, 0.0f)) w = std::max(w, line.width);
    return w;
}

float TextLayout::PreferredHeight(const FontAsset& font, const std::vector<RichChar>& chars,
                                  const TextSettings& s, float width) {
    const float size = s.autoSize ? s.fontSizeMax : s.fontSize;
    Measured measured = Measure(font, chars, s, size);
    std::vector<Line> lines = BreakLines(measured, s.wordWrap, width);
    // Empty text still has the height of one line at the base size, because BreakLines never
    // returns an empty list.
    return BlockHeight(lines, lines.size(), s.lineSpacing);
}

TextLayoutResult TextLayout::Layout(FontAsset& font, std::string_view text, const TextSettings& settings,
                                    const Rect& rect) {
    return Layout(font, RichText::Parse(text, settings.richText), settings, rect);
}

TextLayoutResult TextLayout::Layout(FontAsset& font, const std::vector<RichChar>& chars,
                                    const TextSettings& s, const Rect& rect) {
    TextLayoutResult result;
    result.fontSize = FitFontSize(font, chars, s, rect);
    if (chars.empty() || result.fontSize <= 0.0f) {
        result.atlasGeneration = font.atlas().generation();
        return result;
    }
    Measured measured = Measure(font, chars, s, result.fontSize);
    std::vector<Line> lines = BreakLines(measured, s.wordWrap, rect.width);
    // Covers the whole text, including characters on lines dropped below.
    for (const Metric& m : measured.metrics) result.missingSprite |= m.missingSprite;

    size_t keep = lines.size();
    if (s.overflow != TextOverflow::Overflow) {
        keep = 0;
        // Counts how many lines from the top fit by height; this can be zero, and then nothing is
        // drawn.
        while (keep < lines.size() && BlockHeight(lines, keep + 1, s.lineSpacing) <= rect.height + kEps)
            ++keep;
        const bool cutBelow = keep < lines.size();
        result.truncated = cutBelow;
        const bool dots = s.overflow == TextOverflow::Ellipsis;
        for (size_t k = 0; k < keep; ++k) {
            const bool tooWide = !s.wordWrap && lines[k].width > rect.width + kEps;
            // The last kept line gets dots when lines below it were dropped, even if it fits the
            // width itself; CutLine makes room for them.
            const bool last = cutBelow && k + 1 == keep;
            if (tooWide || (last && dots)) {
                CutLine(lines[k], measured, font, chars, s, result.fontSize, rect.width, dots);
                result.truncated = true;
            }
        }
    }

    const float blockHeight = BlockHeight(lines, keep, s.lineSpacing);
    const float top = BlockTop(s.alignment, rect, blockHeight);
    // Emission may fill the atlas, which starts over; one more pass then sees a fresh atlas.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Read before emitting. If it differs afterwards, quads made earlier in the pass may hold
        // uvs of the previous atlas contents, so both lists are cleared and built again.
        const uint64_t generation = font.atlas().generation();
        result.quads.clear();
        result.lines.clear();
        float baseline = top;
        float widest = 0.0f;
        for (size_t k = 0; k < keep; ++k) {
            const Line& line = lines[k];
            baseline = k == 0 ? top - line.ascent : baseline - LineAdvance(lines[k - 1], line, s.lineSpacing);
            TextLine out;
            out.firstQuad = static_cast<int>(result.quads.size());
            out.width = line.width;
            out.baseline = baseline;
            out.x = AlignX(s.alignment, rect, line.width);
            float pen = out.x;
            for (int i = line.begin; i < line.end; ++i) {
                const Metric& m = measured.metrics[static_cast<size_t>(i)];
                // Must add kerning and advance just as WidthOf does, otherwise the drawn text
                // drifts from the width used for alignment.
                if (i > line.begin) pen += m.kern;
                if (m.drawable) Emit(font, chars, s, m, pen, baseline, result.quads);
                pen += m.advance;
            }
            if (line.ellipsis >= 0) {
                const Metric& m = measured.metrics[static_cast<size_t>(line.ellipsis)];
                Emit(font, chars, s, m, pen, baseline, result.quads);
            }
            out.quadCount = static_cast<int>(result.quads.size()) - out.firstQuad;
            widest = std::max(widest, line.width);
            result.lines.push_back(out);
        }
        result.textSize = Vector2(widest, blockHeight);
        result.atlasGeneration = font.atlas().generation();
        if (result.atlasGeneration == generation) break;
    }
    return result;
}

}  // namespace Engine::UI
