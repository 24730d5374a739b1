#include "Game/UI/Canvases/ProgressBarWindowCanvas.h"

#include <algorithm>
#include <cmath>

namespace Game::UI::Canvases {

void ProgressBarWindowCanvas::Awake() {
    // A window made from a template at 0 % keeps the full width it was given; the mask's own width
    // is the full one only when none was given.
    if (maskRectTransformFullWidth > 0.0f) return;
    if (Engine::UI::RectTransform* mask = maskRectTransform.get())
        maskRectTransformFullWidth = mask->rect().width;
}

void ProgressBarWindowCanvas::Start() {
    SetPercentage(0.0f);
}

std::string ProgressBarWindowCanvas::PercentageLabel(float percentage) {
    if (!std::isfinite(percentage)) percentage = 0.0f;
    // Truncated, computed in double so 0.29 reads 28 as the float it is (0.2899999...).
    const double whole = std::trunc(static_cast<double>(percentage) * 100.0);
    return std::to_string(static_cast<int>(std::clamp(whole, 0.0, 100.0))) + "%";
}

void ProgressBarWindowCanvas::SetPercentageText(float percentage) {
    if (Engine::UI::Text* text = percentageText.get()) text->SetText(PercentageLabel(percentage));
}

void ProgressBarWindowCanvas::SetFillPercentage(float percentage) {
    Engine::UI::RectTransform* mask = maskRectTransform.get();
    if (mask == nullptr || !std::isfinite(percentage)) return;
    mask->SetSizeDelta(Engine::Vector2(maskRectTransformFullWidth * percentage, mask->sizeDelta().y));
}

void ProgressBarWindowCanvas::SetPercentage(float percentage) {
    _percentage = percentage;
    SetPercentageText(percentage);
    SetFillPercentage(percentage);
}

void ProgressBarWindowCanvas::OnCloned(const Engine::CloneMap& map) {
    map.Remap(maskRectTransform);
    map.Remap(percentageText);
}

}  // namespace Game::UI::Canvases
