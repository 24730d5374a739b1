#pragma once
// UIManager: puts up the windows that live outside the screen framework, each made from its
// template as a child of this object, on a canvas of its own: confirmation windows (one per call,
// each removing itself), the loading window (one at most, shown and removed by its callers) and
// currency sequences (run as routines of this component). At initialisation it raises the
// windows' sorting orders when the optimisation record asks for it, and clears the rate prompt's
// display conditions.
//
// A template that builds nothing, or an object without the expected window component, is logged
// and the call does nothing more.

#include <string>

#include "Game/Managers/Base/BaseManager.h"
#include "Game/Managers/UI/IUIManager.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Game::Managers::UI {

class IProgressBarWindow;

class UIManager : public Base::BaseManager, public IUIManager, public Engine::IInitializable {
public:
    static constexpr int OptimizationSortingOrderOffset = 500;

    // Set in the scene.
    Engine::Template confirmationWindowCanvasTemplate;
    Engine::Template progressBarWindowCanvasTemplate;
    Engine::Template getCurrencySequenceCanvasTemplate;

    void Initialize() override;

    void ShowConfirmationWindow(const std::string& message, std::function<void()> onClosed = {}) override;
    void CreateGetCurrencySequenceCanvas(const Engine::Template& currencyIconTemplate,
                                         const Engine::BigInteger& currencyAmount,
                                         Engine::Vector3 worldMoveToPosition, bool doShineEffect) override;
    void ToggleProgressBarWindow(bool on) override;
    void TryToSetProgressBarPercentage(float percentage) override;
    void TryToSetProgressBarMessage(const std::string&) override {}

    void ShowProgressBarWindow();
    void HideProgressBarWindow();
    /// The loading window shown, or null.
    Engine::GameObject* progressBarWindowCanvas() const { return _progressBarWindowCanvas.get(); }
    /// Added to the sorting order of confirmation windows and currency sequences.
    int sortingOrderOffset() const { return _sortingOrderOffset; }

private:
    Engine::GameObject* MakeWindow(const Engine::Template& windowTemplate, const char* what);

    Engine::Ref<Engine::GameObject> _progressBarWindowCanvas;
    IProgressBarWindow* _progressBar = nullptr;
    int _sortingOrderOffset = 0;
};

}  // namespace Game::Managers::UI
