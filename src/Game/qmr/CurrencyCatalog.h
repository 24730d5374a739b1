#pragma once
// CurrencyCatalog: each kind of currency icon with its picture and its index among the inline
// pictures of rich text, so icons on buttons, labels and particles can be swapped as a whole. The
// index by type is rebuilt from the entries when the catalogue is loaded; the last entry of a
// type wins. Validation (for whoever edits the entries) warns of duplicated and missing types.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/UI/Sprite.h"

namespace Game::qmr {

class CurrencyCatalog {
public:
    enum class CurrencyType : int32_t {
        CoinsOutline = 0,
        Coins1 = 10,
        Coins2 = 11,
        Coins3 = 12,
        Coins4 = 13,
        SkipItsOutline = 20,
        SkipIts1 = 30,
        SkipIts2 = 31,
        SkipIts3 = 32,
        SkipIts4 = 33,
        GemsOutline = 40,
        Gems1 = 50,
        Gems2 = 51,
        Gems3 = 52,
        Gems4 = 53,
        PlaneTicketsOutline = 60,
        PlaneTickets1 = 70,
        PlaneTickets2 = 71,
        PlaneTickets3 = 72,
        PlaneTickets4 = 73,
    };
    static constexpr std::array<CurrencyType, 20> AllTypes = {
        CurrencyType::CoinsOutline,  CurrencyType::Coins1,
        CurrencyType::Coins2,        CurrencyType::Coins3,
        CurrencyType::Coins4,        CurrencyType::SkipItsOutline,
        CurrencyType::SkipIts1,      CurrencyType::SkipIts2,
        CurrencyType::SkipIts3,      CurrencyType::SkipIts4,
        CurrencyType::GemsOutline,   CurrencyType::Gems1,
        CurrencyType::Gems2,         CurrencyType::Gems3,
        CurrencyType::Gems4,         CurrencyType::PlaneTicketsOutline,
        CurrencyType::PlaneTickets1, CurrencyType::PlaneTickets2,
        CurrencyType::PlaneTickets3, CurrencyType::PlaneTickets4};
    static std::string TypeName(CurrencyType type);

    struct CurrencyData {
        CurrencyType type = CurrencyType::CoinsOutline;
        /// Index of the icon in the rich-text inline picture sheet.
        int32_t tmpSpriteNumber = -1;
        std::shared_ptr<Engine::UI::Sprite> sprite;
    };

    /// The asset's name in log lines.
    std::string name = "CurrencyCatalog";
    std::vector<CurrencyData> entries;

    /// Clears and refills the index; with validate, logs duplicated and missing types.
    void RebuildIndex(bool validate);
    /// True with the entry; false with an empty entry when the type is not catalogued.
    bool TryGet(CurrencyType type, CurrencyData& data) const;
    /// The entry's picture or null.
    std::shared_ptr<Engine::UI::Sprite> GetSprite(CurrencyType type) const;
    /// The entry's inline index or fallback.
    int GetTmpIconIndex(CurrencyType type, int fallback) const;
    bool Contains(CurrencyType type) const;

    /// The catalogue from a JSON text of entries {type (name or number), tmpSpriteNumber, sprite
    /// (sprite name)}; entries that cannot be read are logged and skipped.
    static std::shared_ptr<CurrencyCatalog> FromResource(const std::string& path);

private:
    std::unordered_map<int32_t, CurrencyData> _index;
    bool _indexBuilt = false;
};

}  // namespace Game::qmr
