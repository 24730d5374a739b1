/*
 * Hands one camera to the marked canvases by two routes that end in the same method: a scan of
 * existing canvases on enabling, and the creation event for later ones. Disabling ends the event
 * route but leaves the camera on canvases already served.
 */
#include "Game/Others/VirtualCamera/UICamera.h"

#include "Game/UI/Canvases/UICameraCanvas.h"
#include "engine/Core/GameObject.h"

namespace Game::Others::VirtualCamera {

using UI::Canvases::UICameraCanvas;

void UICamera::OnEnable() {
    GameBehaviour::OnEnable();
    if (!camera) camera = GetComponent<Engine::Camera>();
    // Subscribed before the scan so that no canvas falls between the two; one reached twice just
    // gets the same camera again.
    SubscribeToEvents();
    for (Engine::UI::Canvas* canvas : Engine::UI::Canvas::allCanvases())
        if (auto* marker = canvas->GetComponent<UICameraCanvas>()) OnCanvasCreated(marker);
}

void UICamera::OnDisable() {
    UnsubscribeFromEvents();
    GameBehaviour::OnDisable();
}

void UICamera::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    UICameraCanvas::onCreated.Subscribe(this, &UICamera::OnCanvasCreated);
}

void UICamera::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    UICameraCanvas::onCreated.Unsubscribe(this, &UICamera::OnCanvasCreated);
}

void UICamera::OnCanvasCreated(UICameraCanvas* canvas) {
    if (canvas == nullptr) return;
    if (Engine::UI::Canvas* target = canvas->canvas.get()) target->SetWorldCamera(camera.get());
}

}  // namespace Game::Others::VirtualCamera
