#pragma once
// LiveEventTimeLeftButtonView: the live event's countdown on the event canvas: days left (rounded
// up), the last day as hh:mm:ss, then "Finished"; a gauge of the time left; "Completed" once the
// saved event is done.

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/DateTime.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI
namespace Game::Managers::LiveEvent {
class ILiveEventManager;
}

namespace QMR::LiveEvents {

class LiveEventTimeLeftButtonView : public Game::Core::GameBehaviour, public Engine::IInjectable {
public:
    Engine::Ref<Engine::UI::Text> text;
    Engine::Ref<Engine::UI::Image> progressionBar;
    Engine::DateTime finishDate;
    Engine::DateTime startDate;
    bool completed = false;
    Game::Managers::LiveEvent::ILiveEventManager* liveEventManager = nullptr;

    /// The countdown text for remainingSeconds.
    static std::string TimeLeftText(double remainingSeconds);
    /// 1 - clamp(elapsed / length, 0, 1); 1 before the start, 0 at the end.
    static float Gauge(Engine::DateTime start, Engine::DateTime finish, Engine::DateTime now);

    void Inject(Engine::Resolver& resolver) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool _valid = false;
};

}  // namespace QMR::LiveEvents
