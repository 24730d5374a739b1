#include "Game/UI/Others/AfterCrashPanel.h"

#include <string>

#include "Game/Utils/InvariantNumber.h"
#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::UI::Others {

void AfterCrashPanel::Show(const Engine::BigInteger& coins, int distance, bool newRecord,
                           float gateMultiplicator) {
    _shown = true;
    gameObject()->SetActive(true);
    if (auto* t = distanceText.get()) t->SetText(std::to_string(distance) + " m");
    std::string pay = "+" + Utils::Others::Extensions::ToStringWithLetter(coins) + " coins";
    if (gateMultiplicator != 0.0f)
        pay += "  (gates x" + Utils::InvariantNumber::Format(gateMultiplicator) + ")";
    if (auto* t = coinsText.get()) t->SetText(pay);
    if (auto* t = newRecordText.get()) t->gameObject()->SetActive(newRecord);
    if (auto* b = collectButton.get()) b->transform()->SetLocalScale(Engine::Vector3::one());
    if (auto* g = canvasGroup.get()) g->SetAlpha(1.0f);
    ToggleInteractable(true);
}

void AfterCrashPanel::Hide() {
    _shown = false;
    ToggleInteractable(false);
    gameObject()->SetActive(false);
}

void AfterCrashPanel::ToggleInteractable(bool on) {
    if (auto* g = canvasGroup.get()) {
        g->SetInteractable(on);
        g->SetBlocksRaycasts(on);
    }
}

}  // namespace Game::UI::Others
