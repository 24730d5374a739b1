/*
 * Loads a TrueType font into memory and answers metric, kerning and bitmap queries on it through
 * stb_truetype. LoadFromFile only reads the bytes; LoadFromMemory checks them, and either returns
 * null on failure. Glyph, advance and kerning lookups fill mutable caches inside const methods, so
 * even a query changes the face, and threads sharing one must take turns.
 */
#include "engine/UI/FontFace.h"

#include <stb_truetype.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/Core/Debug.h"

namespace Engine::UI {

struct FontFace::Impl {
    // info keeps a pointer into these bytes, so they must live as long as it does and must not be
    // resized after stbtt_InitFont.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool hasKerning = false;
    // Kerning lookups walk the font's tables; layouts ask for the same pairs again and again.
    mutable std::unordered_map<uint64_t, int> kerning;
    mutable std::unordered_map<char32_t, int> glyphs;
    mutable std::unordered_map<int, int> advances;
};

namespace {
// Ids start at 1, which leaves 0 for a face that has not finished loading.
std::atomic<uint32_t> g_nextFaceId{1};
}

// make_shared needs a public constructor; the private Passkey type keeps other code from creating
// faces with it.
FontFace::FontFace(Passkey) : _impl(std::make_unique<Impl>()) {}
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("[UI] Font file not found: " + path);
        return nullptr;
    }
    // Read in one piece: a font is a few hundred kilobytes, too many to take byte by byte.
    std::vector<unsigned char> data;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure. That case, an empty file and a short read all leave data empty,
    // which LoadFromMemory rejects with a logged error.
    if (size > 0) {
        data.resize(static_cast<size_t>(size));
        if (!in.read(reinterpret_cast<char*>(data.data()), size)) data.clear();
    }
    return LoadFromMemory(std::move(data), path);
}

std::shared_ptr<FontFace> FontFace::LoadFromMemory(std::vector<unsigned char> data, std::string name) {
    auto face = std::make_shared<FontFace>(Passkey{});
    Impl& impl = *face->_impl;
    impl.data = std::move(data);
    // Empty data skips the stb call, which would read the header bytes. Index 0 picks the first
    // font of a collection.
    const int offset = impl.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl.data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&impl.info, impl.data.data(), offset) == 0) {
        Debug::LogError("[UI] Not a usable TrueType font: " + name);
        return nullptr;
    }
    face->_name = std::move(name);
    face->_id = g_nextFaceId++;
    const float emScale = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
    // The scale for one pixel per em is 1 / unitsPerEm, so its inverse recovers the units: about
    // 0.000488 gives 2048. Rounding removes the float error.
    face->_unitsPerEm = emScale > 0.0f ? static_cast<int>(std::lround(1.0f / emScale)) : 2048;
    stbtt_GetFontVMetrics(&impl.info, &face->_ascent, &face->_descent, &face->_lineGap);
    impl.hasKerning = impl.info.kern != 0 || impl.info.gpos != 0;
    return face;
}

int FontFace::GlyphIndex(char32_t codepoint) const {
    auto it = _impl->glyphs.find(codepoint);
    if (it != _impl->glyphs.end()) return it->second;
    int glyph = stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint));
    _impl->glyphs.emplace(codepoint, glyph);
    return glyph;
}

int FontFace::Advance(int glyph) const {
    auto it = _impl->advances.find(glyph);
    if (it != _impl->advances.end()) return it->second;
    int advance = 0;
    int lsb = 0;
    stbtt_GetGlyphHMetrics(&_impl->info, glyph, &advance, &lsb);
    _impl->advances.emplace(glyph, advance);
    return advance;
}

int FontFace::Kerning(int left, int right) const {
    // Glyph 0 stands for a missing character and takes no kerning.
    if (!_impl->hasKerning || left == 0 || right == 0) return 0;
    // The left glyph fills the upper 32 bits and the right one the lower, so the pairs (3, 5) and
    // (5, 3) get separate entries, as kerning depends on order.
    const uint64_t key =
        (static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32) | static_cast<uint32_t>(right);
    auto it = _impl->kerning.find(key);
    if (it != _impl->kerning.end()) return it->second;
    int k = stbtt_GetGlyphKernAdvance(&_impl->info, left, right);
    _impl->kerning.emplace(key, k);
    return k;
}

GlyphBitmap FontFace::Rasterize(int glyph, float pixelsPerEm) const {
    GlyphBitmap out;
    // Blank glyphs such as the space return a bitmap of zero size, which callers must expect.
    if (stbtt_IsGlyphEmpty(&_impl->info, glyph)) return out;
    const float scale = stbtt_ScaleForMappingEmToPixels(&_impl->info, pixelsPerEm);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen with y pointing down: corners (1, -12) and (9, 0) give an 8
    // by 12 bitmap with offsets 1 and -12.
    stbtt_GetGlyphBitmapBox(&_impl->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.xOffset = x0;
    out.yOffset = y0;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    stbtt_MakeGlyphBitmap(&_impl->info, out.pixels.data(), out.width, out.height, out.width, scale, scale,
                          glyph);
    return out;
}

}  // namespace Engine::UI
