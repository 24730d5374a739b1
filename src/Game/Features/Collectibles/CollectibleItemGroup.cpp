#include "Game/Features/Collectibles/CollectibleItemGroup.h"

#include "Game/Features/Collectibles/CollectibleItem.h"
#include "engine/Core/GameObject.h"

namespace Game::Features::Collectibles {

void CollectibleItemGroup::OnCloned(const Engine::CloneMap& map) {
    for (auto& item : items) map.Remap(item);
}

void CollectibleItemGroup::Initialize(PickCallback onItemCollected,
                                      const std::optional<std::set<int>>& collected) {
    _onItemCollected = std::move(onItemCollected);
    for (const auto& ref : items) {
        CollectibleItem* item = ref.get();
        if (item == nullptr) continue;
        bool on = !collected || !collected->contains(item->Id);
        item->SetActive(on);
        item->SetInteractable(on);
        if (on) {
            Engine::Ref<CollectibleItem> keep(item);
            item->SetOnCollect([this, keep] {
                if (CollectibleItem* i = keep.get()) CollectItem(*i);
            });
        }
    }
}

void CollectibleItemGroup::CollectItem(CollectibleItem& item) {
    CollectiblePickInfo info;
    info.Id = item.Id;
    info.GroupId = id;
    info.Position = item.transform()->position();
    info.RewardType = rewardType;
    info.RewardAmount = Engine::BigInteger(rewardAmount);
    if (_onItemCollected) _onItemCollected(info);
    item.SetInteractable(false);
    Engine::Ref<CollectibleItem> keep(&item);
    item.AnimateCollected([keep] {
        if (CollectibleItem* i = keep.get()) i->SetActive(false);
    });
}

}  // namespace Game::Features::Collectibles
