#pragma once
// A/B record: pilot tests: the plane carries a pilot, the pilot ejects at the crash, the pilot shop
// and its level gate.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct PlaneTestConfig {
    static constexpr std::string_view ClassName = "PlaneTestConfig";

    bool addCharacter = false;
    bool ejection = false;
    bool showShop = false;
    bool levelShopUpgrade = false;

    static void Fields(auto& self, auto& v) {
        v("addCharacter", self.addCharacter);
        v("ejection", self.ejection);
        v("showShop", self.showShop);
        v("levelShopUpgrade", self.levelShopUpgrade);
    }
};

}  // namespace Game::Core::Config::ABConfigs
