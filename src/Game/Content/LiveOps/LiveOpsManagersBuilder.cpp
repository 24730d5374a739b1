/*
 * Hangs the event's data on a child of the managers object and the manager itself on the parent,
 * then publishes the manager through the scope. The installers come last and are merely added to
 * the scope's list here.
 */
#include "Game/Content/LiveOps/LiveOpsManagersBuilder.h"

#include "Game/Content/Levels/LevelScenes.h"
#include "Game/Core/DI/GameScope.h"
#include "Game/Core/DI/GameScopeInstallers.h"
#include "Game/Data/Others/LiveEventData.h"
#include "Game/Features/Surveys/SurveyInstaller.h"
#include "Game/Managers/LiveEvent/LiveEventManager.h"
#include "Game/Managers/Notification/DI/NotificationInstaller.h"
#include "engine/Core/GameObject.h"

namespace Game::Content::LiveOps {

void LiveOpsManagersBuilder::Build(Engine::GameObject* managersRoot, Core::DI::GameScope& scope) {
    auto* events = Engine::GameObject::Create("LiveEvents", managersRoot->transform());
    auto* spring = events->AddComponent<Data::Others::LiveEventData>();
    spring->key = SpringEventKey;
    spring->coinType = Data::Others::LiveEventData::CoinType::GenericEvent;
    spring->eventLevelData = Levels::LevelScenes::LoadLevelData(Levels::LevelScenes::SpringEventLevel);
    auto* manager = managersRoot->AddComponent<Managers::LiveEvent::LiveEventManager>();
    // The entry is complete at this point: key, coin type and level data are set before the
    // manager's list receives it.
    manager->liveEventsDatas.emplace_back(spring);
    scope.liveEventManager = manager;
    // With no installer list the manager is still registered, just without notifications and
    // surveys.
    if (scope.featureInstallers) {
        scope.featureInstallers->Add(std::make_shared<Managers::Notification::DI::NotificationInstaller>());
        scope.featureInstallers->Add(std::make_shared<Features::Surveys::SurveyInstaller>());
    }
}

}  // namespace Game::Content::LiveOps
