/*
 * Packs glyph bitmaps into square pages and remembers where each one went. On a miss, Get
 * rasterises the glyph, has Place find room, copies the pixels and stores the entry. Place tries
 * the existing pages in order before adding one, and PlaceIn fills a page in horizontal shelves.
 * When Place fails, the whole atlas is cleared, so positions and uvs handed out earlier go stale
 * and callers must watch generation().
 */
#include "engine/UI/GlyphAtlas.h"

#include <algorithm>

#include "engine/Core/Debug.h"
#include "engine/UI/FontFace.h"

namespace Engine::UI {

namespace {
// One empty pixel to the right of and below each glyph keeps filtered sampling from picking up its
// neighbours.
constexpr int kPadding = 1;
constexpr int kMaxPixelSize = 256;

// The size is at most 256 and fits the low 9 bits, with the glyph index above it and the face id
// from bit 40. Glyph 5 at size 32 gives 5 * 512 + 32 = 2592, plus the face part. Raising
// kMaxPixelSize beyond 511 would need a wider shift.
uint64_t Key(uint32_t face, int glyph, int size) {
    return (static_cast<uint64_t>(face) << 40) ^ (static_cast<uint64_t>(static_cast<uint32_t>(glyph)) << 9) ^
           static_cast<uint64_t>(size);
}
}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages)
    : _pageSize(std::max(64, pageSize)), _maxPages(std::max(1, maxPages)) {}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Clear() {
    _pages.clear();
    _space.clear();
    _glyphs.clear();
    ++_generation;
}

bool GlyphAtlas::PlaceIn(int pageIndex, int width, int height, int& x, int& y) {
    PageSpace& space = _space[static_cast<size_t>(pageIndex)];
    const int w = width + kPadding;
    const int h = height + kPadding;
    // The lowest shelf that is tall enough without wasting much of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : space.shelves) {
        // For h = 10 this accepts shelves 10 to 17 high (10 + 5 + 2), so small glyphs do not use
        // up tall shelves.
        if (shelf.height >= h && shelf.height <= h + h / 2 + 2 && shelf.x + w <= _pageSize) {
            if (best == nullptr || shelf.height < best->height) best = &shelf;
        }
    }
    if (best == nullptr) {
        if (space.nextY + h > _pageSize || w > _pageSize) return false;
        space.shelves.push_back({space.nextY, h, 0});
        space.nextY += h;
        // Taken after push_back, which may move the shelves in memory.
        best = &space.shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    for (int i = 0; i < static_cast<int>(_pages.size()); ++i) {
        if (PlaceIn(i, width, height, x, y)) {
            page = i;
            return true;
        }
    }
    if (static_cast<int>(_pages.size()) >= _maxPages) return false;
    auto fresh = std::make_unique<AtlasPage>();
    fresh->width = _pageSize;
    fresh->height = _pageSize;
    fresh->pixels.assign(static_cast<size_t>(_pageSize) * static_cast<size_t>(_pageSize), 0);
    _pages.push_back(std::move(fresh));
    // _space must grow along with _pages, since PlaceIn uses one index for both.
    _space.emplace_back();
    page = static_cast<int>(_pages.size()) - 1;
    return PlaceIn(page, width, height, x, y);
}

const AtlasGlyph& GlyphAtlas::Get(const FontFace& face, int glyph, int pixelSize) {
    // Clamped before the key is built, so requests for 300 and 256 share one entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const uint64_t key = Key(face.id(), glyph, pixelSize);
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;

    GlyphBitmap bitmap = face.Rasterize(glyph, static_cast<float>(pixelSize));
    AtlasGlyph entry;
    entry.xOffset = bitmap.xOffset;
    entry.yOffset = bitmap.yOffset;
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    if (bitmap.width > 0 && bitmap.height > 0) {
        int page = -1, x = 0, y = 0;
        if (!Place(bitmap.width, bitmap.height, page, x, y)) {
            // Full: start over. Callers notice through generation() and lay out again.
            Debug::LogWarning("[UI] Glyph atlas full; rebuilding it");
            Clear();
            if (!Place(bitmap.width, bitmap.height, page, x, y)) {
                // The entry is stored even so, and later requests find it instead of clearing the
                // atlas again.
                return _glyphs.emplace(key, entry).first->second;  // larger than a page: draws nothing
            }
        }
        AtlasPage& target = *_pages[static_cast<size_t>(page)];
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(bitmap.pixels.begin() + static_cast<ptrdiff_t>(row) * bitmap.width, bitmap.width,
                        target.pixels.begin() + static_cast<ptrdiff_t>(y + row) * target.width + x);
        }
        // The new version tells FontAsset::SyncPageTextures to copy this page again.
        ++target.version;
        entry.page = page;
        entry.x = x;
        entry.y = y;
        const float inv = 1.0f / static_cast<float>(_pageSize);
        // The uvs cover the bitmap without its padding: x = 64 and width 16 in a 512-pixel page
        // give 0.125 and 0.03125.
        entry.uv = Rect(static_cast<float>(x) * inv, static_cast<float>(y) * inv,
                        static_cast<float>(bitmap.width) * inv, static_cast<float>(bitmap.height) * inv);
    }
    return _glyphs.emplace(key, entry).first->second;
}

}  // namespace Engine::UI
