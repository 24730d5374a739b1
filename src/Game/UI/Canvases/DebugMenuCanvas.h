#pragma once
// DebugMenuCanvas: the hidden debug menu of a level scene (developer runs only): a level-select
// window and the command buttons. It fades in when the SDK debug menu's game page asks for it
// (SecretLevelSelectButton.onPressedRequiredTimes) and out on its close button.

#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class CanvasGroup;
class Text;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}

namespace Game::UI::Canvases {

class DebugMenuCanvas : public Core::GameBehaviour, public Engine::IInjectable {
public:
    static constexpr float FadeSeconds = 0.5f;

    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Text> distanceOverAttemptTxt;
    Engine::Ref<Engine::UI::Text> dynamicDifficultyTxt;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void Toggle(bool on);
    /// "distance: {best} attempt: {attempts} => {best / attempts}".
    void Refresh();
    static std::string DistanceOverAttemptText(float distance, int attempts);
    bool isOpen() const { return _open; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Engine::Subscription> _subscriptions;
    bool _open = false;
};

}  // namespace Game::UI::Canvases
