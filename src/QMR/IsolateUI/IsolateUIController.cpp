/*
 * Lifts one object above the overlay by raising its canvas's sorting order, and puts that order
 * back afterwards. Isolate releases the previous target before taking a new one, so the single
 * saved order always belongs to the current canvas.
 */
#include "QMR/IsolateUI/IsolateUIController.h"

#include "engine/Core/GameObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"

namespace QMR::IsolateUI {

namespace {
void Show(const Engine::Ref<Engine::GameObject>& object, bool on) {
    if (Engine::GameObject* go = object.get()) go->SetActive(on);
}
}  // namespace

void IsolateUIController::Isolate(Engine::GameObject* targetObject, bool withHandClick,
                                  Engine::Camera* camera) {
    Show(bgCamera, camera != nullptr);
    Show(bgOverlay, camera == nullptr);
    if (Engine::UI::Canvas* canvas = extraCanvas.get()) {
        canvas->renderMode = camera != nullptr ? Engine::UI::RenderMode::ScreenSpaceCamera
                                               : Engine::UI::RenderMode::ScreenSpaceOverlay;
        canvas->SetWorldCamera(camera);
    }
    // Must come before the order is read below. Isolating the same object twice would otherwise
    // save the raised order as the original, and Unisolate could no longer lower it.
    if (_currentIsolatedObject) Unisolate();
    // A null target still switches the backgrounds and releases the previous object, but
    // spotlights nothing.
    if (targetObject == nullptr) return;
    _currentIsolatedObject = targetObject;
    Show(overlayObject, true);

    Engine::UI::Canvas* canvas = targetObject->GetComponent<Engine::UI::Canvas>();
    if (canvas == nullptr) {
        canvas = targetObject->AddComponent<Engine::UI::Canvas>();
        targetObject->AddComponent<Engine::UI::GraphicRaycaster>();
    }
    // Kept apart from the object so that Unisolate can restore the order without looking the
    // canvas up again.
    _currentIsolatedCanvas = canvas;
    _originalSortingOrder = canvas->sortingOrder();
    // Without this flag a nested canvas sorts with its parent and its own order has no effect.
    canvas->overrideSorting = true;
    canvas->SetSortingOrder(isolatedOrder);

    if (!withHandClick) return;
    Engine::UI::RectTransform* hand = handClick.get();
    if (hand == nullptr) return;
    hand->gameObject()->SetActive(true);
    // The target's world position goes through screen space into the hand's parent rectangle,
    // because the two objects may sit under different parents. If the conversion fails, the hand
    // is shown where it last was.
    const Engine::Vector2 screen =
        Engine::UI::RectTransformUtility::WorldToScreenPoint(camera, targetObject->transform()->position());
    auto* parent = dynamic_cast<Engine::UI::RectTransform*>(hand->parent());
    Engine::Vector2 local;
    if (parent != nullptr &&
        Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, camera, local))
        hand->SetAnchoredPosition(local);
}

// Can be called with nothing isolated: the canvas reference is then empty, and only the overlay
// and hand are hidden.
void IsolateUIController::Unisolate() {
    Show(overlayObject, false);
    if (Engine::UI::Canvas* canvas = _currentIsolatedCanvas.get())
        canvas->SetSortingOrder(_originalSortingOrder);
    _currentIsolatedCanvas = nullptr;
    _currentIsolatedObject = nullptr;
    if (Engine::UI::RectTransform* hand = handClick.get()) hand->gameObject()->SetActive(false);
}

}  // namespace QMR::IsolateUI
