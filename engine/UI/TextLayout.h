#pragma once
// Text layout as a pure function: styled characters, settings and a rectangle in, positioned
// glyph and sprite quads out. No object model, no drawing: the Text component calls it and
// turns the quads into vertices; tests call it directly.
//
// Units are the rectangle's (canvas units); font sizes are ems in those units. Lines break at
// spaces when a word would cross the right edge (a word longer than a line breaks between
// characters); '\n' always breaks. Line height is the font's ascent - descent + line gap at the
// largest size on the line, times lineSpacing. Auto-size picks the largest size between min and
// max (in steps of 0.1) at which the text fits the rectangle without breaking a word.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/RichText.h"

namespace Engine::UI {

class FontAsset;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class TextOverflow {
    /// Lines that do not fit are drawn outside the rectangle.
    Overflow,
    /// Lines that do not fit vertically are dropped; without wrapping, lines are cut at the edge.
    Truncate,
    /// Like Truncate, with "…" where the text was cut.
    Ellipsis,
};

struct TextSettings {
    float fontSize = 36.0f;
    bool autoSize = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    /// Multiplier of the natural distance between baselines.
    float lineSpacing = 1.0f;
    bool richText = true;
    /// Base style (tags add to it).
    bool bold = false;
    bool italic = false;
    Color color = Color::white();
    /// Pixel sizes of the inline sprites by index (their aspect sets the quad's width).
    std::span<const Vector2> spriteSizes;
    /// Screen pixels per unit: glyphs are rasterised at fontSize * pixelsPerUnit pixels.
    float pixelsPerUnit = 1.0f;
};

struct TextQuad {
    /// Local rectangle, in the layout rectangle's space.
    Rect rect;
    /// Atlas uv rectangle (y from the page's top); (0, 0, 1, 1) for sprites.
    Rect uv;
    /// Atlas page, or -1 for an inline sprite.
    int page = -1;
    /// Inline sprite index, or -1 for a glyph.
    int sprite = -1;
    Color color;
    /// The colour came from a <color> tag (its rgb wins over the text's colour).
    bool tagColor = false;
    /// Horizontal shift of the top edge against the bottom edge (slanted italics).
    float slant = 0.0f;
    /// Index of the character in the parsed text (the ellipsis repeats the last kept one's).
    int charIndex = 0;
};

struct TextLine {
    int firstQuad = 0;
    int quadCount = 0;
    /// Advance width without trailing spaces.
    float width = 0.0f;
    float baseline = 0.0f;
    /// Left end of the line after alignment.
    float x = 0.0f;
};

struct TextLayoutResult {
    std::vector<TextQuad> quads;
    std::vector<TextLine> lines;
    /// The base size used (the auto-size result when auto-size is on).
    float fontSize = 0.0f;
    /// Width of the widest drawn line and height of the drawn block.
    Vector2 textSize;
    /// Some text was cut (lines dropped or shortened).
    bool truncated = false;
    /// An inline sprite index had no sprite (it draws nothing).
    bool missingSprite = false;
    /// The atlas generation the uvs belong to.
    uint64_t atlasGeneration = 0;
};

class TextLayout {
public:
    static TextLayoutResult Layout(FontAsset& font, std::string_view text, const TextSettings& settings,
                                   const Rect& rect);
    static TextLayoutResult Layout(FontAsset& font, const std::vector<RichChar>& chars,
                                   const TextSettings& settings, const Rect& rect);
    /// Width of the widest line with no wrapping (at fontSizeMax when auto-size is on).
    static float PreferredWidth(const FontAsset& font, const std::vector<RichChar>& chars,
                                const TextSettings& settings);
    /// Height of all lines wrapped at width (at fontSizeMax when auto-size is on).
    static float PreferredHeight(const FontAsset& font, const std::vector<RichChar>& chars,
                                 const TextSettings& settings, float width);
    /// The size auto-size picks for the rectangle.
    static float FitFontSize(const FontAsset& font, const std::vector<RichChar>& chars,
                             const TextSettings& settings, const Rect& rect);
};

}  // namespace Engine::UI
