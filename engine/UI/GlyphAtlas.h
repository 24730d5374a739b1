#pragma once
// Rasterised glyphs packed into texture pages. Glyphs are rasterised per pixel size (the text's
// size times the canvas scale, rounded), so text stays crisp at every scale without a special
// shader: a page is plain 8-bit coverage that the renderer samples as alpha. Pages are a fixed
// size and added as needed; past maxPages the atlas starts over (generation() changes, and
// layouts made before must be rebuilt).
//
// Page pixels are stored rows top first; a glyph's uv rectangle uses the same orientation
// (v = 0 at the first row).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Math/Rect.h"

namespace Engine::UI {

class FontFace;

struct AtlasPage {
    int width = 0;
    int height = 0;
    /// Coverage, width * height bytes, rows top first.
    std::vector<uint8_t> pixels;
    /// Changes whenever pixels change (the renderer re-uploads).
    uint64_t version = 1;
};

struct AtlasGlyph {
    /// Page index, or -1 for a blank glyph (space) that draws nothing.
    int page = -1;
    /// Pixel rectangle in the page (x, y from the top-left).
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// Bitmap offset from the pen on the baseline in pixels, y down.
    int xOffset = 0;
    int yOffset = 0;
    /// Normalised uv rectangle in the page (y from the top).
    Rect uv;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024, int maxPages = 8);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The glyph at pixelSize pixels per em, rasterised on first use. Sizes are clamped to
    /// [1, 256]. The reference stays valid until the next Clear (or a call that overflows).
    const AtlasGlyph& Get(const FontFace& face, int glyph, int pixelSize);
    /// Drops every glyph and page.
    void Clear();

    const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return _pages; }
    /// Changes on every Clear.
    uint64_t generation() const { return _generation; }
    size_t glyphCount() const { return _glyphs.size(); }
    int pageSize() const { return _pageSize; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct PageSpace {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };

    bool Place(int width, int height, int& page, int& x, int& y);
    bool PlaceIn(int pageIndex, int width, int height, int& x, int& y);

    int _pageSize;
    int _maxPages;
    uint64_t _generation = 1;
    std::vector<std::unique_ptr<AtlasPage>> _pages;
    std::vector<PageSpace> _space;
    std::unordered_map<uint64_t, AtlasGlyph> _glyphs;
};

}  // namespace Engine::UI
