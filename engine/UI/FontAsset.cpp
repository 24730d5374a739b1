/*
 * Ties a family's faces to one glyph atlas and to a texture for each atlas page in use.
 * PageTexture hands out the texture object, blank at first, and SyncPageTextures later fills it
 * from the atlas. A page therefore has to be requested through PageTexture before a sync will copy
 * it. Face chooses the face for a style and reports when the slant must be imitated.
 */
#include "engine/UI/FontAsset.h"

#include <cassert>

#include "engine/Rendering/Texture2D.h"

namespace Engine::UI {

FontAsset::FontAsset(std::shared_ptr<FontFace> regular, std::shared_ptr<FontFace> bold,
                     std::shared_ptr<FontFace> italic, std::shared_ptr<FontFace> boldItalic)
    : _regular(std::move(regular)),
      _bold(std::move(bold)),
      _italic(std::move(italic)),
      _boldItalic(std::move(boldItalic)) {
    assert(_regular && "a font asset needs a regular face");
}

FontAsset::~FontAsset() = default;

const Texture2D* FontAsset::PageTexture(int page) {
    const auto& pages = _atlas.pages();
    if (page < 0 || page >= static_cast<int>(pages.size())) return nullptr;
    if (_pageTextures.size() < pages.size()) _pageTextures.resize(pages.size());
    PageTextureSlot& slot = _pageTextures[static_cast<size_t>(page)];
    const AtlasPage& p = *pages[static_cast<size_t>(page)];
    // A texture is made only when missing or of another size. After the atlas is cleared, a new
    // page of the same size reuses the old object, which keeps pointers held by meshes valid.
    if (!slot.texture || slot.texture->width() != p.width || slot.texture->height() != p.height) {
        slot.texture = std::make_shared<Texture2D>(p.width, p.height, Color::clear());
        slot.texture->name = "GlyphAtlasPage";
        slot.texture->mipmaps = false;
        slot.texture->wrapMode = TextureWrapMode::Clamp;
        slot.version = 0;
    }
    return slot.texture.get();
}

void FontAsset::SyncPageTextures() {
    const auto& pages = _atlas.pages();
    std::vector<Color32> pixels;
    for (size_t i = 0; i < _pageTextures.size() && i < pages.size(); ++i) {
        PageTextureSlot& slot = _pageTextures[i];
        const AtlasPage& p = *pages[i];
        // The version alone is not enough: clearing the atlas starts new pages with fresh
        // versions, so a rebuilt page could reach the same number with different glyphs. The
        // generation tells them apart.
        if (!slot.texture || (slot.version == p.version && slot.generation == _atlas.generation())) continue;
        // Atlas row 0 goes in as texture row 0 (v = 0); the text's uvs are built for that.
        pixels.resize(p.pixels.size());
        for (size_t k = 0; k < p.pixels.size(); ++k) pixels[k] = Color32{255, 255, 255, p.pixels[k]};
        slot.texture->SetPixels32(pixels);
        slot.texture->Apply();
        slot.version = p.version;
        slot.generation = _atlas.generation();
    }
}

std::shared_ptr<FontAsset> FontAsset::Load(const std::string& regular, const std::string& bold,
                                           const std::string& italic, const std::string& boldItalic) {
    // An empty path means the style is not supplied and gives null without the error that a
    // missing file logs.
    auto load = [](const std::string& path) { return path.empty() ? nullptr : FontFace::LoadFromFile(path); };
    std::shared_ptr<FontFace> r = load(regular);
    // Only the regular face is required, as Face falls back on it; the other three may be null.
    if (!r) return nullptr;
    return std::make_shared<FontAsset>(std::move(r), load(bold), load(italic), load(boldItalic));
}

std::shared_ptr<FontAsset> FontAsset::Default() {
    // Loaded once; a failed load is not retried (the error was logged).
    static const std::shared_ptr<FontAsset> font = [] {
        const std::string dir = DefaultFontFolder;
        return Load(dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf", dir + "DejaVuSans-Oblique.ttf",
                    dir + "DejaVuSans-BoldOblique.ttf");
    }();
    return font;
}

const FontFace& FontAsset::Face(bool bold, bool italic, bool& syntheticItalic) const {
    syntheticItalic = false;
    if (bold && italic) {
        if (_boldItalic) return *_boldItalic;
        // Weight wins over slant: without a bold italic face the bold one is slanted, even when an
        // italic face exists. Missing bold is not imitated.
        syntheticItalic = true;
        return _bold ? *_bold : *_regular;
    }
    if (bold) return _bold ? *_bold : *_regular;
    if (italic) {
        if (_italic) return *_italic;
        syntheticItalic = true;
    }
    return *_regular;
}

}  // namespace Engine::UI
