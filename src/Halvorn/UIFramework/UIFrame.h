#pragma once
// UIFrame: the game's one screen manager, on the persistent UI canvas. Its named layers (bottom
// first) hold screens created from the templates of the settings; screens are opened and closed
// by type. It switches pointer input off while a popup animates, hides what a full-screen screen
// covers (and moves the 3D camera aside), lets the back key close the top popup that allows it,
// and reports screen creation, opening and closing.
//
// Opening or closing a type no layer holds is a caller mistake that is logged and reported as a
// failure (false); nothing opens and no event is raised.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Halvorn/UIFramework/UILayer.h"
#include "Halvorn/UIFramework/UISettings.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Event.h"
#include "engine/Rendering/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GraphicRaycaster.h"

namespace Halvorn::UIFramework {

class UIFrame : public Engine::Clonable<UIFrame, Engine::Behaviour> {
public:
    Engine::Event<UIScreenBase*> OnScreenCreated;
    /// Right after an open request (before an animated screen finishes its in-transition).
    Engine::Event<std::type_index> OnScreenOpened;
    /// After the out-transition.
    Engine::Event<std::type_index> OnScreenClosed;

    /// The camera of the game world, moved aside by full-screen screens.
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<Engine::UI::Canvas> mainCanvas;
    /// Builds screens from templates; none: clone the template under the layer.
    UILayer::ScreenFactory screenFactory;

    static constexpr const char* PopupsLayersNames[2] = {"Popups", "SystemPopups"};

    void Construct(const UISettings& settings, Engine::UI::Canvas* canvas);
    /// Builds the layers; onComplete (may be empty) runs at the end. Fails (logged, stays
    /// uninitialised) on a screen type listed twice or two layers of one name.
    void Initialize(std::function<void()> onComplete = {}, Engine::Camera* cam = nullptr);
    void SetScreenFactory(UILayer::ScreenFactory factory) { screenFactory = std::move(factory); }
    /// Makes cam the canvas's world camera and re-applies the sorting settings; null is ignored.
    void SetCamera(Engine::Camera* cam);
    void SetMainCamera(Engine::Camera* cam);

    template <class T>
    bool Open(std::shared_ptr<ScreenProperties> properties = {}, bool immediate = false) {
        return Open(typeid(T), std::move(properties), immediate);
    }
    /// Opens unless visible, then raises OnScreenOpened; false for a type no layer holds.
    bool Open(std::type_index type, std::shared_ptr<ScreenProperties> properties = {},
              bool immediate = false);
    template <class T>
    bool OpenScreenWithDelay(float delay, std::shared_ptr<ScreenProperties> properties = {},
                             bool immediate = false);
    template <class T>
    void Close(bool immediate = false) {
        if (IsVisible<T>() && GetLayer(typeid(T)) != nullptr) Close(typeid(T), immediate);
    }
    /// Closes through the type's layer (no visibility test); a type no layer holds is logged.
    void Close(std::type_index type, bool immediate = false);
    template <class T>
    bool IsVisible() const {
        return IsVisible(typeid(T));
    }
    bool IsVisible(std::type_index type) const;
    template <class T>
    bool IsShown() const {
        return IsShown(typeid(T));
    }
    bool IsShown(std::type_index type) const;
    template <class T>
    T* GetScreen() const {
        return dynamic_cast<T*>(GetScreen(typeid(T)));
    }
    UIScreenBase* GetScreen(std::type_index type) const;
    /// The layer of that name (null, logged, for an unknown name).
    UILayer* GetLayer(const std::string& name) const;
    /// The layer holding the type, or null.
    UILayer* GetLayer(std::type_index type) const;
    template <class T>
    UILayer* GetLayer() const {
        return GetLayer(typeid(T));
    }
    std::vector<UILayer*> GetAllLayers() const;
    void CloseAllNestedScreens();
    bool IsAnyPopupOpened() const;

    Engine::UI::Canvas* MainCanvas() const { return mainCanvas.get(); }
    Engine::Camera* UICamera() const;
    Engine::Camera* MainCamera() const { return mainCamera.get(); }
    bool IsInitialized() const { return _initialized; }
    bool IsInventoryAbove() const { return _inventoryAbove; }
    const UISettings& uiSettings() const { return _settings; }
    /// Fills the inventory slot with a screen that full-screen popups may lift above everything.
    void SetInventory(UIScreenBase* inventory);

protected:
    void Update() override;

private:
    UILayer* CreateLayer(const LayerInfo& info);
    void Block(bool blocked);
    void OnLayerScreenOpened(UIScreenBase* screen);
    void OnLayerScreenClosing(UIScreenBase* screen);
    void OnBlockerRefreshed(UIScreenBase* screen);
    void HandleBackKey();

    UISettings _settings;
    Engine::Ref<Engine::UI::GraphicRaycaster> _raycaster;
    std::vector<std::pair<std::string, Engine::Ref<UILayer>>> _layersByName;
    std::vector<std::pair<std::type_index, Engine::Ref<UILayer>>> _layersByScreenType;
    // Full-screen bookkeeping, per full-screen screen.
    std::map<const UIScreenBase*, std::vector<Engine::Ref<UIScreenBase>>> _backgroundScreens;
    std::map<const UIScreenBase*, std::map<const UIScreenBase*, float>> _openedScreensAlpha;
    std::map<const UIScreenBase*, Engine::Vector3> _cameraOffsets;
    // The inventory slot.
    Engine::Ref<UIScreenBase> _inventory;
    Engine::Ref<Engine::Transform> _inventoryParent;
    int _inventorySiblingIndex = 0;
    bool _inventoryAbove = false;
    bool _initialized = false;
};

template <class T>
bool UIFrame::OpenScreenWithDelay(float delay, std::shared_ptr<ScreenProperties> properties, bool immediate) {
    UILayer* layer = GetLayer(typeid(T));
    if (layer == nullptr) {
        Engine::Debug::LogError("[UIFrame] No layer holds screen type " + UIScreenBase::TypeName(typeid(T)),
                                this);
        return false;
    }
    return layer->OpenScreenWithDelay(typeid(T), delay, std::move(properties), immediate);
}

}  // namespace Halvorn::UIFramework
