#pragma once
// UICamera: the camera the interface canvases outside the screen frame draw through. Every
// UICameraCanvas that wakes while this component is enabled gets it as its canvas's world camera;
// canvases that woke before it are found when it is enabled.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Ref.h"
#include "engine/Rendering/Camera.h"

namespace Game::UI::Canvases {
class UICameraCanvas;
}

namespace Game::Others::VirtualCamera {

class UICamera : public Engine::Clonable<UICamera, Core::GameBehaviour>,
                 public Core::IEventSubscriberDeclarator {
public:
    /// None: the camera on this object.
    Engine::Ref<Engine::Camera> camera;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(camera); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCanvasCreated(UI::Canvases::UICameraCanvas* canvas);

    bool _subscribed = false;
};

}  // namespace Game::Others::VirtualCamera
