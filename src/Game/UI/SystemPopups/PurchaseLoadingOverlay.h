#pragma once
// PurchaseLoadingOverlay: covers the screen while a purchase or restoration runs, so nothing else
// is pressed meanwhile. Opened and closed by the purchase flow's overlay handler.

#include "Halvorn/UIFramework/UIScreen.h"

namespace Game::UI::SystemPopups {

class PurchaseLoadingOverlay
    : public Engine::Clonable<PurchaseLoadingOverlay, Halvorn::UIFramework::UIScreen<>> {};

}  // namespace Game::UI::SystemPopups
