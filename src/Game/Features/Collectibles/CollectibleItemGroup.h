#pragma once
// CollectibleItemGroup: a group of collectible items of a level, live when the remote
// configuration names its id. A persistent group keeps its picked items gone on later visits.

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Features/Collectibles/CollectibleItemGroupIdEnum.h"
#include "Game/Features/Collectibles/CollectiblePickInfo.h"
#include "Game/Features/Collectibles/CollectibleRewardType.h"
#include "engine/Core/Ref.h"

namespace Game::Features::Collectibles {

class CollectibleItem;

class CollectibleItemGroup : public Engine::Clonable<CollectibleItemGroup, Core::GameBehaviour> {
public:
    using PickCallback = std::function<void(const CollectiblePickInfo&)>;

    CollectibleItemGroupIdEnum id = CollectibleItemGroupIdEnum::Empty;
    bool isPersistent = false;
    CollectibleRewardType rewardType = CollectibleRewardType::Coin;
    int rewardAmount = 1;
    std::vector<Engine::Ref<CollectibleItem>> items;

    CollectibleItemGroup();
    /// A copy is a group of its own, listed as one.
    CollectibleItemGroup(const CollectibleItemGroup& other);
    ~CollectibleItemGroup() override;

    /// The groups on active objects in the order a walk through the loaded scenes meets them
    /// (what FindObjectsOfType gives), taken from the groups alive: a level set-up walks no level.
    static std::vector<CollectibleItemGroup*> FindActive();

    CollectibleItemGroupIdEnum Id() const { return id; }
    bool IsPersistent() const { return isPersistent; }

    /// Shows the items not in collectedItems (all without a set) and arms them.
    void Initialize(PickCallback onItemCollected, const std::optional<std::set<int>>& collectedItems);
    void CollectItem(CollectibleItem& item);

    void OnCloned(const Engine::CloneMap& map) override;

private:
    PickCallback _onItemCollected;
};

}  // namespace Game::Features::Collectibles
