/*
 * Switches off the root canvases sorted below its own while enabled, and remembers exactly those
 * so that OnDisable can undo it.
 */
#include "Game/UI/Utils/CanvasCover.h"

#include "engine/UI/Canvas.h"

namespace Game::UI::Utils {

void CanvasCover::OnEnable() {
    auto* own = GetComponent<Engine::UI::Canvas>();
    if (own == nullptr) return;
    const std::vector<Engine::UI::Canvas*> all = Engine::UI::Canvas::allCanvases();
    for (Engine::UI::Canvas* canvas : all) {
        if (canvas == own || !canvas->isRootCanvas() || !canvas->enabled() ||
            canvas->sortingOrder() >= own->sortingOrder())
            continue;
        canvas->SetEnabled(false);
        _covered.emplace_back(canvas);
    }
}

void CanvasCover::OnDisable() {
    // A remembered canvas may have been destroyed or switched back on meanwhile; both are skipped.
    for (auto& ref : _covered)
        if (Engine::UI::Canvas* canvas = ref.get(); canvas != nullptr && !canvas->enabled())
            canvas->SetEnabled(true);
    _covered.clear();
}

}  // namespace Game::UI::Utils
