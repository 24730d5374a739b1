#include "Game/UI/Others/ProgressBar.h"

#include <string>

#include "engine/Math/Mathf.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::UI::Others {

void ProgressBar::SetProgress(float share) {
    share = Engine::Mathf::Clamp01(share);
    if (share == _progress) return;
    _progress = share;
    // Only the width follows the progress; the fill keeps the height it was built with (a fill
    // anchored at one point would otherwise shrink to nothing).
    if (Engine::UI::RectTransform* fill = fillRectTransform.get())
        fill->SetSizeDelta({fullWidth * share, fill->sizeDelta().y});
    const int percent = static_cast<int>(share * 100.0f);
    if (percent == _percent) return;
    _percent = percent;
    if (Engine::UI::Text* text = percentageText.get()) text->SetText(std::to_string(percent) + "%");
}

}  // namespace Game::UI::Others
