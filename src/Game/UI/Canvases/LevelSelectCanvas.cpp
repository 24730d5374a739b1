/*
 * Runs the level-select screen from two entry points: Start, which plays the transition in, writes
 * the label and turns the globe, and the back press, which starts a routine that covers the scene
 * before leaving it. Both use the managers stored by Inject and check them for null. One progress
 * index, counted from 0, feeds the label and the globe.
 */
#include "Game/UI/Canvases/LevelSelectCanvas.h"

#include <algorithm>
#include <string>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "Game/Objects/Others/Globe.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Text.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::UI::Canvases {

void LevelSelectCanvas::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    transitionsManager = resolver.Resolve<Managers::Transitions::ITransitionsManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void LevelSelectCanvas::Start() {
    if (transitionsManager != nullptr) transitionsManager->TryToPlayTransitionIn();
    const int progress = Objects::Others::Globe::ProgressLevelIndex(scenesManager, persistentDataManager);
    if (auto* text = levelText.get(); text != nullptr && scenesManager != nullptr) {
        const auto& levels = scenesManager->DefaultLevelDatasList();
        std::string name;
        // An index outside the list or an empty entry leaves the name empty, so the label ends
        // after the number.
        if (progress >= 0 && progress < static_cast<int>(levels.size()) && levels[progress])
            name = levels[static_cast<size_t>(progress)]->levelName;
        const std::string level =
            Platform::PublisherSdk::PublisherSdk::Get().Localization().GetLocalizedText("Globe.Level");
        text->SetText(level + " " + std::to_string(progress + 1) + (name.empty() ? "" : "  " + name));
    }
    if (Objects::Others::Globe* g = globe.get()) {
        g->CollectLevelPoints();
        // Clamped so that progress 0 starts at pin 0; progress 4 starts at pin 3 and turns to 4.
        g->SetRotationToLevelPoint(std::max(progress - 1, 0));
        g->DoRotateLevelPointForwardTween(progress, true);
    }
    Engine::Debug::Log("[LevelSelect] globe turned to level " + std::to_string(progress + 1));
}

void LevelSelectCanvas::OnPressedBack() {
    // Nothing here resets the flag, so repeated presses during the transition start no second
    // routine.
    if (_leaving) return;
    _leaving = true;
    StartRoutine(BackRoutine());
}

Engine::Routine LevelSelectCanvas::BackRoutine() {
    if (transitionsManager != nullptr) co_await transitionsManager->PlayTransitionOutRoutine(0.5f);
    if (scenesManager != nullptr) scenesManager->GoToCurrentLevelCounterLevel();
}

}  // namespace Game::UI::Canvases
