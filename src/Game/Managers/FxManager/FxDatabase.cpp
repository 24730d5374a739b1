/*
 * Checks and orders the list of effect entries that GetFxTemplate searches. Validation reports
 * missing templates while it counts entries by kind and variant, then reports duplicates in a
 * second pass, once the counts are complete.
 */
#include "Game/Managers/FxManager/FxDatabase.h"

#include <algorithm>
#include <map>
#include <string>

namespace Game::Managers::FxManager {

void FxDatabase::ValidateDatabase() const {
    bool logged = false;
    std::vector<std::string> order;
    std::map<std::string, int> counts;
    for (const auto& item : fxList) {
        if (!item) continue;
        std::string key = FxEnumName(item->Type()) + "_" + FxVariantName(item->VariantType());
        if (item->TemplateComponent() == nullptr) {
            Engine::Debug::LogError("[FxDatabase] " + key + " has no template");
            logged = true;
        }
        // Each key enters order once, at its first entry, so duplicates are reported in list order
        // and not in the map's alphabetical order.
        if (counts[key]++ == 0) order.push_back(key);
    }
    for (const std::string& key : order)
        if (counts[key] > 1) {
            Engine::Debug::LogError("[FxDatabase] " + key + " has " + std::to_string(counts[key]) +
                                    " entries");
            logged = true;
        }
    if (!logged) Engine::Debug::Log("Database is fine!");
}

void FxDatabase::Sort() {
    // Stability matters because GetFxTemplate uses the first match: sorting does not change which
    // of two duplicates wins. A null entry sorts as 0, level with PlaneTierUpgradeCharge.
    std::stable_sort(fxList.begin(), fxList.end(), [](const auto& a, const auto& b) {
        int ka = a ? static_cast<int>(a->Type()) : 0;
        int kb = b ? static_cast<int>(b->Type()) : 0;
        return ka < kb;
    });
    Engine::Debug::Log("Sorted!");
}

}  // namespace Game::Managers::FxManager
