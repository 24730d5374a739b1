#include "Game/qmr/CurrencyCatalogIconChanger.h"

#include <regex>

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
}  // namespace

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

void CurrencyCatalogTMPChanger::Start() {
    if (Engine::UI::Text* label = text.get(); label != nullptr && currencySpriteAsset)
        label->SetSpriteAsset(currencySpriteAsset);
    UpdateSpriteIndex();
}

void CurrencyCatalogTMPChanger::OnEnable() {
    _textChanged = Engine::UI::Text::textChanged.Subscribe([this](Engine::UI::Text* changed) {
        if (changed == text.get()) UpdateSpriteIndex();
    });
}

void CurrencyCatalogTMPChanger::OnDisable() {
    _textChanged.Reset();
}

void CurrencyCatalogTMPChanger::UpdateSpriteIndex() {
    if (!NewCatalogOn() || _updating || !currencyCatalog) return;
    Engine::UI::Text* label = text.get();
    if (label == nullptr) return;
    static const std::regex tag("<sprite=\\d+>", std::regex::icase);
    const std::string replacement =
        "<sprite=" + std::to_string(currencyCatalog->GetTmpIconIndex(type, -1)) + ">";
    std::string rewritten = std::regex_replace(label->text(), tag, replacement);
    // Setting the text back raises the change notification again; once the text no longer
    // changes that notification sets nothing.
    _updating = true;
    label->SetText(std::move(rewritten));
    _updating = false;
}

}  // namespace Game::qmr
