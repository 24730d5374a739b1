#pragma once
// UIScreen<TProps>: the base of every concrete screen, with typed opening properties and the
// hooks concrete screens override. State: closed (inactive) -> opening (active, visible) -> open
// (visible and shown) -> closing (active, shown, no longer visible) -> closed.
//
// Interrupted transitions end consistently: a close during the opening cancels the opening's
// transition (its completion never runs) and closes; an open during the closing cancels the
// closing's transition and opens again from where the screen is. A completion that belongs to a
// cancelled run is dropped, so the layer's bookkeeping only ever sees the run that finishes.

#include <memory>
#include <type_traits>

#include "Halvorn/UIFramework/UIScreenBase.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"

namespace Halvorn::UIFramework {

/// UIScreen<> is the form for screens opened without properties of their own.
template <class TProps = ScreenProperties>
class UIScreen : public UIScreenBase {
    static_assert(std::is_base_of_v<ScreenProperties, TProps>, "TProps must derive from ScreenProperties");

public:
    /// The properties of the last opening that passed any.
    std::shared_ptr<TProps> Properties;

    void InitScreen() override { OnCreated(); }
    void Open(std::shared_ptr<ScreenProperties> props, std::function<void()> onTransitionCompleteCallback,
              bool immediate) override;
    void Close(std::function<void()> onTransitionCompleteCallback, bool immediate) override;
    bool IsVisible() const override { return isVisible; }
    bool IsShown() const override { return isShown; }
    /// Asks the layer to close this screen (close buttons are bound to it).
    virtual void UI_Close() {
        if (CloseRequest) CloseRequest(screenType());
    }

protected:
    UIScreen() = default;
    UIScreen(const UIScreen& other) : UIScreenBase(other), Properties(other.Properties) {}

    virtual void OnCreated() {}
    /// An opening starts: the object is active and visible, before the in-transition.
    virtual void OnOpening() {}
    /// The in-transition has finished and the layer's completion has run.
    virtual void OnOpened() {}
    /// A closing starts, before the out-transition.
    virtual void OnClosing() {}
    /// The out-transition has finished, the object is inactive and the layer's completion ran.
    virtual void OnClosed() {}
    virtual void OnDestroyed() {}
    void OnDestroy() override { OnDestroyed(); }

    bool isVisible = false;
    bool isShown = false;

private:
    /// Runs a transition (or, without one, switches at once) and then completion.
    void Animate(UITransition* transition, std::function<void()> completion, bool opening);

    uint64_t _run = 0;  // the current transition run; older completions are stale
    bool _closing = false;
};

template <class TProps>
void UIScreen<TProps>::Open(std::shared_ptr<ScreenProperties> props, std::function<void()> callback,
                            bool immediate) {
    if (props) {
        auto typed = std::dynamic_pointer_cast<TProps>(props);
        if (!typed) {
            Engine::Debug::LogError("Properties passed have wrong type! (" + TypeName(typeid(*props)) +
                                        " instead of " + TypeName(typeid(TProps)) + ")",
                                    this);
            return;
        }
        Properties = std::move(typed);
    }
    Engine::GameObject* go = gameObject();
    if (go->activeSelf()) {
        if (isVisible) return;  // open or opening already
        // Still closing: stop the closing and open again from here.
        if (UITransition* out = AnimOut.get()) out->Cancel(transform());
        _closing = false;
    } else {
        go->SetActive(true);
    }
    isVisible = true;
    OnOpening();
    const uint64_t run = ++_run;
    Engine::Ref<UIScreen> self(this);
    Animate(
        immediate ? nullptr : AnimIn.get(),
        [self, run, callback = std::move(callback)] {
            UIScreen* s = self.get();
            if (s == nullptr || s->_run != run) return;
            s->isShown = true;
            if (callback) callback();
            if (self) self->OnOpened();
        },
        true);
}

template <class TProps>
void UIScreen<TProps>::Close(std::function<void()> callback, bool immediate) {
    Engine::GameObject* go = gameObject();
    if (!go->activeSelf()) return;
    if (_closing) return;  // already closing: the running closing completes
    // An opening still running stops; its completion is dropped.
    if (UITransition* in = AnimIn.get()) in->Cancel(transform());
    OnClosing();
    isVisible = false;
    _closing = true;
    const uint64_t run = ++_run;
    Engine::Ref<UIScreen> self(this);
    Animate(
        immediate ? nullptr : AnimOut.get(),
        [self, run, callback = std::move(callback)] {
            UIScreen* s = self.get();
            if (s == nullptr || s->_run != run) return;
            s->_closing = false;
            s->isShown = false;
            s->gameObject()->SetActive(false);
            if (callback) callback();
            if (self) self->OnClosed();
        },
        false);
}

template <class TProps>
void UIScreen<TProps>::Animate(UITransition* transition, std::function<void()> completion, bool opening) {
    if (transition != nullptr) {
        transition->Animate(transform(), std::move(completion));
        return;
    }
    gameObject()->SetActive(opening);
    isVisible = opening;
    isShown = opening;
    completion();
}

}  // namespace Halvorn::UIFramework
