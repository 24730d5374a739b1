#pragma once
// Catalogue components: each applies one currency icon of the catalogue when it starts.
//   CurrencyCatalogIconChanger       an image shows the catalogued picture (with the new
//                                    catalogue switched on by its A/B record; else it keeps its own)
//   ParticleImageCatalogIconChanger  a particle renderer draws its particles with the picture
//   CurrencyCatalogTMPChanger        every "<sprite=N>" tag of a label names the catalogued index
//                                    (new catalogue on), again whenever the label's text changes

#include <memory>
#include <string>
#include <string_view>

#include "Game/qmr/CurrencyCatalog.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"

namespace Engine {
class ParticleSystemRenderer;
namespace UI {
class Image;
class SpriteAsset;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Game::qmr {

class CurrencyCatalogIconChanger : public Engine::Clonable<CurrencyCatalogIconChanger, Engine::Behaviour> {
public:
    CurrencyCatalog::CurrencyType type = CurrencyCatalog::CurrencyType::CoinsOutline;
    std::shared_ptr<CurrencyCatalog> currencyCatalog;
    Engine::Ref<Engine::UI::Image> image;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
};

class ParticleImageCatalogIconChanger
    : public Engine::Clonable<ParticleImageCatalogIconChanger, Engine::Behaviour> {
public:
    CurrencyCatalog::CurrencyType type = CurrencyCatalog::CurrencyType::CoinsOutline;
    std::shared_ptr<CurrencyCatalog> currencyCatalog;
    Engine::Ref<Engine::ParticleSystemRenderer> image;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
};

class CurrencyCatalogTMPChanger : public Engine::Clonable<CurrencyCatalogTMPChanger, Engine::Behaviour> {
public:
    CurrencyCatalogTMPChanger() = default;
    /// A clone takes the settings, not the subscription.
    CurrencyCatalogTMPChanger(const CurrencyCatalogTMPChanger& other)
        : Clonable(other),
          type(other.type),
          currencyCatalog(other.currencyCatalog),
          text(other.text),
          currencySpriteAsset(other.currencySpriteAsset) {}

    CurrencyCatalog::CurrencyType type = CurrencyCatalog::CurrencyType::CoinsOutline;
    std::shared_ptr<CurrencyCatalog> currencyCatalog;
    Engine::Ref<Engine::UI::Text> text;
    /// The inline picture sheet the label should use (may be null).
    std::shared_ptr<Engine::UI::SpriteAsset> currencySpriteAsset;

    /// Rewrites the label's inline picture tags with the catalogued index.
    void UpdateSpriteIndex();
    /// text with every "<sprite=N>" tag (any letter case) naming index instead.
    static std::string ReplaceSpriteTags(std::string_view text, int index);
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription _textChanged;
    bool _updating = false;
};

}  // namespace Game::qmr
