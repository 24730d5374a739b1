#pragma once
// Base of the UI components: a Behaviour that lives on a RectTransform and hears when that
// rectangle changes size. A UI component added to an object without a RectTransform gives the
// object one (the first time rectTransform() is asked).

#include "engine/Core/Behaviour.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI {

class Canvas;
class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;

/// What a UI component is, so the canvas and layout walks need no dynamic_cast.
enum UIRole : uint32_t {
    RoleNone = 0,
    RoleGraphic = 1 << 0,
    RoleCanvas = 1 << 1,
    RoleCanvasGroup = 1 << 2,
    RoleClipper = 1 << 3,
    RoleRaycaster = 1 << 4,
    RoleLayoutGroup = 1 << 5,
    RoleLayoutSelfController = 1 << 6,
};

class UIBehaviour : public Behaviour {
public:
    ~UIBehaviour() override;
    // Public so the frame loop sees that UI components without their own per-frame callbacks
    // do not tick (a subclass that overrides one, even non-publicly, still ticks).
    using Behaviour::FixedUpdate;
    using Behaviour::LateUpdate;
    using Behaviour::Update;

    RectTransform* rectTransform() const;
    /// Whether the component runs (enabled, object active, OnEnable done).
    bool IsActive() const { return isActiveAndEnabled(); }
    /// The nearest enabled Canvas on this object or above (cached; refreshed on re-parenting).
    Canvas* canvas() const;

    /// The rectangle changed size or moved within its own space.
    virtual void OnRectTransformDimensionsChange() {}

    /// Role bits of this component's class.
    virtual uint32_t uiRoles() const { return RoleNone; }
    virtual ILayoutElement* asLayoutElement() { return nullptr; }
    virtual ILayoutController* asLayoutController() { return nullptr; }
    virtual const ILayoutIgnorer* asLayoutIgnorer() const { return nullptr; }

protected:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour& other) : Behaviour(other) {}

    void Awake() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    void Register() const;

    mutable Ref<RectTransform> _rect;
    mutable Ref<Canvas> _canvas;
    /// Canvas::hierarchyVersion() when _canvas was looked up (0: never).
    mutable uint64_t _canvasVersion = 0;
};

}  // namespace Engine::UI
