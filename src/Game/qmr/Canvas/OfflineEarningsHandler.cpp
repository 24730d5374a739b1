/*
 * Switches a scene between two panel variants: Awake passes the configured variantUI to Select,
 * which uses Toggle to turn the losing panel off before the chosen one on.
 */
#include "Game/qmr/Canvas/OfflineEarningsHandler.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/qmr/Canvas/OfflineEarnings.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"

namespace Game::qmr::Canvas {

namespace {

// An unset panel is skipped; a panel without a canvas still has its component and object switched.
void Toggle(OfflineEarnings* panel, bool on) {
    if (panel == nullptr) return;
    panel->SetEnabled(on);
    if (auto* canvas = panel->canvas.get()) canvas->SetEnabled(on);
    panel->gameObject()->SetActive(on);
}

}  // namespace

void OfflineEarningsHandler::Awake() {
    GameBehaviour::Awake();
    Select(Core::Config::ABConfigsHandler::offlineEarningsConfig.variantUI);
}

void OfflineEarningsHandler::Select(bool variantUI) {
    // Off first: the two never show at once, not even for a frame.
    Toggle(variantUI ? _offlineEarningsLegacy.get() : _offlineEarningsPhoenix.get(), false);
    Toggle(variantUI ? _offlineEarningsPhoenix.get() : _offlineEarningsLegacy.get(), true);
}

}  // namespace Game::qmr::Canvas
