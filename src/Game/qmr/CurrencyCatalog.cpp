/*
 * Loads currency icon entries from JSON and answers lookups by type. FromResource fills the
 * entries and then calls RebuildIndex, which copies them into a hash map keyed by the type's
 * number. GetSprite, GetTmpIconIndex and Contains go through TryGet, which reads that map and not
 * the entries, so a change to the entries shows only after another RebuildIndex.
 */
#include "Game/qmr/CurrencyCatalog.h"

#include <algorithm>

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "engine/UI/SpriteLibrary.h"

namespace Game::qmr {

// The names pair with AllTypes by position, not by enum value: SkipIts1 has the value 30 but sits
// at position 6 in both lists. Reordering or extending one list means doing the same to the other.
// A value outside AllTypes comes back as its number in text, 99 as "99".
std::string CurrencyCatalog::TypeName(CurrencyType type) {
    static constexpr const char* names[] = {
        "CoinsOutline",        "Coins1",        "Coins2",        "Coins3",        "Coins4",
        "SkipItsOutline",      "SkipIts1",      "SkipIts2",      "SkipIts3",      "SkipIts4",
        "GemsOutline",         "Gems1",         "Gems2",         "Gems3",         "Gems4",
        "PlaneTicketsOutline", "PlaneTickets1", "PlaneTickets2", "PlaneTickets3", "PlaneTickets4"};
    for (size_t i = 0; i < AllTypes.size(); ++i)
        if (AllTypes[i] == type) return names[i];
    return std::to_string(static_cast<int32_t>(type));
}

void CurrencyCatalog::RebuildIndex(bool validate) {
    _index.clear();
    _index.reserve(entries.size());
    std::vector<CurrencyType> duplicated;
    for (const CurrencyData& entry : entries) {
        auto key = static_cast<int32_t>(entry.type);
        // A type is noted once however often it repeats, so three entries of one type give a
        // single warning.
        if (_index.count(key) != 0 &&
            std::find(duplicated.begin(), duplicated.end(), entry.type) == duplicated.end())
            duplicated.push_back(entry.type);
        _index[key] = entry;
    }
    _indexBuilt = true;
    // The index is already complete here; validation only writes log lines and changes no lookup.
    if (!validate) return;
    for (CurrencyType type : duplicated)
        Engine::Debug::LogWarning("[CurrencyCatalog] Tipo duplicado: " + TypeName(type) + " en " + name);
    for (CurrencyType type : AllTypes)
        if (_index.count(static_cast<int32_t>(type)) == 0)
            Engine::Debug::LogWarning("[CurrencyCatalog] Falta entrada para: " + TypeName(type) + " en " +
                                      name);
}

bool CurrencyCatalog::TryGet(CurrencyType type, CurrencyData& data) const {
    auto it = _index.find(static_cast<int32_t>(type));
    if (!_indexBuilt || it == _index.end()) {
        // The output is reset on a miss so that the caller never keeps data from an earlier
        // lookup.
        data = CurrencyData{};
        return false;
    }
    data = it->second;
    return true;
}

std::shared_ptr<Engine::UI::Sprite> CurrencyCatalog::GetSprite(CurrencyType type) const {
    CurrencyData data;
    return TryGet(type, data) ? data.sprite : nullptr;
}

int CurrencyCatalog::GetTmpIconIndex(CurrencyType type, int fallback) const {
    CurrencyData data;
    // The fallback covers only types that are not in the index. An entry loaded without
    // tmpSpriteNumber returns its own default of -1.
    return TryGet(type, data) ? data.tmpSpriteNumber : fallback;
}

bool CurrencyCatalog::Contains(CurrencyType type) const {
    CurrencyData data;
    return TryGet(type, data);
}

std::shared_ptr<CurrencyCatalog> CurrencyCatalog::FromResource(const std::string& path) {
    auto catalog = std::make_shared<CurrencyCatalog>();
    catalog->name = path;
    auto json = Engine::Resources::Load(path);
    if (json && json->contains("entries") && (*json)["entries"].is_array()) {
        for (const auto& item : (*json)["entries"]) {
            CurrencyData entry;
            bool known = false;
            if (item.contains("type") && item["type"].is_string()) {
                // Names are matched against TypeName, so the spelling accepted in the JSON is the
                // one used in the log lines.
                for (CurrencyType type : AllTypes)
                    if (TypeName(type) == item["type"].get<std::string>()) {
                        entry.type = type;
                        known = true;
                    }
            } else if (item.contains("type") && item["type"].is_number_integer()) {
                entry.type = static_cast<CurrencyType>(item["type"].get<int32_t>());
                known = true;
            }
            if (!known) {
                Engine::Debug::LogWarning("[CurrencyCatalog] an entry of " + path +
                                          " names no currency type; skipped");
                continue;
            }
            if (item.contains("tmpSpriteNumber") && item["tmpSpriteNumber"].is_number_integer())
                entry.tmpSpriteNumber = item["tmpSpriteNumber"].get<int32_t>();
            if (item.contains("sprite") && item["sprite"].is_string())
                entry.sprite = Engine::UI::SpriteLibrary::Get(item["sprite"].get<std::string>());
            catalog->entries.push_back(std::move(entry));
        }
    }
    // Runs even when the resource held no entries, so the caller gets an empty, working catalogue
    // rather than null.
    catalog->RebuildIndex(false);
    return catalog;
}

}  // namespace Game::qmr
