#pragma once
// The layout system's roles. Elements report sizes (computed in CalculateLayoutInput*, read
// through LayoutUtility); controllers set rectangles; groups control their children and self
// controllers (fitters) their own rectangle. A rebuild runs, per axis, every element's
// calculation bottom-up and then every controller top-down: horizontal first, then vertical, so
// heights may depend on widths (wrapped text).

namespace Engine::UI {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    /// The element with the highest priority on an object wins; values below 0 mean "not set".
    virtual int layoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// A controller of its children's rectangles (layout groups).
class ILayoutGroup : public ILayoutController {};

/// A controller of its own rectangle (content size fitters).
class ILayoutSelfController : public ILayoutController {};

/// An object whose layout elements and rectangle layout groups leave alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace Engine::UI
