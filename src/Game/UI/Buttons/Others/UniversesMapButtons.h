#pragma once
// The universes map's buttons. Each is a component beside a UI button: while enabled its click
// raises the class's static event, which the map (and the analytics sink) hear.
//   OpenUniversesCanvasButton   on the upgrade screen, showing the active level's window; hidden
//                               in VIP levels and while a level is replayed from the hangar; its
//                               click does nothing while an event level is active
//   UniversesCanvasBackButton   closes the map
//   ReturnToNonVIPLevelButton   in a VIP level (where no map is built): back to the level the
//                               player came from

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Core/Templates.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Transitions {
class ITransitionsManager;
}
namespace Game::Managers::Universes {
class IUniversesManager;
}

namespace Game::UI::Buttons::Others {

/// Binds a button's click to a member while the component is enabled.
class MapButtonBase : public Core::GameBehaviour {
public:
    Engine::Ref<Engine::UI::Button> button;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    virtual void OnClick() = 0;

private:
    void Bind();

    Engine::Subscription _click;
    bool _bound = false;
};

class OpenUniversesCanvasButton : public MapButtonBase, public Engine::IInjectable {
public:
    static inline Engine::Event<OpenUniversesCanvasButton*> onPressed;

    /// Where the active level's window goes (none: no window).
    Engine::Ref<Engine::Transform> levelWindowParent;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Resolver* objectResolver = nullptr;

    void Inject(Engine::Resolver& resolver) override;

protected:
    void Start() override;
    void OnClick() override;
};

class UniversesCanvasBackButton : public MapButtonBase {
public:
    static inline Engine::Event<UniversesCanvasBackButton*> onPressed;

protected:
    void OnClick() override { onPressed.Invoke(this); }
};

class ReturnToNonVIPLevelButton : public MapButtonBase, public Engine::IInjectable {
public:
    Engine::Ref<Engine::UI::Text> universeText;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::Transitions::ITransitionsManager* transitionsManager = nullptr;
    Managers::Universes::IUniversesManager* universesManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;

protected:
    void Start() override;
    void OnClick() override;

private:
    Engine::Routine ReturnRoutine();
};

/// Drops the listeners of the map buttons' static events (tests).
void ResetUniversesMapButtonEvents();

}  // namespace Game::UI::Buttons::Others
