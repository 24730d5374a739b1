/*
 * Fills and hides the loading bar, then plays the transition in; the two managers are resolved
 * separately, so when one resolves to null the other still does its part.
 */
#include "Game/Content/Levels/PlaceholderLevelStart.h"

#include "Game/Core/DI/DiResolver.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "Game/Managers/UI/IUIManager.h"

namespace Game::Content::Levels {

void PlaceholderLevelStart::Start() {
    if (auto* ui = Core::DI::DiResolver::Resolve<Managers::UI::IUIManager>()) {
        ui->TryToSetProgressBarPercentage(1.0f);
        ui->ToggleProgressBarWindow(false);
    }
    if (auto* transitions = Core::DI::DiResolver::Resolve<Managers::Transitions::ITransitionsManager>())
        transitions->TryToPlayTransitionIn();
}

}  // namespace Game::Content::Levels
