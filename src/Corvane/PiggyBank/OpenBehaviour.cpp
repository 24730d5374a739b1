/*
 * Runs the breaking of the bank as a sequence of taps. Reset hides the display, StartAnimation
 * fades it in and stores the callback, and AddClick counts a tap and fades to the image that
 * StateIndex picks. The tap that reaches clicksAmount hands over the callback; further taps are
 * ignored until the counter is set back to 0.
 */
#include "Corvane/PiggyBank/OpenBehaviour.h"

#include <algorithm>
#include <cmath>

#include "Game/Utils/LiveOps/PanelState.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Text.h"

namespace Corvane::PiggyBank {

using Engine::Tweening::Tweens;

namespace {

void SetAlpha(Engine::UI::Graphic* graphic, float alpha) {
    if (graphic == nullptr) return;
    Engine::Color c = graphic->color();
    c.a = alpha;
    graphic->SetColor(c);
}

}  // namespace

// Spreads the taps evenly over the images and rounds down. With 6 taps and 4 images, tap 1 gives
// 0, tap 3 gives 1 (from 1.5) and tap 6 gives 3, the last image. No images gives -1, and a tap
// count of 0 or less goes straight to the last image.
int OpenBehaviour::StateIndex(int counter, int clicksAmount, int count) {
    if (count <= 0) return -1;
    float ratio = clicksAmount > 0
                      ? std::clamp(static_cast<float>(counter) / static_cast<float>(clicksAmount), 0.0f, 1.0f)
                      : 1.0f;
    return static_cast<int>(std::floor(ratio * static_cast<float>(count - 1)));
}

void OpenBehaviour::Reset() {
    if (auto* group = canvas.get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    counter = 0;
    SetAlpha(tap1.get(), 0.0f);
    SetAlpha(tap2.get(), 0.0f);
    SetAlpha(hand.get(), 0.0f);
}

void OpenBehaviour::StartAnimation(std::function<void()> callback, int amountValue) {
    if (auto* text = amount.get()) text->SetText(std::to_string(amountValue));
    _callback = std::move(callback);
    for (size_t i = 1; i < piggyStates.size(); ++i) SetAlpha(piggyStates[i].get(), 0.0f);
    if (auto* g = hand.get()) Tweens::Fade(g, 1.0f, 0.5f).SetUpdate(true);
    if (auto* g = tap1.get()) Tweens::Fade(g, 1.0f, 0.3f).SetUpdate(true);
    if (auto* group = canvas.get()) {
        Tweens::Fade(group, 1.0f, 0.5f).SetUpdate(true);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    counter = 0;
}

void OpenBehaviour::AddClick() {
    // Stops extra taps after the break from handing over the callback again.
    if (counter >= clicksAmount) return;
    if (auto* g = tap1.get()) Tweens::Fade(g, 0.0f, 0.3f).SetUpdate(true);
    if (auto* g = tap2.get()) Tweens::Fade(g, 1.0f, 0.3f).SetUpdate(true);
    ++counter;
    UpdateStates();
    if (counter == clicksAmount) {
        Game::Utils::LiveOps::PanelState::HandBack(_callback);
    } else if (counter > clicksAmount / 2) {
        // With 6 taps the hand fades out from the fourth, once more than half are done.
        if (auto* g = hand.get()) Tweens::Fade(g, 0.0f, 0.3f).SetUpdate(true);
    }
}

void OpenBehaviour::UpdateStates() {
    int index = StateIndex(counter, clicksAmount, static_cast<int>(piggyStates.size()));
    for (int i = 0; i < static_cast<int>(piggyStates.size()); ++i) {
        auto* image = piggyStates[static_cast<size_t>(i)].get();
        if (image == nullptr) continue;
        // The new image appears in 0.3 seconds while the others take 0.5 to go, so the old one is
        // still fading when the new one is complete.
        Tweens::Fade(image, i == index ? 1.0f : 0.0f, i == index ? 0.3f : 0.5f).SetUpdate(true);
    }
}

}  // namespace Corvane::PiggyBank
