/*
 * Declares a readout split into gathering and formatting: RefreshData fills an Info from the
 * managers, and the static builders turn it into text without needing a canvas. A static event
 * lets code that holds no reference to the canvas open or close it.
 */
#pragma once
// PlayerMenuCanvas: the developers' readout of the player segment, the level's attempts and the
// dynamic difficulty, opened from the game's page of the publisher SDK's debug menu.

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}

namespace Game::UI::Canvases {

class PlayerMenuCanvas : public Engine::Clonable<PlayerMenuCanvas, Core::GameBehaviour>,
                         public Engine::IInjectable,
                         public Core::IEventSubscriberDeclarator {
public:
    // Shared by all instances; the bool goes straight to Toggle, true to open and false to close.
    static inline Engine::Event<bool> onPressedPlayerSegmentsMenu;

    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Text> debugTxt;

    /// What the readout shows.
    struct Info {
        // RefreshData does not set this, so the readout shows the default.
        std::string playerName = "Player";
        // Clamped to 0..3 when shown.
        int skillIndex = 0;
        std::string scenePath;
        float bestDistance = 0.0f;
        int attempts = 0;
        bool difficultyEnabled = false;
        int difficultyLevel = 0;
        float gravityY = 0.0f;
        int attemptsToBestDistance = 0;
    };

    // Each builder ends its text with a line break; RefreshData adds another between blocks, which
    // leaves an empty line.
    static std::string BuildPlayerInfo(const Info& info);
    static std::string BuildLevelInfo(const Info& info);
    static std::string BuildDifficultyInfo(const Info& info);

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void Toggle(bool on);
    void RefreshData();

    void OnCloned(const Engine::CloneMap& map) override;
};

}  // namespace Game::UI::Canvases
