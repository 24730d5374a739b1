/*
 * Turns a string and its settings into textured quads, working lazily. Setters only mark things
 * stale through Changed; the characters are parsed, the layout made and the preferred sizes
 * measured when something asks for them. OnPopulateMesh reads layout() and emits one quad per
 * glyph or inline sprite, applying the label's colour at that point. Parsing has its own flag, so
 * a change of size or style reuses the parsed characters.
 */
#include "engine/UI/Text.h"

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/LayoutRebuilder.h"

namespace Engine::UI {

Text::Text() : _font(FontAsset::Default()) {}

Text::Text(const Text& other)
    : Clonable<Text, Graphic>(other),
      _text(other._text),
      _font(other._font),
      _spriteAsset(other._spriteAsset),
      _settings(other._settings) {}

// Preferred sizes of -1 mean not measured yet. Alignment and overflow pass false, which redraws
// the label without asking the surrounding layout to run again.
void Text::Changed(bool layoutToo) {
    _layoutDirty = true;
    _preferredWidth = -1.0f;
    _preferredHeight = -1.0f;
    SetVerticesDirty();
    if (layoutToo) SetLayoutDirty();
}

void Text::SetText(std::string value) {
    if (value == _text) return;
    _text = std::move(value);
    // Only the string and the rich-text switch affect parsing, so only their setters raise this
    // flag.
    _charsDirty = true;
    Changed();
    // Raised after the state is updated, so listeners see the new text. A listener that sets the
    // same text again returns early and raises nothing.
    textChanged.Invoke(this);
}

void Text::SetFont(std::shared_ptr<FontAsset> font) {
    _font = std::move(font);
    Changed();
}

void Text::SetFontSize(float size) {
    if (size == _settings.fontSize) return;
    _settings.fontSize = size;
    Changed();
}

void Text::SetEnableAutoSizing(bool value) {
    _settings.autoSize = value;
    Changed();
}

void Text::SetFontSizeRange(float min, float max) {
    _settings.fontSizeMin = min;
    _settings.fontSizeMax = max;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    _settings.alignment = alignment;
    Changed(false);
}

void Text::SetEnableWordWrapping(bool value) {
    _settings.wordWrap = value;
    Changed();
}

void Text::SetOverflowMode(TextOverflow mode) {
    _settings.overflow = mode;
    Changed(false);
}

void Text::SetLineSpacing(float spacing) {
    _settings.lineSpacing = spacing;
    Changed();
}

void Text::SetRichText(bool value) {
    if (value == _settings.richText) return;
    _settings.richText = value;
    _charsDirty = true;
    Changed();
}

void Text::SetBold(bool value) {
    _settings.bold = value;
    Changed();
}

void Text::SetItalic(bool value) {
    _settings.italic = value;
    Changed();
}

void Text::SetSpriteAsset(std::shared_ptr<SpriteAsset> asset) {
    _spriteAsset = std::move(asset);
    // A new sheet may lack other sprites, so the warning is allowed once more.
    _loggedMissingSprite = false;
    Changed();
}

const std::vector<RichChar>& Text::chars() const {
    if (_charsDirty) {
        _chars = RichText::Parse(_text, _settings.richText);
        _charsDirty = false;
    }
    return _chars;
}

// The result is non-owning: it lives as long as this label's reference or the default slot keeps
// the sheet, so it is fetched for each use and not stored.
const SpriteAsset* Text::Sprites() const {
    if (_spriteAsset) return _spriteAsset.get();
    return SpriteAsset::defaultAsset().get();
}

float Text::PixelsPerUnit() const {
    // The canvas scale only: animated scales stretch the quads instead of filling the atlas
    // with every size along the way.
    const Canvas* c = canvas();
    return c != nullptr ? c->scaleFactor() : 1.0f;
}

void Text::PrepareSettings(TextSettings& s) const {
    s = _settings;
    // Layout runs in white and the label's colour is applied in OnPopulateMesh, so changing that
    // colour needs no new layout.
    s.color = Color::white();
    _spriteSizes.clear();
    if (const SpriteAsset* sprites = Sprites()) {
        for (const auto& sprite : sprites->sprites) {
            // Absent sprites still get a zero size, because dropping them would shift the index of
            // each one after them.
            _spriteSizes.push_back(sprite && !sprite->isMissing() ? sprite->rect().size()
                                                                  : Vector2(0.0f, 0.0f));
        }
    }
    s.spriteSizes = _spriteSizes;
    s.pixelsPerUnit = PixelsPerUnit();
}

const TextLayoutResult& Text::layout() {
    const Rect r = rectTransform()->rect();
    const float ppu = PixelsPerUnit();
    // Besides the flag, three outside changes make the layout stale: another rectangle, another
    // canvas scale, or a new atlas generation, after which stored glyph coordinates can't be
    // relied on.
    const bool stale = _layoutDirty || r != _layoutRect || ppu != _layoutPpu ||
                       (_font && _layout.atlasGeneration != _font->atlas().generation());
    if (!stale) return _layout;
    // The inputs are recorded before the font check, so a label without a font also settles and
    // isn't redone on each call.
    _layoutDirty = false;
    _layoutRect = r;
    _layoutPpu = ppu;
    if (!_font) {
        _layout = TextLayoutResult{};
        return _layout;
    }
    TextSettings s;
    PrepareSettings(s);
    _layout = TextLayout::Layout(*_font, chars(), s, r);
    // The layout can be redone often, so the flag keeps the same warning from repeating.
    if (_layout.missingSprite && !_loggedMissingSprite) {
        _loggedMissingSprite = true;
        Debug::LogWarning(
            "[UI] Text on " + gameObject()->name() + " names an inline sprite its sprite asset lacks", this);
    }
    return _layout;
}

void Text::ForceMeshUpdate() {
    _layoutDirty = true;
    SetVerticesDirty();
    (void)mesh();
}

// Tests for staleness without doing the layout. The rectangle isn't compared here because
// OnRectTransformDimensionsChange already marks the vertices dirty.
bool Text::NeedsRebuild() const {
    if (_layoutDirty) return true;
    if (_font && _layout.atlasGeneration != _font->atlas().generation()) return true;
    return PixelsPerUnit() != _layoutPpu;
}

void Text::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

void Text::OnPopulateMesh(UIMesh& m) {
    const TextLayoutResult& result = layout();
    if (!_font) return;
    const Color base = color();
    const SpriteAsset* sprites = Sprites();
    for (const TextQuad& q : result.quads) {
        const Rect& r = q.rect;
        // Corners run lower left, upper left, upper right, lower right. The slant moves only the
        // upper two: x = 10, width 8 and slant 2 give a bottom edge of 10 to 18 and a top edge of
        // 12 to 20.
        const std::array<Vector2, 4> corners = {Vector2(r.x, r.y), Vector2(r.x + q.slant, r.y + r.height),
                                                Vector2(r.x + r.width + q.slant, r.y + r.height),
                                                Vector2(r.x + r.width, r.y)};
        if (q.sprite >= 0) {
            // The sheet's list is public and may have shrunk since the layout was made, so the
            // index is checked again.
            if (sprites == nullptr || static_cast<size_t>(q.sprite) >= sprites->sprites.size()) continue;
            const auto& sprite = sprites->sprites[static_cast<size_t>(q.sprite)];
            if (!sprite || sprite->isMissing()) continue;
            const Rect uv = sprite->uv();
            // Sprites take white with the label's alpha, so they fade with the text but don't pick
            // up its colour. Their v runs upward, so the lower corners use uv.y, the opposite of
            // the glyphs below.
            m.AddQuad(corners,
                      {Vector2(uv.x, uv.y), Vector2(uv.x, uv.y + uv.height),
                       Vector2(uv.x + uv.width, uv.y + uv.height), Vector2(uv.x + uv.width, uv.y)},
                      Color(1.0f, 1.0f, 1.0f, base.a), sprite->texture().get());
            continue;
        }
        // Atlas rows run top first from v = 0: the glyph's top edge is at uv.y.
        const Rect& uv = q.uv;
        // A colour tag replaces the label's colour but its alpha is multiplied: 0.5 in the tag and
        // 0.5 on the label draw at 0.25.
        const Color c = q.tagColor ? Color(q.color.r, q.color.g, q.color.b, q.color.a * base.a) : base;
        m.AddQuad(corners,
                  {Vector2(uv.x, uv.y + uv.height), Vector2(uv.x, uv.y), Vector2(uv.x + uv.width, uv.y),
                   Vector2(uv.x + uv.width, uv.y + uv.height)},
                  c, _font->PageTexture(q.page));
    }
}

void Text::SyncFontTextures() {
    if (_font) _font->SyncPageTextures();
}

float Text::preferredWidth() const {
    if (!_font) return 0.0f;
    // This measurement doesn't depend on the rectangle, so it stays valid until Changed resets it.
    if (_preferredWidth < 0.0f) {
        TextSettings s;
        PrepareSettings(s);
        _preferredWidth = TextLayout::PreferredWidth(*_font, chars(), s);
    }
    return _preferredWidth;
}

float Text::preferredHeight() const {
    if (!_font) return 0.0f;
    const float width = rectTransform()->rect().width;
    // Wrapping makes the height depend on the width, so the cached value holds only for the width
    // it was measured at: going from 200 to 150 measures again.
    if (_preferredHeight < 0.0f || width != _preferredHeightFor) {
        TextSettings s;
        PrepareSettings(s);
        _preferredHeight = TextLayout::PreferredHeight(*_font, chars(), s, width);
        _preferredHeightFor = width;
    }
    return _preferredHeight;
}

}  // namespace Engine::UI
