// The event level's collectables: glowing festival lanterns along the corridor under one
// CollectablesController, in the order of the level file (the saved flags follow that order).
// Each lantern hangs high enough that the player must steer for it, with a warm burst and a
// chime when taken.

#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Pickups/EventPickupTemplates.h"
#include "Game/Objects/Collectables/CollectablesController.h"
#include "Game/Objects/Collectables/LiveEventCollectable.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"

namespace Game::Content::Levels {

using Engine::GameObject;
using Halvorn::Utility::LogWrapper::GameLog;

void LevelSceneBuilder::BuildEventCollectables(Engine::Transform* parent) {
    const auto& list = _level->pickups.eventCollectables;
    if (list.empty()) return;
    Pickups::EventPickupTemplates::EnsureRegistered();
    GameObject* root = GameObject::Create("EventCollectables", parent);
    auto* controller = root->AddComponent<Objects::Collectables::CollectablesController>();
    int index = 0;
    for (const auto& item : list) {
        ++index;
        Engine::Vector3 p;
        // A lantern left out keeps its slot, so the saved flags of the others stay theirs.
        if (!CorridorPoint(item.x, item.z, item.height, "event collectable", p)) {
            controller->collectables.emplace_back();
            continue;
        }
        GameObject* lantern =
            Engine::Templates::Instantiate(Pickups::EventPickupTemplates::kLiveEventCollectable, p,
                                           Engine::Quaternion::identity(), root->transform());
        auto* collectable = lantern != nullptr
                                ? lantern->GetComponent<Objects::Collectables::LiveEventCollectable>()
                                : nullptr;
        if (collectable == nullptr) {
            GameLog::LogWarning("Levels", "the event collectable template is missing; collectable " +
                                              std::to_string(index) + " of " + _level->levelName +
                                              " left out");
            controller->collectables.emplace_back();
            continue;
        }
        lantern->SetName("LiveEventCollectable_" + std::to_string(index));
        controller->collectables.emplace_back(collectable);
    }
}

}  // namespace Game::Content::Levels
