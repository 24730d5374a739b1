/*
 * Keeps a list of the groups alive and runs the picks of each group. Constructors and the
 * destructor maintain the list, and FindActive filters and sorts it. Initialize shows and arms the
 * items, after which a touch leads to CollectItem, which reports the pick to the callback and then
 * plays the item out.
 */
#include "Game/Features/Collectibles/CollectibleItemGroup.h"

#include <algorithm>

#include "Game/Features/Collectibles/CollectibleItem.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"

namespace Game::Features::Collectibles {

namespace {

std::vector<CollectibleItemGroup*>& Alive() {
    static std::vector<CollectibleItemGroup*> groups;
    return groups;
}

/// Where a walk through the loaded scenes meets an object: its scene's place (the loaded scenes
/// in order, then the kept objects' scene), then its sibling index at each level from the root.
std::vector<int> WalkPlace(const Engine::GameObject* go) {
    // Built from the object up to its root and then reversed. A first child of the third root
    // object in the second scene gives {1, 2, 0}; its parent gives {1, 2}, which compares as
    // smaller, so parents come before their children.
    std::vector<int> place;
    for (const Engine::Transform* t = go->transform(); t != nullptr; t = t->parent())
        place.push_back(t->GetSiblingIndex());
    const Engine::Scene scene = go->scene();
    // Starts at one past the last loaded scene, so an object whose scene is not in the list sorts
    // after the others.
    int sceneIndex = Engine::SceneManager::sceneCount();
    for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i)
        if (Engine::SceneManager::GetSceneAt(i) == scene) sceneIndex = i;
    place.push_back(sceneIndex);
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

CollectibleItemGroup::CollectibleItemGroup() {
    Alive().push_back(this);
}

// Written out because a default copy would not enter the list of groups alive. A field added to
// the class must be added here too.
CollectibleItemGroup::CollectibleItemGroup(const CollectibleItemGroup& other)
    : Clonable(other),
      id(other.id),
      isPersistent(other.isPersistent),
      rewardType(other.rewardType),
      rewardAmount(other.rewardAmount),
      items(other.items),
      _onItemCollected(other._onItemCollected) {
    Alive().push_back(this);
}

CollectibleItemGroup::~CollectibleItemGroup() {
    auto& alive = Alive();
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}

std::vector<CollectibleItemGroup*> CollectibleItemGroup::FindActive() {
    std::vector<CollectibleItemGroup*> active;
    for (CollectibleItemGroup* group : Alive())
        if (const Engine::GameObject* go = group->gameObject(); go != nullptr && go->activeInHierarchy())
            active.push_back(group);
    if (active.size() < 2) return active;
    std::vector<std::pair<std::vector<int>, CollectibleItemGroup*>> placed;
    for (CollectibleItemGroup* group : active) placed.emplace_back(WalkPlace(group->gameObject()), group);
    // Several groups on one object keep their order there.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < placed.size(); ++i) active[i] = placed[i].second;
    return active;
}

void CollectibleItemGroup::OnCloned(const Engine::CloneMap& map) {
    // The copied references still point at the source's items; without the remap a cloned group
    // would show and arm those instead of its own.
    for (auto& item : items) map.Remap(item);
}

void CollectibleItemGroup::Initialize(PickCallback onItemCollected,
                                      const std::optional<std::set<int>>& collected) {
    _onItemCollected = std::move(onItemCollected);
    for (const auto& ref : items) {
        CollectibleItem* item = ref.get();
        if (item == nullptr) continue;
        // No set shows every item. With items 1, 2 and 3 and a set of {1, 3}, only item 2 is shown
        // and armed.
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
    // The trigger goes off before the pop starts, so a further plane part entering during the
    // animation does not pay again.
    item.SetInteractable(false);
    // The animation outlasts this call, so the item is held by a reference that is checked again
    // at the end.
    Engine::Ref<CollectibleItem> keep(&item);
    item.AnimateCollected([keep] {
        if (CollectibleItem* i = keep.get()) i->SetActive(false);
    });
}

}  // namespace Game::Features::Collectibles
