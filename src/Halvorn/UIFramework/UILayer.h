#pragma once
// One named layer of the UI frame: a stretched child of the frame that creates, opens and closes
// the screens registered for it. Later children draw on top. Popup-type layers block pointer
// input while a screen animates, keep a dimming background blocker under their top screen and
// can nest screens inside others; other layers just open and close.

#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "Halvorn/UIFramework/UIScreenBase.h"
#include "Halvorn/UIFramework/UISettings.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"

namespace Halvorn::UIFramework {

class UILayer : public Engine::Clonable<UILayer, Engine::Behaviour> {
public:
    /// (screen template component, parent transform) -> the new screen object.
    using ScreenFactory = std::function<Engine::GameObject*(UIScreenBase*, Engine::Transform*)>;

    Engine::Event<UIScreenBase*> RequestUIInteractionBlock;
    Engine::Event<UIScreenBase*> RequestUIInteractionUnblock;
    Engine::Event<UIScreenBase*> OnScreenOpening;
    Engine::Event<UIScreenBase*> OnScreenOpened;
    Engine::Event<UIScreenBase*> OnScreenClosing;
    Engine::Event<UIScreenBase*> OnScreenClosed;
    /// (the screen or none, the blocker's transform, isOpening).
    Engine::Event<UIScreenBase*, Engine::Transform*, bool> OnBackgroundBlockerRefreshed;

    /// Registers the layer's screen types and creates those not loaded on demand.
    void InitializeLayer(const LayerInfo& layerInfo, std::function<void(UIScreenBase*)> screenCreatedCallback,
                         ScreenFactory customScreenFactory);

    /// Opens a registered screen; false (logged) for a type this layer does not hold.
    bool OpenScreen(std::type_index type, std::shared_ptr<ScreenProperties> properties, bool immediate);
    template <class T>
    bool OpenScreen(std::shared_ptr<ScreenProperties> properties = {}, bool immediate = false) {
        return OpenScreen(typeid(T), std::move(properties), immediate);
    }
    /// Popup-type layers show the blocker and finish the bookkeeping after delay real seconds.
    bool OpenScreenWithDelay(std::type_index type, float delay, std::shared_ptr<ScreenProperties> properties,
                             bool immediate);
    template <class T>
    bool OpenScreenWithDelay(float delay, std::shared_ptr<ScreenProperties> properties = {},
                             bool immediate = false) {
        return OpenScreenWithDelay(typeid(T), delay, std::move(properties), immediate);
    }
    void CloseScreen(std::type_index type, bool immediate);
    template <class T>
    void CloseScreen(bool immediate = false) {
        CloseScreen(typeid(T), immediate);
    }
    void CloseAllNestedScreens();

    /// The created screen, or null.
    UIScreenBase* GetScreen(std::type_index type) const;
    template <class T>
    T* GetScreen() const {
        return dynamic_cast<T*>(GetScreen(typeid(T)));
    }
    std::vector<UIScreenBase*> GetVisibleScreens() const;
    bool IsAnyScreenVisible() const { return !GetVisibleScreens().empty(); }
    std::vector<UIScreenBase*> GetAllScreens() const;
    std::vector<std::type_index> GetAllScreenTypes() const;
    bool HoldsType(std::type_index type) const;
    const LayerInfo& GetLayerInfo() const { return _layerInfo; }
    /// Open screens in the order their opening was registered (the last is the top one).
    std::vector<UIScreenBase*> OpenedScreens() const;
    Engine::GameObject* backgroundBlocker() const { return _blocker.get(); }
    /// The first ScreenInfo whose template has this type, or null.
    const ScreenInfo* FindInfo(std::type_index type) const;

private:
    UIScreenBase* CreateScreen(std::type_index type);
    void CreateBlocker();
    void ShowBlocker(bool fade);
    void RefreshBlocker(UIScreenBase* screen);
    void ApplyDestroyOnClose(std::type_index type, UIScreenBase* screen);
    void MoveToTop(UIScreenBase* screen);
    void MoveToBottom(UIScreenBase* screen);
    void RemoveOpened(UIScreenBase* screen);
    bool IsNested(UIScreenBase* screen) const;
    Engine::Routine DelayedOpen(std::type_index type, float delay);

    LayerInfo _layerInfo;
    std::function<void(UIScreenBase*)> _onScreenCreated;
    ScreenFactory _factory;
    /// Registered types in registration order; an empty ref until the screen is created.
    std::vector<std::pair<std::type_index, Engine::Ref<UIScreenBase>>> _screensByType;
    Engine::Ref<Engine::GameObject> _blocker;
    std::vector<Engine::Ref<UIScreenBase>> _openedScreens;
    std::vector<Engine::Ref<UIScreenBase>> _nestedScreens;
};

}  // namespace Halvorn::UIFramework
