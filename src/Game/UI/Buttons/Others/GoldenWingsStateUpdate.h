#pragma once
// GoldenWingsStateUpdate: shows its object only where golden wings can be used: the feature's
// record is on and its level reached, the active level's engine tier is above 1, and the level's
// plane has wings to gild. With checkUnlocked the wings must also be bought (level 0 or more).
// It refreshes when enabled and whenever the golden-wings or engine level changes.

#include <functional>
#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine {
class GameObject;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}

namespace Game::UI::Buttons::Others {

class GoldenWingsStateUpdate final : public Engine::Clonable<GoldenWingsStateUpdate, Core::GameBehaviour>,
                                     public Core::IEventSubscriberDeclarator,
                                     public Engine::IInjectable {
public:
    Engine::Ref<Engine::GameObject> obj;
    bool checkUnlocked = false;
    /// Whether the named plane template has wing renderers; set by the level's builder (no
    /// answer reads as no wings).
    std::function<bool(const std::string&)> planeHasWings;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;

    bool IsEnabled() const;
    bool IsEnabledAndUnlocked() const;
    bool state() const { return checkUnlocked ? IsEnabledAndUnlocked() : IsEnabled(); }
    /// Logs the state and shows obj exactly when it is true.
    void Refresh();

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    bool _listening = false;
};

}  // namespace Game::UI::Buttons::Others
