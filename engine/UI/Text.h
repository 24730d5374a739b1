#pragma once
// Text: a label drawn from a font asset (DejaVu Sans by default) with rich-text tags and inline
// sprites from a sprite asset (its own, else SpriteAsset::defaultAsset()). The layout is redone
// when the text, a setting, the rectangle or the canvas scale changes, and is read as a layout
// element (preferred width: one unwrapped line; preferred height: wrapped at the current width).
// Setting a different text raises the process-wide textChanged event.

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/UI/FontAsset.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/LayoutInterfaces.h"
#include "engine/UI/SpriteAsset.h"
#include "engine/UI/TextLayout.h"

namespace Engine::UI {

class Text : public Clonable<Text, Graphic>, public ILayoutElement {
public:
    Text();
    Text(const Text& other);

    /// Any label's text changed (raised by the label whose text was set).
    static inline Event<Text*> textChanged;

    /// Copies drawn under the glyphs so a label reads over the 3D world: a drop shadow offset by
    /// shadowOffset (canvas units, y up) and an outline of eight copies outlineWidth away. A
    /// colour of alpha 0 or a width of 0 draws none; each copy keeps the glyphs' own alpha.
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 shadowOffset{4.0f, -4.0f};
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;

    const std::string& text() const { return _text; }
    void SetText(std::string value);

    const std::shared_ptr<FontAsset>& font() const { return _font; }
    void SetFont(std::shared_ptr<FontAsset> font);
    float fontSize() const { return _settings.fontSize; }
    void SetFontSize(float size);
    bool enableAutoSizing() const { return _settings.autoSize; }
    void SetEnableAutoSizing(bool value);
    float fontSizeMin() const { return _settings.fontSizeMin; }
    float fontSizeMax() const { return _settings.fontSizeMax; }
    void SetFontSizeRange(float min, float max);
    TextAnchor alignment() const { return _settings.alignment; }
    void SetAlignment(TextAnchor alignment);
    bool enableWordWrapping() const { return _settings.wordWrap; }
    void SetEnableWordWrapping(bool value);
    TextOverflow overflowMode() const { return _settings.overflow; }
    void SetOverflowMode(TextOverflow mode);
    float lineSpacing() const { return _settings.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool richText() const { return _settings.richText; }
    void SetRichText(bool value);
    bool bold() const { return _settings.bold; }
    void SetBold(bool value);
    bool italic() const { return _settings.italic; }
    void SetItalic(bool value);
    const std::shared_ptr<SpriteAsset>& spriteAsset() const { return _spriteAsset; }
    void SetSpriteAsset(std::shared_ptr<SpriteAsset> asset);

    /// The layout for the current rectangle (redone first when out of date).
    const TextLayoutResult& layout();
    /// The size the text is drawn at (the auto-size result when auto-sizing).
    float renderedFontSize() { return layout().fontSize; }
    /// Redoes layout and mesh now.
    void ForceMeshUpdate();

    // ILayoutElement
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }
    ILayoutElement* asLayoutElement() override { return this; }

    /// Copies this label's glyph pages into their textures (before drawing).
    void SyncFontTextures();

protected:
    void OnPopulateMesh(UIMesh& mesh) override;
    bool NeedsRebuild() const override;
    void OnRectTransformDimensionsChange() override;

private:
    void Changed(bool layoutToo = true);
    const std::vector<RichChar>& chars() const;
    float PixelsPerUnit() const;
    const SpriteAsset* Sprites() const;
    void PrepareSettings(TextSettings& s) const;

    std::string _text;
    std::shared_ptr<FontAsset> _font;
    std::shared_ptr<SpriteAsset> _spriteAsset;
    TextSettings _settings;
    mutable std::vector<RichChar> _chars;
    mutable bool _charsDirty = true;
    mutable std::vector<Vector2> _spriteSizes;
    TextLayoutResult _layout;
    bool _layoutDirty = true;
    Rect _layoutRect;
    float _layoutPpu = 0.0f;
    bool _loggedMissingSprite = false;
    // Preferred sizes, cached until the text or a setting changes.
    mutable float _preferredWidth = -1.0f;
    mutable float _preferredHeight = -1.0f;
    mutable float _preferredHeightFor = 0.0f;
};

}  // namespace Engine::UI
