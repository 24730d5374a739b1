#pragma once
// The base of every screen's opening properties. A screen opened with properties of the wrong
// class reports it and stays as it was (UIScreen<TProps>).

#include "engine/Core/Ref.h"

namespace Halvorn::UIFramework {

class UIScreenBase;

class ScreenProperties {
public:
    ScreenProperties() = default;
    explicit ScreenProperties(bool isNestedScreen) : _isNestedScreen(isNestedScreen) {}
    ScreenProperties(bool isNestedScreen, UIScreenBase* putToSpecificScreen)
        : _isNestedScreen(isNestedScreen), ParentScreen(putToSpecificScreen) {}
    virtual ~ScreenProperties() = default;

    /// Open as a nested screen inside another screen of the layer.
    virtual bool IsNestedScreen() const { return _isNestedScreen; }

private:
    bool _isNestedScreen = false;

public:
    /// The screen to nest under; none: the layer's topmost child.
    Engine::Ref<UIScreenBase> ParentScreen;
};

}  // namespace Halvorn::UIFramework
