#pragma once
// WingmanLevelUI: the wingman's level and its progress in metres in the pilot shop, with the
// level-up button when the wingman is owned and the goal is reached. A level-up spends gems
// through the gameplay handler's wingman operations and raises the offline-earnings factor. It
// keeps no wingman values of its own: every refresh reads them again.

#include <optional>
#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Halvorn/SignalHub/ASignal.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Color.h"

namespace Engine::UI {
class Button;
class Image;
class Slider;
class Text;
}  // namespace Engine::UI
namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::Handlers {
class GameplayHandler;
class WingmanProgression;
}  // namespace Game::Handlers

namespace Game::Shop {

class WingmanLevelUI : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;
    Engine::Ref<Engine::UI::Slider> progressSlider;
    Engine::Ref<Engine::UI::Text> levelText;
    Engine::Ref<Engine::UI::Text> progressText;
    Engine::Ref<Engine::UI::Button> levelUpButton;
    int gemCostPerLevel = 1;
    float punchScale = 1.15f;
    float punchDuration = 0.25f;
    float shakeMagnitude = 8.0f;
    float shakeDuration = 0.25f;
    Engine::Color progressFlashColor = Engine::Color(1.0f, 0.92f, 0.3f, 1.0f);
    Engine::Color denyFlashColor = Engine::Color(1.0f, 0.35f, 0.35f, 1.0f);
    float flashDuration = 0.25f;
    /// Where the values come from; the scene's gameplay handler when not set.
    Handlers::WingmanProgression* wingman = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    /// "{0:N0} / {1:N0} m".
    static std::string ProgressText(int progress, int goal);

    void Refresh();
    void OnPressLevelUp();
    void PlayDenyFX();
    void PlaySuccessFX();
    bool LevelUpShown() const { return _lastCanShow; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Values {
        int level = 1;
        int goal = 1;
        int progress = 0;
    };
    /// False without a source (no handler in the scene).
    bool Read(Values& values);
    bool TryLevelUp();
    void Listen();
    void RestoreColors();

    bool _lastCanShow = false;
    Engine::Ref<Handlers::GameplayHandler> _handler;
    Engine::Ref<Engine::UI::Image> _fill;
    Engine::Ref<Engine::UI::Image> _buttonImage;
    Engine::Color _fillColor = Engine::Color::white();
    Engine::Color _buttonColor = Engine::Color::white();
    Engine::Coroutine _buttonShake, _buttonFlash, _levelPunch, _fillPunch, _fillFlash, _buttonPop;
    std::optional<Halvorn::SignalHub::ListenerId> _listener;
};

}  // namespace Game::Shop
