/*
 * Copies the lower-left and upper-right offsets of a given rectangle onto its own, and changes
 * nothing if either rectangle is missing.
 */
#include "Game/UI/SafeAreas/SafeAreaIgnorer.h"

namespace Game::UI::SafeAreas {

void SafeAreaIgnorer::UpdateRectTransform(Engine::UI::RectTransform* clone) {
    auto* rt = Engine::UI::RectTransform::Cast(transform());
    if (clone == nullptr || rt == nullptr) return;
    rt->SetOffsetMin(clone->offsetMin());
    rt->SetOffsetMax(clone->offsetMax());
}

}  // namespace Game::UI::SafeAreas
