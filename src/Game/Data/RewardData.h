#pragma once
// A reward of a type and an amount, stored in configurations as {"Type": .., "Amount": ..}.

#include <cstdint>

#include "Game/Data/InventoryType.h"

namespace Game::Data {

struct RewardData {
    InventoryType Type = InventoryType::None;
    int32_t Amount = 0;

    static void Fields(auto& self, auto& v) {
        v("Type", self.Type);
        v("Amount", self.Amount);
    }

    bool operator==(const RewardData&) const = default;
};

}  // namespace Game::Data
