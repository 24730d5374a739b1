#pragma once
// HalloweenPanelView: the live event's intro panel, offered once per event key and device (the
// key followed by "Shwon" marks it, set when the panel is queued). Play starts the event (not
// after its finish date) and loads the event level when there is one.

#include <functional>
#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Interfaces/IQueuedPanel.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Button;
class CanvasGroup;
}  // namespace Engine::UI
namespace Game::Managers::LiveEvent {
class ILiveEventManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}

namespace QMR::LiveEvents {

class HalloweenPanelView : public Game::Core::GameBehaviour,
                           public Game::Interfaces::IQueuedPanel,
                           public Engine::IInjectable {
public:
    Engine::Ref<Engine::UI::CanvasGroup> panelCanvasGroup;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> playButton;
    Game::Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Game::Managers::LiveEvent::ILiveEventManager* liveEventManager = nullptr;

    /// The preferences key marking the intro of eventKey as offered.
    static std::string ShownKey(const std::string& eventKey) { return eventKey + "Shwon"; }

    void Inject(Engine::Resolver& resolver) override;
    void Show(std::function<void()> onClosed) override;
    bool CanShow() override;
    std::string Key() const override { return "HalloweenPanel"; }

    void Close();
    void PlayEvent();
    bool IsOpen() const { return _open; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay() const;
    Engine::Routine PlayEventRoutine();
    std::function<void()> onClose;
    bool _open = false;
};

}  // namespace QMR::LiveEvents
