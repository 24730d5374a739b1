#pragma once
// The pooled effect kinds and their look variants; the numbers are part of the effect data.

#include <cstdint>
#include <string>

namespace Game::Managers::FxManager {

enum class FxEnum : int32_t {
    PlaneTierUpgradeCharge = 0,
    PlaneTierUpgradeExplosion = 1,
    SlingshotTierUpgradeChargeLeft = 2,
    SlingshotTierUpgradeChargeRight = 3,
    SlingshotTierUpgradeExplosion = 4,
    CollectiblePick = 5,
};

/// AB: the look used when the matching A/B switch of the effects record is on.
enum class FxVariantEnum : int32_t { Default = 0, AB = 1 };

inline std::string FxEnumName(FxEnum kind) {
    switch (kind) {
        case FxEnum::PlaneTierUpgradeCharge:
            return "PlaneTierUpgradeCharge";
        case FxEnum::PlaneTierUpgradeExplosion:
            return "PlaneTierUpgradeExplosion";
        case FxEnum::SlingshotTierUpgradeChargeLeft:
            return "SlingshotTierUpgradeChargeLeft";
        case FxEnum::SlingshotTierUpgradeChargeRight:
            return "SlingshotTierUpgradeChargeRight";
        case FxEnum::SlingshotTierUpgradeExplosion:
            return "SlingshotTierUpgradeExplosion";
        case FxEnum::CollectiblePick:
            return "CollectiblePick";
    }
    return std::to_string(static_cast<int32_t>(kind));
}

inline std::string FxVariantName(FxVariantEnum variant) {
    return variant == FxVariantEnum::AB ? "AB" : "Default";
}

}  // namespace Game::Managers::FxManager
