#pragma once
// A font family as text uses it: a regular face plus optional bold, italic and bold-italic faces,
// and the glyph atlas its text is drawn from. A missing bold face falls back to the regular one;
// a missing italic face is slanted by the layout instead.
//
// The default asset is DejaVu Sans from the system font folder, loaded once on first use; when
// it cannot be read the error is logged and Default() is null (texts then draw nothing).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/UI/FontFace.h"
#include "engine/UI/GlyphAtlas.h"

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

class FontAsset {
public:
    FontAsset(std::shared_ptr<FontFace> regular, std::shared_ptr<FontFace> bold = nullptr,
              std::shared_ptr<FontFace> italic = nullptr, std::shared_ptr<FontFace> boldItalic = nullptr);
    ~FontAsset();
    FontAsset(const FontAsset&) = delete;
    FontAsset& operator=(const FontAsset&) = delete;

    /// DejaVu Sans (regular, bold, oblique, bold oblique); null when the regular face is missing.
    static std::shared_ptr<FontAsset> Default();
    /// Loads a family from files (empty paths are skipped); null without a usable regular face.
    static std::shared_ptr<FontAsset> Load(const std::string& regular, const std::string& bold = {},
                                           const std::string& italic = {},
                                           const std::string& boldItalic = {});
    /// Folder of the default family.
    static constexpr const char* DefaultFontFolder = "/usr/share/fonts/truetype/dejavu/";

    /// The face for a style; syntheticItalic tells the layout to slant it.
    const FontFace& Face(bool bold, bool italic, bool& syntheticItalic) const;
    const FontFace& regular() const { return *_regular; }
    GlyphAtlas& atlas() { return _atlas; }
    const GlyphAtlas& atlas() const { return _atlas; }
    /// The texture of an atlas page (white with the coverage as alpha); null for a page that does
    /// not exist. The object stays the same for the asset's life (meshes keep pointers to it);
    /// SyncPageTextures brings its pixels up to date.
    const Texture2D* PageTexture(int page);
    /// Copies pages that gained glyphs into their textures (the canvas calls it before drawing).
    void SyncPageTextures();

private:
    std::shared_ptr<FontFace> _regular;
    std::shared_ptr<FontFace> _bold;
    std::shared_ptr<FontFace> _italic;
    std::shared_ptr<FontFace> _boldItalic;
    GlyphAtlas _atlas;
    struct PageTextureSlot {
        std::shared_ptr<Texture2D> texture;
        uint64_t version = 0;
        uint64_t generation = 0;
    };
    std::vector<PageTextureSlot> _pageTextures;
};

}  // namespace Engine::UI
