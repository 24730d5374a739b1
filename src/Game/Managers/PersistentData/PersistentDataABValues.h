#pragma once
// The A/B record values the save-game manager reads, gathered in one place so the manager does
// not depend on the record classes.

#include <optional>

namespace Game::Managers {

struct PersistentDataABValues {
    struct Gems {
        bool useGems = false;
        int gemsAmount = 5;
    };
    /// GemConfig: useGems, gemsAmount; nothing when the record is absent.
    std::optional<Gems> gemConfig;
    /// FreeRVShopConfig.shopScrollRefresh.
    bool shopScrollRefresh = false;
    /// IncomeOfferPopup.enabled and IncomeOfferPopup.offerDurationSc.
    bool incomeOfferEnabled = false;
    int incomeOfferDurationSc = 300;

    /// The values of the records ABConfigsHandler holds for this run (every record is present
    /// there: a record the remote configuration lacks has its defaults).
    static PersistentDataABValues FromABConfigsHandler();
};

}  // namespace Game::Managers
