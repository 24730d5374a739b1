#include "engine/UI/FontAsset.h"

#include <cassert>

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

std::shared_ptr<FontAsset> FontAsset::Load(const std::string& regular, const std::string& bold,
                                           const std::string& italic, const std::string& boldItalic) {
    auto load = [](const std::string& path) { return path.empty() ? nullptr : FontFace::LoadFromFile(path); };
    std::shared_ptr<FontFace> r = load(regular);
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
