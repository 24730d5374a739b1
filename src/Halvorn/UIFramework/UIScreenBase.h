#pragma once
// The base of every screen, panel and popup: what the frame and its layers need of a screen.
// Screens are addressed by their concrete type (screenType()). The fields are set on the
// screen's template; CloseRequest is set by the layer that holds the screen.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "Halvorn/UIFramework/ScreenProperties.h"
#include "Halvorn/UIFramework/UITransition.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Behaviour.h"
#include "engine/UI/CanvasGroup.h"

namespace Halvorn::UIFramework {

class UIScreenBase : public Engine::Behaviour {
public:
    /// Played when opening; none = no animation.
    Engine::Ref<UITransition> AnimIn;
    /// Played when closing; none = no animation.
    Engine::Ref<UITransition> AnimOut;
    /// Switched off while a full-screen screen hides this one.
    Engine::Ref<Engine::Animator> Animator;
    /// Alpha and pointer blocking used when a full-screen screen hides this one.
    Engine::Ref<Engine::UI::CanvasGroup> CanvasGroup;
    bool RequiresInventoryAbove = false;
    /// On popup-type layers, no background blocker for this screen.
    bool DontShowBlockBackground = false;
    bool IsFullScreen = false;
    /// With IsFullScreen, moves the 3D camera aside while open.
    bool MoveCamera = true;
    /// Set by the layer: the screen calls it with its own type to ask to be closed.
    std::function<void(std::type_index)> CloseRequest;

    bool IsFullScreenPopup() const { return IsFullScreen; }
    bool ShouldMoveCamera() const { return MoveCamera; }
    /// The concrete type the frame addresses this screen by.
    std::type_index screenType() const { return typeid(*this); }

    /// The layer registers and creates only screens for which this is true.
    virtual bool CanInstantiate() const { return true; }
    /// One-time set-up right after creation.
    virtual void InitScreen() = 0;
    /// Opens (does nothing when already open or opening); the callback runs when the opening
    /// transition has finished (inside the call when immediate or without a transition).
    virtual void Open(std::shared_ptr<ScreenProperties> props,
                      std::function<void()> onTransitionCompleteCallback, bool immediate) = 0;
    /// Closes (does nothing when closed or already closing).
    virtual void Close(std::function<void()> onTransitionCompleteCallback, bool immediate) = 0;
    /// From the start of an opening to the start of a closing.
    virtual bool IsVisible() const = 0;
    /// From the end of the opening transition to the end of the closing transition.
    virtual bool IsShown() const = 0;

    void OnCloned(const Engine::CloneMap& map) override;

    /// A readable name of a type for logs ("Game::UI::SettingsScreen").
    static std::string TypeName(const std::type_info& type);
    static std::string TypeName(std::type_index type);

protected:
    UIScreenBase() = default;
    UIScreenBase(const UIScreenBase& other);
};

}  // namespace Halvorn::UIFramework
