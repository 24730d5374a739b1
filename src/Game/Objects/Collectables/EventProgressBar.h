#pragma once
// EventProgressBar (the design gives it no namespace): the event canvas's count of picked-up
// event collectables, as a label ("2", or "2/5" with the needed amount shown) and a gauge of
// collected / needed. It starts from the saved flags and counts up, with a 0.5 s out-quad tween
// of the gauge, on every pickup while it is enabled.

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::LiveEvent {
class ILiveEventManager;
}

class EventProgressBar : public Engine::Clonable<EventProgressBar, Game::Core::GameBehaviour>,
                         public Engine::IInjectable {
public:
    static constexpr float kGaugeTweenSeconds = 0.5f;

    Engine::Ref<Engine::UI::Text> collectableAmount;
    bool showNeededAmountinText = false;
    /// A filled image used as the gauge (its fill amount is the gauge's size).
    Engine::Ref<Engine::UI::Image> progressionBar;
    float totalNeeded = 0.0f;
    float collected = 0.0f;
    Game::Managers::PersistentDataManager* persistentDataManager = nullptr;
    Game::Managers::LiveEvent::ILiveEventManager* liveEventManager = nullptr;

    /// The label's text for a count (plain numbers).
    static std::string AmountText(float collected, float totalNeeded, bool showNeeded);
    /// collected / totalNeeded, 0 when nothing is needed.
    static float GaugeSize(float collected, float totalNeeded);

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnEventCollectableCollected();
    void ShowAmount();
};
