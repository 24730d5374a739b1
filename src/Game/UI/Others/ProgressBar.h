#pragma once
// ProgressBar: the level's progress during a flight, 0 at the slingshot and 1 at the finish line:
// a fill whose width follows the share and a percentage text. Hidden (alpha 0) until the launch.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Game::UI::Others {

class ProgressBar : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Text> percentageText;
    Engine::Ref<Engine::UI::RectTransform> fillRectTransform;
    /// Width of the fill at 100 %, canvas units.
    float fullWidth = 600.0f;

    /// Clamped to [0, 1].
    void SetProgress(float share);
    float progress() const { return _progress; }

private:
    float _progress = -1.0f;
    int _percent = -1;
};

}  // namespace Game::UI::Others
