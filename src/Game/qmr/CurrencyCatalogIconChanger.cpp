/*
 * Applies catalogued icons to images, particle materials and inline text tags. The image and
 * particle components do their work once, in Start. The text component also listens for label
 * changes between OnEnable and OnDisable, and each change to its own label leads back to
 * UpdateSpriteIndex, which rewrites the tags through ReplaceSpriteTags.
 */
#include "Game/qmr/CurrencyCatalogIconChanger.h"

#include <cctype>
#include <string_view>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Core/Debug.h"
#include "engine/Rendering/ParticleSystemRenderer.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace Game::qmr {

namespace {

bool NewCatalogOn() {
    return Core::Config::ABConfigsHandler::newCurrencyCatalogConfig.enabled;
}

// Only the text is lowered, so prefix must already be in lower case. The caller must keep at
// within the text's size, because the subtraction is unsigned and would wrap.
bool StartsWithIgnoringCase(std::string_view text, size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
    return true;
}

}  // namespace

// With index 7, "a<SPRITE=12>b" becomes "a<sprite=7>b". A tag without digits, or with anything but
// ">" after them, is copied unchanged one character at a time.
std::string CurrencyCatalogTMPChanger::ReplaceSpriteTags(std::string_view text, int index) {
    // Every "<sprite=N>" (N one or more digits, letter case ignored) becomes "<sprite=index>".
    constexpr std::string_view open = "<sprite=";
    std::string replacement(open);
    replacement.append(std::to_string(index)).append(">");
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (StartsWithIgnoringCase(text, i, open)) {
            size_t digits = i + open.size();
            size_t end = digits;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
            if (end > digits && end < text.size() && text[end] == '>') {
                out += replacement;
                i = end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

void CurrencyCatalogIconChanger::OnCloned(const Engine::CloneMap& map) {
    map.Remap(image);
}
void ParticleImageCatalogIconChanger::OnCloned(const Engine::CloneMap& map) {
    map.Remap(image);
}
void CurrencyCatalogTMPChanger::OnCloned(const Engine::CloneMap& map) {
    map.Remap(text);
}

void CurrencyCatalogIconChanger::Start() {
    if (!NewCatalogOn() || !currencyCatalog) return;
    if (Engine::UI::Image* target = image.get()) target->SetSprite(currencyCatalog->GetSprite(type));
}

// Unlike the other two components, this one does not consult the new catalogue switch. Without a
// renderer or a picture it warns and leaves the material as it was.
void ParticleImageCatalogIconChanger::Start() {
    Engine::ParticleSystemRenderer* target = image.get();
    auto sprite = currencyCatalog ? currencyCatalog->GetSprite(type) : nullptr;
    if (target == nullptr || !sprite) {
        Engine::Debug::LogWarning("[CurrencyCatalog] no picture for " + CurrencyCatalog::TypeName(type) +
                                  " to give the particles of '" + name() + "'");
        return;
    }
    if (Engine::Material* material = target->material()) material->mainTexture = sprite->texture();
}

// The picture sheet is assigned whether or not the new catalogue is on; only the tag rewriting
// depends on the switch.
void CurrencyCatalogTMPChanger::Start() {
    if (Engine::UI::Text* label = text.get(); label != nullptr && currencySpriteAsset)
        label->SetSpriteAsset(currencySpriteAsset);
    UpdateSpriteIndex();
}

void CurrencyCatalogTMPChanger::OnEnable() {
    // The event is shared by all labels, so the handler has to pick out its own.
    _textChanged = Engine::UI::Text::textChanged.Subscribe([this](Engine::UI::Text* changed) {
        if (changed == text.get()) UpdateSpriteIndex();
    });
}

void CurrencyCatalogTMPChanger::OnDisable() {
    _textChanged.Reset();
}

void CurrencyCatalogTMPChanger::UpdateSpriteIndex() {
    // The _updating check ends the nested call that SetText causes below, which would otherwise
    // rewrite the label from inside its own change notification.
    if (!NewCatalogOn() || _updating || !currencyCatalog) return;
    Engine::UI::Text* label = text.get();
    if (label == nullptr) return;
    std::string rewritten = ReplaceSpriteTags(label->text(), currencyCatalog->GetTmpIconIndex(type, -1));
    // Setting the text back raises the change notification again; once the text no longer
    // changes that notification sets nothing.
    _updating = true;
    label->SetText(std::move(rewritten));
    _updating = false;
}

}  // namespace Game::qmr
