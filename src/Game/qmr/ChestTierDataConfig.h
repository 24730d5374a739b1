#pragma once
// ChestTierDataConfig: one tier of the shop's daily free chest: per reward type a range the chest
// draws from. Tiers are content (content/Store/ChestTiers.json: {"tiers": [{"rewardDatas":
// [{"type": "Coins", "min": 1, "max": 2}, ...]}]}); a bad record is skipped with a warning.

#include <memory>
#include <string>
#include <vector>

namespace Game::qmr {

class ChestTierDataConfig {
public:
    enum class RewardType { Coins = 0, Gems = 1, SkiptIts = 2, PlaneTickets = 3 };
    struct RewardData {
        RewardType type = RewardType::Coins;
        float min = 0.0f;
        float max = 0.0f;
    };

    std::vector<RewardData> rewardDatas;

    /// The first record of the type; an all-zero record when there is none.
    RewardData First(RewardType type) const;

    static std::vector<std::shared_ptr<ChestTierDataConfig>> ListFromResource(const std::string& path);
};

}  // namespace Game::qmr
