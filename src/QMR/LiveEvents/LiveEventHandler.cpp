/*
 * Decides once, at Start, whether the scene's event canvas is shown. Start gathers the level
 * index, the kind of scene and the first level's best distance, and ShouldPlace turns them into a
 * yes or no without touching any state. Without the scene or event manager the canvas stays
 * hidden.
 */
#include "QMR/LiveEvents/LiveEventHandler.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Data/LevelData.h"
#include "Game/Managers/LiveEvent/ILiveEventManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace QMR::LiveEvents {

// A negative threshold switches its condition off. With showAfterLevel 3 and showAfterMeters 500,
// level index 2 fails unless it is an event or VIP level, and even then a best distance of 499
// fails while 500 passes.
bool LiveEventHandler::ShouldPlace(int levelIndex, int showAfterLevel, bool eventOrVipLevel,
                                   float firstLevelBestDistance, int showAfterMeters) {
    bool level = levelIndex >= showAfterLevel || showAfterLevel < 0 || eventOrVipLevel;
    if (!level) return false;
    return showAfterMeters < 0 || firstLevelBestDistance >= static_cast<float>(showAfterMeters);
}

void LiveEventHandler::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Game::Managers::Scenes::IScenesManager>();
    liveEventManager = resolver.Resolve<Game::Managers::LiveEvent::ILiveEventManager>();
    persistentDataManager = resolver.Resolve<Game::Managers::PersistentDataManager>();
}

void LiveEventHandler::Start() {
    auto* canvas = liveEventCanvas.get();
    if (canvas == nullptr) return;
    // Hidden before the checks, so that the early return below leaves it hidden.
    canvas->SetActive(false);
    const auto& config = Game::Core::Config::ABConfigsHandler::seasonalEventConfig;
    if (!config.enabled || liveEventManager == nullptr || !liveEventManager->EventDataFound() ||
        scenesManager == nullptr)
        return;
    int levelIndex = scenesManager->GetLevelIndexWithCurrentLevelCounter();
    bool special = scenesManager->ActiveSceneIsEventLevel() || scenesManager->ActiveSceneIsVIPLevel();
    float best = 0.0f;
    // The lookup is skipped when the distance condition is off. If no first level or saved data is
    // found, best stays 0, which meets only a threshold of 0.
    if (config.showAfterMeters >= 0 && persistentDataManager != nullptr) {
        auto* universes = Game::Core::DI::DiResolver::Resolve<Game::Managers::Universes::IUniversesManager>();
        auto levels = universes != nullptr ? universes->GetAllLevelDatasList(false)
                                           : decltype(universes->GetAllLevelDatasList(false)){};
        if (!levels.empty() && levels[0])
            best = persistentDataManager->GetLevelCurrentBestDistance(levels[0]->scenePath);
    }
    canvas->SetActive(ShouldPlace(levelIndex, config.showAfterLevel, special, best, config.showAfterMeters));
}

}  // namespace QMR::LiveEvents
