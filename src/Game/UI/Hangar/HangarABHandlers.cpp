/*
 * Shows or hides lists of scene objects by configuration and, on the home screen, by the saved
 * replay flag. Both handlers apply this at Start; a later change of the flag needs another call to
 * Apply.
 */
#include "Game/UI/Hangar/HangarABHandlers.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::Hangar {

namespace {

void Show(const std::vector<Engine::Ref<Engine::GameObject>>& list, bool on) {
    for (const auto& ref : list)
        if (Engine::GameObject* go = ref.get()) go->SetActive(on);
}

}  // namespace

void HangarUIABHandler::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void HangarUIABHandler::Apply() {
    const bool replaying =
        persistentDataManager != nullptr && persistentDataManager->ReplayingLevelFromHangar();
    Show(regularHomeElements, Core::Config::ABConfigsHandler::hangarConfig.enabled && !replaying);
    // Does not depend on the hangar switch, so a replay under way keeps its way back. Without a
    // data manager no replay is assumed.
    Show(hangarHomeElements, replaying);
}

void InHangarABHandler::Start() {
    const bool skins = Core::Config::ABConfigsHandler::skinShopConfig.enabled;
    Show(simpleView, !skins);
    Show(skinView, skins);
}

}  // namespace Game::UI::Hangar
