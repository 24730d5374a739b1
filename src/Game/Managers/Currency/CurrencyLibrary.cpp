/*
 * Reads currency pictures from a JSON resource into a database, then copies them into a static map
 * for lookup by name. Initialize has to run before GetSprite can find a picture. Reset clears the
 * map and the flag together, which lets Initialize fill the map again.
 */
#include "Game/Managers/Currency/CurrencyLibrary.h"

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "engine/UI/SpriteLibrary.h"

namespace Game::Managers::Currency {

std::shared_ptr<CurrencyDatabase> CurrencyDatabase::FromResource(const std::string& path) {
    auto database = std::make_shared<CurrencyDatabase>();
    auto json = Engine::Resources::Load(path);
    // A missing resource or one without a "currencies" array gives an empty database, not null.
    if (!json || !json->contains("currencies") || !(*json)["currencies"].is_array()) return database;
    for (const auto& item : (*json)["currencies"]) {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string()) {
            Engine::Debug::LogWarning("[CurrencyDatabase] an entry of " + path + " has no name; skipped");
            continue;
        }
        CurrencyInfo info{item["name"].get<std::string>(), nullptr};
        // An entry without a sprite name is kept with a null picture, so GetSprite later returns
        // null for it without the warning.
        if (item.contains("sprite") && item["sprite"].is_string())
            info.sprite = Engine::UI::SpriteLibrary::Get(item["sprite"].get<std::string>());
        database->currencies.push_back(std::move(info));
    }
    return database;
}

void CurrencyLibrary::Initialize(const CurrencyDatabase* database) {
    if (_isInitialized) return;
    _currencySprites.clear();
    if (database != nullptr)
        for (const CurrencyInfo& info : database->currencies)
            _currencySprites.emplace(info.name, info.sprite);
    // Set even for a null database, so a later call with a real one is ignored until Reset.
    _isInitialized = true;
}

std::shared_ptr<Engine::UI::Sprite> CurrencyLibrary::GetSprite(std::string_view currencyName) {
    auto it = _currencySprites.find(currencyName);
    if (it != _currencySprites.end()) return it->second;
    Engine::Debug::LogWarning("Currency sprite for '" + std::string(currencyName) + "' not found.");
    return nullptr;
}

void CurrencyLibrary::Reset() {
    _currencySprites.clear();
    _isInitialized = false;
}

}  // namespace Game::Managers::Currency
