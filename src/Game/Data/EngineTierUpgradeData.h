#pragma once
// One engine tier of a level: the plane template of the tier and the localisation key of its
// unlock text ("Engine.Upgrade." followed by onUnlockedKey).

#include <string>

namespace Game::Data {

struct EngineTierUpgradeData {
    std::string onUnlockedKey;
    /// Name of the tier's plane template.
    std::string planeTemplate;

    static void Fields(auto& self, auto& v) {
        v("onUnlockedKey", self.onUnlockedKey);
        v("planeTemplate", self.planeTemplate);
    }
    bool operator==(const EngineTierUpgradeData&) const = default;
};

}  // namespace Game::Data
