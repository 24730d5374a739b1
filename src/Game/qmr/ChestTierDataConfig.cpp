/*
 * Turns a JSON resource into chest tiers and looks up a reward range within one tier.
 * ListFromResource builds the tiers in file order, keeping the reward records it can use, and
 * First then searches one tier's records.
 */
#include "Game/qmr/ChestTierDataConfig.h"

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"

namespace Game::qmr {

ChestTierDataConfig::RewardData ChestTierDataConfig::First(RewardType type) const {
    for (const RewardData& r : rewardDatas)
        if (r.type == type) return r;
    // A stored range of 0 to 0 looks the same to the caller as a type that is absent.
    return RewardData{type, 0.0f, 0.0f};
}

std::vector<std::shared_ptr<ChestTierDataConfig>> ChestTierDataConfig::ListFromResource(
    const std::string& path) {
    std::vector<std::shared_ptr<ChestTierDataConfig>> tiers;
    auto json = Engine::Resources::Load(path);
    if (!json || !json->contains("tiers") || !(*json)["tiers"].is_array()) {
        Engine::Debug::LogWarning("[ChestTiers] " + path + " holds no tiers");
        return tiers;
    }
    // Names are compared exactly, letter case included, so a record of type "coins" matches
    // nothing and is skipped.
    static const std::pair<const char*, RewardType> names[] = {{"Coins", RewardType::Coins},
                                                               {"Gems", RewardType::Gems},
                                                               {"SkiptIts", RewardType::SkiptIts},
                                                               {"PlaneTickets", RewardType::PlaneTickets}};
    for (const auto& tierJson : (*json)["tiers"]) {
        auto tier = std::make_shared<ChestTierDataConfig>();
        for (const auto& r : tierJson.value("rewardDatas", nlohmann::json::array())) {
            bool known = false;
            RewardData data;
            for (const auto& [name, type] : names)
                if (r.value("type", "") == name) {
                    data.type = type;
                    known = true;
                }
            if (!known || !r.contains("min") || !r.contains("max") || !r["min"].is_number() ||
                !r["max"].is_number()) {
                Engine::Debug::LogWarning("[ChestTiers] a reward record of " + path +
                                          " is not usable; skipped");
                continue;
            }
            data.min = r["min"].get<float>();
            data.max = r["max"].get<float>();
            tier->rewardDatas.push_back(data);
        }
        // A tier is added even if it ended up with no usable records, so a tier's position in the
        // list equals its position in the file.
        tiers.push_back(std::move(tier));
    }
    return tiers;
}

}  // namespace Game::qmr
