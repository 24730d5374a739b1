#pragma once
// The pictures of an upgrade's tiers (slingshot or income), one background and one foreground
// picture per tier, in tier order. Pictures are named by their sprite names.

#include <string>
#include <vector>

namespace Game::Data {

struct TierUpgradeData {
    struct Tier {
        std::string background;
        std::string foreground;

        static void Fields(auto& self, auto& v) {
            v("background", self.background);
            v("foreground", self.foreground);
        }
        bool operator==(const Tier&) const = default;
    };

    std::vector<Tier> tiers;

    static void Fields(auto& self, auto& v) { v("tiers", self.tiers); }
};

}  // namespace Game::Data
