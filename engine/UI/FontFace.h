#pragma once
// One TrueType font file, read through stb_truetype: metrics in font units, glyph lookup,
// advances, kerning and rasterised glyph coverage. A face is immutable once loaded and shared
// by the font assets that use it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {

/// Coverage of one rasterised glyph (8 bits per pixel, rows top first).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// Offset of the bitmap's top-left pixel from the pen position on the baseline, in pixels;
    /// y grows downwards (a glyph above the baseline has a negative yOffset).
    int xOffset = 0;
    int yOffset = 0;
    std::vector<uint8_t> pixels;
};

class FontFace {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    explicit FontFace(Passkey);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// Null (and a logged error) when the file is missing or is not a font.
    static std::shared_ptr<FontFace> LoadFromFile(const std::string& path);
    static std::shared_ptr<FontFace> LoadFromMemory(std::vector<unsigned char> data, std::string name);

    const std::string& name() const { return _name; }
    /// Process-unique, for glyph caches.
    uint32_t id() const { return _id; }
    int unitsPerEm() const { return _unitsPerEm; }
    /// Font units above the baseline (positive).
    int ascent() const { return _ascent; }
    /// Font units below the baseline (negative).
    int descent() const { return _descent; }
    int lineGap() const { return _lineGap; }

    /// 0 when the face has no glyph for the code point.
    int GlyphIndex(char32_t codepoint) const;
    /// Horizontal advance in font units.
    int Advance(int glyph) const;
    /// Kerning adjustment between two glyphs in font units (usually negative or 0).
    int Kerning(int left, int right) const;
    /// Coverage bitmap at pixelsPerEm pixels per em; empty for blank glyphs.
    GlyphBitmap Rasterize(int glyph, float pixelsPerEm) const;

private:
    struct Impl;

    std::unique_ptr<Impl> _impl;
    std::string _name;
    uint32_t _id = 0;
    int _unitsPerEm = 2048;
    int _ascent = 0;
    int _descent = 0;
    int _lineGap = 0;
};

}  // namespace Engine::UI
