#pragma once
// UniversesCanvas: the universes map of every level scene, one page per universe side by side
// (looped: the first universe once more after the last of a cycle), with the universe markers
// above. It opens from the upgrade screen's map button, closes with its back button, and opens
// by itself after a finished level to play the unlock of the next one; the gameplay handler waits
// for that before the next level loads. VIP and event levels build no pages.
//
// The page in view starts at the current universe and changes only by slides.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class CanvasGroup;
class HorizontalLayoutGroup;
class Text;
}  // namespace Engine::UI
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Universes {
class IUniversesManager;
}
namespace Game::UI::Others {
class ChestRewardController;
class LevelWindow;
class UniverseMarkersLine;
class UniversesCanvasUniverse;
}  // namespace Game::UI::Others

namespace Game::UI::Canvases {

class UniversesCanvas : public Core::GameBehaviour,
                        public Core::IEventSubscriberDeclarator,
                        public Engine::IInjectable {
public:
    using Page = Others::UniversesCanvasUniverse;

    static constexpr float SlideSeconds = 0.5f;
    static constexpr float UnlockWaitSeconds = 0.75f;
    static constexpr float OpenAfterLevelSeconds = 0.25f;

    /// Raised whenever the page in view is set.
    static inline Engine::Event<UniversesCanvas*> onSetCurrentUniverseCanvasUniverse;
    static void ResetStaticEvents() { onSetCurrentUniverseCanvasUniverse.Clear(); }

    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Transform> universesParent;
    Engine::Ref<Engine::UI::HorizontalLayoutGroup> universesHorizontalLayoutGroup;
    Engine::Ref<Engine::GameObject> universesCanvasBackButton;
    Engine::Ref<Others::UniverseMarkersLine> universeMarkersLine;
    Engine::Template universeCanvasUniverseTemplate;
    Engine::Template onUnlockedLevelWindowUIParticleTemplate;
    Engine::Ref<Engine::UI::Text> currentUniverseTitle;
    Engine::Ref<Page> currentUniverseCanvasUniverse;
    std::vector<Engine::Ref<Page>> universeCanvasUniversesList;
    /// Page spacing without a layout group (reference units).
    float pageSpacing = 1080.0f;

    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::Universes::IUniversesManager* universesManager = nullptr;
    Engine::Resolver* objectResolver = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    /// Dispatches UniverseScreenVisibilityChangedSignal(on), then fades in with input or out
    /// without it.
    void Toggle(bool on, float seconds);
    /// Opens the map, gives the layout-1 chest when configured, then unlocks the next level.
    Engine::Routine OnFinishedLevelRoutine(Others::ChestRewardController* chestRewardController);
    /// Turns the first locked window into a reached (layout 0) or active (layout 1) one; ends
    /// quietly when none is left.
    Engine::Routine UnlockNextLevelRoutine();

    void SetCurrentUniverseCanvasUniverse(Page* page, float seconds = SlideSeconds);
    void SlideToPreviousUniverseCanvasUniverse();
    void SlideToNextUniverseCanvasUniverse();
    /// Index in the page list; -1 when absent.
    int GetUniverseCanvasUniverseIndex(const Page* page) const;
    int GetCurrentUniverseCanvasUniverseIndex() const;
    Others::LevelWindow* GetNextLockedLevelWindow() const;
    /// The page holding the window, or null.
    Page* GetPageOfWindow(const Others::LevelWindow* window) const;
    /// The map is open (faded in or fading in).
    bool isShown() const { return _shown; }
    /// Builds the pages and markers (once; Start calls it).
    void Build();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float Spacing() const;

    bool _built = false;
    bool _shown = false;
    bool _subscribed = false;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Game::UI::Canvases
