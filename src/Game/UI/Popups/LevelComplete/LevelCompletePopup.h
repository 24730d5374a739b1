#pragma once
// LevelCompletePopup: the short ceremony after a finish line: the level-cleared line, optionally
// the reward line, a burst of confetti, then either the continue button (whose press runs the
// continue action it was opened with, once) or a plain pause before the gameplay handler moves
// on. Opening or closing cancels a running sequence, which then ends quietly where it stands.

#include <functional>
#include <memory>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Di/Lifecycle.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine
namespace Engine::UI {
class Button;
class CanvasGroup;
class Text;
}  // namespace Engine::UI
namespace Halvorn::AudioFramework {
class AudioManager;
}

namespace Game::UI::Popups::LevelComplete {

struct LevelCompletePopupProperties {
    std::function<void()> OnContinuePressed;
};

class LevelCompletePopup : public Engine::Clonable<LevelCompletePopup, Core::GameBehaviour>,
                           public Engine::IInjectable {
public:
    Engine::Ref<Engine::Transform> continueButtonTransform;
    Engine::Ref<Engine::UI::Button> continueButton;
    Engine::Ref<Engine::ParticleSystem> levelFinishedUIParticleSystem;
    Engine::Ref<Engine::UI::Text> levelClearedText;
    Engine::Ref<Engine::UI::Text> levelRewardText;
    /// The screen's input.
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    float continueDelay = 0.75f;
    float confirmStepDelay = 0.5f;
    float finishDelay = 1.0f;
    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;
    bool continuePressed = false;

    void Inject(Engine::Resolver& resolver) override;

    void Open(LevelCompletePopupProperties properties);
    void Close();
    bool isOpen() const { return _open; }
    /// The ceremony; onFinish runs after the burst. Completes once the continue button shows (or
    /// after the finish pause without it), or at once when cancelled.
    Engine::Routine PlaySequence(bool showRewardText, bool showContinueButton,
                                 std::function<void()> onFinish);
    void OnPressedLevelFinishedPanelContinueButton();

    void ResetState();
    void ShowAnimated(Engine::UI::Text* text);
    void ShowContinueButton();

    void OnCloned(const Engine::CloneMap& map) override;

private:
    using Token = std::shared_ptr<bool>;
    /// Waits seconds of game time; returns at once for 0 or less, early when cancelled.
    static Engine::Routine DelayAsync(float seconds, Token cancelled);
    void CancelSequence();
    void ToggleInput(bool on);
    void PlaySound(const char* clip);

    LevelCompletePopupProperties _properties;
    Token _cancelled;
    bool _open = false;
    bool _listening = false;
};

}  // namespace Game::UI::Popups::LevelComplete
