#pragma once
// ProgressBarWindowCanvas: the loading window. The fill mask's width is its full width (taken
// when the window is made) times the progress, not clamped; the label shows the whole percent,
// truncated and clamped to 0..100 ("28%" for 0.29, "100%" for 1.2).

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/UI/IWindowViews.h"
#include "engine/Core/Ref.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::UI::Canvases {

class ProgressBarWindowCanvas : public Engine::Clonable<ProgressBarWindowCanvas, Core::GameBehaviour>,
                                public Managers::UI::IProgressBarWindow {
public:
    Engine::Ref<Engine::UI::RectTransform> maskRectTransform;
    Engine::Ref<Engine::UI::Text> percentageText;
    float maskRectTransformFullWidth = 0.0f;

    void SetPercentage(float percentage) override;
    void SetPercentageText(float percentage);
    void SetFillPercentage(float percentage);
    /// The label's text for a progress.
    static std::string PercentageLabel(float percentage);
    /// The last progress set.
    float percentage() const { return _percentage; }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;

private:
    float _percentage = 0.0f;
};

}  // namespace Game::UI::Canvases
