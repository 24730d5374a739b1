#pragma once
// NavigationController: the bottom bar under the upgrade screen with shop, home and hangar. It
// highlights the screen the player is on, hides while the plane is dragged and returns with the
// upgrade screen, opens the hangar scene through a transition and brings the player back to the
// current level, optionally straight into the shop (exitHangarTo 1, kept across the scene change).
// On a new player's first attempt (FirstLaunchMenus) it stays hidden, so tap to fly shows alone.
// The design gives it no namespace.

#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/UI/CanvasGroup.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Transitions {
class ITransitionsManager;
}
namespace Game::UI::Buttons::Others {
class NavigationButton;
}

class NavigationController : public Engine::Clonable<NavigationController, Game::Core::GameBehaviour>,
                             public Game::Core::IEventSubscriberDeclarator,
                             public Engine::IInjectable {
public:
    using NavigationButton = Game::UI::Buttons::Others::NavigationButton;
    static constexpr float FadeSeconds = 0.25f;
    /// 1: open the shop after leaving the hangar; 0: nothing.
    static inline int exitHangarTo = 0;

    Engine::Ref<Engine::UI::CanvasGroup> navigationCanvas;
    std::string hangarScene = "Hangar";
    /// 0 shop, 1 home, 2 hangar.
    std::vector<Engine::Ref<NavigationButton>> navigationButtons;

    Game::Managers::Transitions::ITransitionsManager* transitionsManager = nullptr;
    Game::Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Game::Managers::PersistentDataManager* persistentDataManager = nullptr;
    Game::Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    void Select(NavigationButton* button);
    void Show();
    void Hide();
    void OpenHangar();
    void ExitHangar();
    void ExitHangarTo(int target);
    void CloseAll();
    bool isHangar() const;

    NavigationButton* shopBtn() const;
    NavigationButton* homeBtn() const;
    NavigationButton* hangarBtn() const;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnDragStarted();
    void OnUpgradesShown();
    NavigationButton* Button(size_t index) const;

    bool _subscribed = false;
};
