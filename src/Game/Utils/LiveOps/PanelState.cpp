/*
 * Switches a panel's canvas group on or off and runs its one-time callback.
 */
#include "Game/Utils/LiveOps/PanelState.h"

#include "engine/UI/CanvasGroup.h"

namespace Game::Utils::LiveOps {

void PanelState::SetVisible(Engine::UI::CanvasGroup* group, bool visible) {
    if (group == nullptr) return;
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetBlocksRaycasts(visible);
    group->SetInteractable(visible);
}

void PanelState::HandBack(std::function<void()>& callback) {
    // Moved out and cleared before the call, so a callback that re-enters or refills the field is
    // neither repeated nor wiped.
    std::function<void()> kept = std::move(callback);
    callback = nullptr;
    if (kept) kept();
}

}  // namespace Game::Utils::LiveOps
