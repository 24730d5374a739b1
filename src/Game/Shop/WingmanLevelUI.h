#pragma once
// WingmanLevelUI: the wingman's level and its progress in metres in the pilot shop, with the
// level-up button when the wingman is owned and the goal is reached. A level-up spends gems
// through the gameplay handler's wingman progression and raises the offline-earnings factor.

#include "Game/Core/GameBehaviour.h"
#include "Halvorn/SignalHub/ASignal.h"
#include "engine/Core/Ref.h"

#include <optional>

namespace Engine::UI {
class Button;
class Slider;
class Text;
}  // namespace Engine::UI
namespace Game::Handlers {
class WingmanProgression;
}

namespace Game::Shop {

class WingmanLevelUI : public Core::GameBehaviour {
public:
    Engine::Ref<Engine::UI::Slider> progressSlider;
    Engine::Ref<Engine::UI::Text> levelText;
    Engine::Ref<Engine::UI::Text> progressText;
    Engine::Ref<Engine::UI::Button> levelUpButton;
    int gemCostPerLevel = 1;
    /// The gameplay handler's wingman progression (the handler forwards its Wing_* calls to it).
    Handlers::WingmanProgression* wingman = nullptr;

    /// "{0:N0} / {1:N0} m".
    static std::string ProgressText(int progress, int goal);

    void Refresh();
    void OnPressLevelUp();
    bool LevelUpShown() const { return _lastCanShow; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _lastCanShow = false;
    std::optional<Halvorn::SignalHub::ListenerId> _listener;
};

}  // namespace Game::Shop
