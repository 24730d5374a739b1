#pragma once
// The older currency picture library: pictures by currency name ("Coins", "BigGems",
// "BigSkipits"), filled once from the currency database at registration time. The first entry of
// a name wins; a second Initialize does nothing. Process-wide; Reset() empties it (tests).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/UI/Sprite.h"

namespace Game::Managers::Currency {

struct CurrencyInfo {
    std::string name;
    std::shared_ptr<Engine::UI::Sprite> sprite;
};

/// The currency pictures asset.
struct CurrencyDatabase {
    std::vector<CurrencyInfo> currencies;

    /// The database from a JSON text {"currencies": [{name, sprite (sprite name)}]}.
    static std::shared_ptr<CurrencyDatabase> FromResource(const std::string& path);
};

class CurrencyLibrary {
public:
    static void Initialize(const CurrencyDatabase* database);
    /// The picture, or null after the warning "Currency sprite for '<name>' not found.".
    static std::shared_ptr<Engine::UI::Sprite> GetSprite(std::string_view currencyName);
    static bool isInitialized() { return _isInitialized; }
    static void Reset();

private:
    static inline std::map<std::string, std::shared_ptr<Engine::UI::Sprite>, std::less<>> _currencySprites;
    static inline bool _isInitialized = false;
};

}  // namespace Game::Managers::Currency
