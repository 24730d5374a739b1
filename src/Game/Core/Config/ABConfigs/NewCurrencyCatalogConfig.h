/*
 * Two independent switches, both off by default; Fields passes them separately, and nothing in the
 * record makes useNewCatalog depend on enabled.
 */
#pragma once
// A/B record: the newer currency icons.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct NewCurrencyCatalogConfig {
    static constexpr std::string_view ClassName = "NewCurrencyCatalogConfig";

    bool enabled = false;
    bool useNewCatalog = false;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("useNewCatalog", self.useNewCatalog);
    }
};

}  // namespace Game::Core::Config::ABConfigs
