/*
 * Builds each window from its template as a child of the manager's own object, then drives it
 * through the view interface found inside it. Confirmation windows and currency sequences are not
 * tracked afterwards. The loading window is held in a reference, next to a raw pointer to its bar,
 * until it is hidden. Initialize has to run before the first window is made for the sorting offset
 * to reach it.
 */
#include "Game/Managers/UI/UIManager.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/UI/IWindowViews.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "platform/RatePrompt/RatePrompt.h"

namespace Game::Managers::UI {

namespace {

// The view interfaces do not derive from Component, so each component is cross-cast; the first hit
// wins, and null means the template lacks the view.
template <class I>
I* FindView(Engine::GameObject* root) {
    for (Engine::Component* c : root->GetComponentsInChildren<Engine::Component>(true))
        if (auto* view = dynamic_cast<I*>(c)) return view;
    return nullptr;
}

// Adds to the order the template gave its canvas instead of replacing it: 950 with an offset of
// 500 becomes 1450.
void RaiseSortingOrder(Engine::GameObject* root, int offset) {
    if (offset == 0) return;
    if (auto* canvas = root->GetComponentInChildren<Engine::UI::Canvas>(true))
        canvas->SetSortingOrder(canvas->sortingOrder() + offset);
}

}  // namespace

void UIManager::Initialize() {
    if (Core::Config::ABConfigsHandler::oGOptimizationConfig.enabled)
        _sortingOrderOffset = OptimizationSortingOrderOffset;
    Platform::RatePrompt::RatePrompt::ClearDisplayConditions();
}

Engine::GameObject* UIManager::MakeWindow(const Engine::Template& windowTemplate, const char* what) {
    Engine::GameObject* window = Engine::Templates::Instantiate(windowTemplate.name(), transform(), false);
    if (window == nullptr)
        Engine::Debug::LogError(std::string("[UIManager] the ") + what + " template builds nothing");
    return window;
}

// No reference is kept, so two calls give two windows. When no window or view comes out, onClosed
// is dropped without being called.
void UIManager::ShowConfirmationWindow(const std::string& message, std::function<void()> onClosed) {
    Engine::GameObject* window = MakeWindow(confirmationWindowCanvasTemplate, "confirmation window");
    if (window == nullptr) return;
    RaiseSortingOrder(window, _sortingOrderOffset);
    if (auto* view = FindView<IConfirmationWindow>(window)) {
        view->Setup(message, std::move(onClosed));
        return;
    }
    Engine::Debug::LogError("[UIManager] the confirmation window template has no confirmation window");
    Engine::Object::Destroy(window);
}

void UIManager::CreateGetCurrencySequenceCanvas(const Engine::Template& currencyIconTemplate,
                                                const Engine::BigInteger& currencyAmount,
                                                Engine::Vector3 worldMoveToPosition, bool doShineEffect) {
    Engine::GameObject* window = MakeWindow(getCurrencySequenceCanvasTemplate, "currency sequence");
    if (window == nullptr) return;
    RaiseSortingOrder(window, _sortingOrderOffset);
    auto* view = FindView<IGetCurrencySequence>(window);
    // The canvas removes itself at the end of its routine, which runs on this component, so a
    // window whose routine cannot start is destroyed here.
    if (view == nullptr || !isActiveAndEnabled()) {
        Engine::Debug::LogError("[UIManager] cannot run the currency sequence");
        Engine::Object::Destroy(window);
        return;
    }
    StartRoutine(view->DoGetCurrencySequenceRoutine(currencyIconTemplate, currencyAmount, worldMoveToPosition,
                                                    doShineEffect));
}

void UIManager::ToggleProgressBarWindow(bool on) {
    if (on)
        ShowProgressBarWindow();
    else
        HideProgressBarWindow();
}

void UIManager::ShowProgressBarWindow() {
    if (_progressBarWindowCanvas) return;
    Engine::GameObject* window = MakeWindow(progressBarWindowCanvasTemplate, "loading window");
    if (window == nullptr) return;
    _progressBar = FindView<IProgressBarWindow>(window);
    if (_progressBar == nullptr)
        Engine::Debug::LogError("[UIManager] the loading window template has no progress bar");
    // Stored even without a progress bar, so that HideProgressBarWindow can still remove the
    // window.
    _progressBarWindowCanvas = window;
}

void UIManager::HideProgressBarWindow() {
    if (Engine::GameObject* window = _progressBarWindowCanvas.get()) Engine::Object::Destroy(window);
    _progressBarWindowCanvas.reset();
    // The pointer leads into the window being destroyed, so it is cleared along with the
    // reference.
    _progressBar = nullptr;
}

void UIManager::TryToSetProgressBarPercentage(float percentage) {
    if (!_progressBarWindowCanvas || _progressBar == nullptr) return;
    _progressBar->SetPercentage(percentage);
}

}  // namespace Game::Managers::UI
