#pragma once
// IsolateUIController: the spotlight. An overlay covers the whole screen and one interface object
// is lifted above it by giving its canvas an overriding sorting order (a canvas is added to an
// object that has none), optionally with a tapping hand placed on it. Only one object is
// spotlighted at a time; Unisolate gives the canvas its order back (override sorting and an added
// canvas stay, as they are harmless once the order is restored).

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine
namespace Engine::UI {
class Canvas;
class RectTransform;
}  // namespace Engine::UI

namespace QMR::IsolateUI {

class IsolateUIController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> overlayObject;
    /// Exactly one of the two is shown: the camera one with a UI camera, else the overlay one.
    Engine::Ref<Engine::GameObject> bgOverlay;
    Engine::Ref<Engine::GameObject> bgCamera;
    /// The tapping hand; its parent rectangle is the space it is placed in.
    Engine::Ref<Engine::UI::RectTransform> handClick;
    /// The canvas of the overlay; its render mode follows the camera.
    Engine::Ref<Engine::UI::Canvas> extraCanvas;
    int isolatedOrder = 2001;

    /// camera: the UI camera, or null for a screen-space overlay.
    void Isolate(Engine::GameObject* targetObject, bool withHandClick, Engine::Camera* camera);
    void Unisolate();

    Engine::GameObject* currentIsolatedObject() const { return _currentIsolatedObject.get(); }
    Engine::UI::Canvas* currentIsolatedCanvas() const { return _currentIsolatedCanvas.get(); }

private:
    Engine::Ref<Engine::GameObject> _currentIsolatedObject;
    Engine::Ref<Engine::UI::Canvas> _currentIsolatedCanvas;
    int _originalSortingOrder = 0;
};

}  // namespace QMR::IsolateUI
