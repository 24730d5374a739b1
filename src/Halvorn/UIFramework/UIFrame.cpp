/*
 * Builds one UI layer per settings entry and routes requests to open, close or find a screen, by
 * its type, to the layer that holds it. Construct must come before Initialize, which reads the
 * stored settings and canvas; Update ignores Escape until Initialize has succeeded. Layers answer
 * through events: the frame passes some on and uses others to switch pointer input, to hide what
 * lies beneath a full-screen screen and restore it on closing, or to move the inventory. Layer
 * order in the settings matters, since hiding walks it forwards and the back key backwards.
 */
#include "Halvorn/UIFramework/UIFrame.h"

#include <algorithm>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Input.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace Halvorn::UIFramework {

using Engine::Ref;

void UIFrame::Construct(const UISettings& settings, Engine::UI::Canvas* canvas) {
    _settings = settings;
    mainCanvas = canvas;
    Engine::Camera* cam = Engine::Camera::main();
    // The first camera tagged MainCamera stands in when main() gives none. If that fails too,
    // mainCamera stays null and full-screen screens open without the camera shift.
    if (cam == nullptr) {
        for (Engine::Camera* c : Engine::Camera::allCameras()) {
            if (c->CompareTag("MainCamera")) {
                cam = c;
                break;
            }
        }
    }
    mainCamera = cam;
}

// Sets the camera that renders the canvas, while SetMainCamera sets the one shifted for
// full-screen screens. Null leaves the canvas as it is, so Initialize may be given no camera.
void UIFrame::SetCamera(Engine::Camera* cam) {
    if (cam == nullptr) return;
    if (Engine::UI::Canvas* canvas = mainCanvas.get()) {
        canvas->SetWorldCamera(cam);
        canvas->SetSortingOrder(_settings.orderInLayer);
        canvas->sortingLayerName = _settings.sortingLayerName;
    }
}

void UIFrame::SetMainCamera(Engine::Camera* cam) {
    if (cam != nullptr) mainCamera = cam;
}

Engine::Camera* UIFrame::UICamera() const {
    Engine::UI::Canvas* canvas = mainCanvas.get();
    return canvas != nullptr ? canvas->worldCamera() : nullptr;
}

// When a duplicate is found, no layer has been created yet, _initialized stays false and
// onComplete is not called.
void UIFrame::Initialize(std::function<void()> onComplete, Engine::Camera* cam) {
    SetCamera(cam);
    if (Engine::UI::Canvas* canvas = mainCanvas.get())
        _raycaster = canvas->GetComponent<Engine::UI::GraphicRaycaster>();
    // Duplicates are refused before anything is built.
    std::vector<std::string> names;
    // Types are compared across all layers, not within one, because a screen type must lead to a
    // single layer. Entries without a usable template are left out of the check.
    std::vector<std::type_index> types;
    for (const LayerInfo& info : _settings.layers) {
        if (std::find(names.begin(), names.end(), info.Name) != names.end()) {
            Engine::Debug::LogError(
                "[UIFrame] Two layers are named " + info.Name + "; the frame stays uninitialised", this);
            return;
        }
        names.push_back(info.Name);
        for (const ScreenInfo& s : info.Screens) {
            const UIScreenBase* t = s.Template.get();
            if (t == nullptr || !t->CanInstantiate()) continue;
            if (std::find(types.begin(), types.end(), t->screenType()) != types.end()) {
                Engine::Debug::LogError("[UIFrame] Screen type " + UIScreenBase::TypeName(t->screenType()) +
                                            " is listed twice; the frame stays uninitialised",
                                        this);
                return;
            }
            types.push_back(t->screenType());
        }
    }
    for (const LayerInfo& info : _settings.layers) CreateLayer(info);
    for (const auto& [name, layer] : _layersByName) {
        if (!layer) continue;
        for (std::type_index type : layer->GetAllScreenTypes()) _layersByScreenType.emplace_back(type, layer);
    }
    _initialized = true;
    if (onComplete) onComplete();
}

UILayer* UIFrame::CreateLayer(const LayerInfo& info) {
    Engine::GameObject* go = Engine::GameObject::Create(info.Name, transform());
    auto* rt = go->AddComponent<Engine::UI::RectTransform>();
    rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    go->SetLayer(gameObject()->layer());
    UILayer* layer = go->AddComponent<UILayer>();
    _layersByName.emplace_back(info.Name, layer);
    // The handlers hold a Ref and test it, so an event that arrives after the frame is destroyed
    // does nothing.
    Ref<UIFrame> self(this);
    layer->RequestUIInteractionBlock.Subscribe(this, [self](UIScreenBase*) {
        if (self) self->Block(true);
    });
    layer->RequestUIInteractionUnblock.Subscribe(this, [self](UIScreenBase*) {
        if (self) self->Block(false);
    });
    layer->OnScreenOpened.Subscribe(this, [self](UIScreenBase* s) {
        if (self) self->OnLayerScreenOpened(s);
    });
    layer->OnScreenClosing.Subscribe(this, [self](UIScreenBase* s) {
        if (self) self->OnLayerScreenClosing(s);
    });
    layer->OnScreenClosed.Subscribe(this, [self](UIScreenBase* s) {
        if (self && s != nullptr) self->OnScreenClosed.Invoke(s->screenType());
    });
    layer->OnBackgroundBlockerRefreshed.Subscribe(this, [self](UIScreenBase* s, Engine::Transform*, bool) {
        if (self) self->OnBlockerRefreshed(s);
    });
    // Initialisation comes after the subscriptions, so events the layer raises while it sets
    // itself up already reach the frame.
    layer->InitializeLayer(
        info,
        [self](UIScreenBase* s) {
            if (self) self->OnScreenCreated.Invoke(s);
        },
        screenFactory);
    return layer;
}

// A plain switch without a count: the latest call decides. HandleBackKey reads the same raycaster
// state to ignore Escape while blocked.
void UIFrame::Block(bool blocked) {
    if (Engine::UI::GraphicRaycaster* r = _raycaster.get()) r->SetEnabled(!blocked);
}

bool UIFrame::Open(std::type_index type, std::shared_ptr<ScreenProperties> properties, bool immediate) {
    UILayer* layer = GetLayer(type);
    if (layer == nullptr) {
        Engine::Debug::LogError("[UIFrame] No layer holds screen type " + UIScreenBase::TypeName(type), this);
        return false;
    }
    // An already visible screen counts as success, but the new properties are dropped and
    // OnScreenOpened is not raised again.
    if (IsVisible(type)) return true;
    if (!layer->OpenScreen(type, std::move(properties), immediate)) return false;
    OnScreenOpened.Invoke(type);
    return true;
}

void UIFrame::Close(std::type_index type, bool immediate) {
    UILayer* layer = GetLayer(type);
    if (layer == nullptr) {
        Engine::Debug::LogError("[UIFrame] No layer holds screen type " + UIScreenBase::TypeName(type), this);
        return;
    }
    // OnScreenClosed is not raised here; it follows from the layer's own event, which CreateLayer
    // forwards.
    layer->CloseScreen(type, immediate);
}

UIScreenBase* UIFrame::GetScreen(std::type_index type) const {
    UILayer* layer = GetLayer(type);
    return layer != nullptr ? layer->GetScreen(type) : nullptr;
}

bool UIFrame::IsVisible(std::type_index type) const {
    const UIScreenBase* s = GetScreen(type);
    return s != nullptr && s->IsVisible();
}

bool UIFrame::IsShown(std::type_index type) const {
    const UIScreenBase* s = GetScreen(type);
    return s != nullptr && s->IsShown();
}

UILayer* UIFrame::GetLayer(const std::string& name) const {
    for (const auto& [n, layer] : _layersByName) {
        if (n == name) return layer.get();
    }
    Engine::Debug::LogError("[UIFrame] No layer is named " + name, this);
    return nullptr;
}

// Unlike the search by name, a miss is not logged: Open and Close report it themselves, and
// IsVisible and IsShown simply answer false.
UILayer* UIFrame::GetLayer(std::type_index type) const {
    for (const auto& [t, layer] : _layersByScreenType) {
        if (t == type) return layer.get();
    }
    return nullptr;
}

std::vector<UILayer*> UIFrame::GetAllLayers() const {
    std::vector<UILayer*> out;
    for (const auto& [n, layer] : _layersByName) {
        if (UILayer* l = layer.get()) out.push_back(l);
    }
    return out;
}

void UIFrame::CloseAllNestedScreens() {
    for (UILayer* layer : GetAllLayers()) layer->CloseAllNestedScreens();
}

// Goes by layer name, not by LayerType, so a popup-type layer under another name does not count.
bool UIFrame::IsAnyPopupOpened() const {
    for (const auto& [n, layer] : _layersByName) {
        if (!layer) continue;
        if ((n == PopupsLayersNames[0] || n == PopupsLayersNames[1]) && layer->IsAnyScreenVisible())
            return true;
    }
    return false;
}

void UIFrame::OnLayerScreenOpened(UIScreenBase* screen) {
    if (screen == nullptr || !screen->IsFullScreen) return;
    // The saved position also marks the camera as shifted for this screen. From local x = 5 it
    // saves 5 and moves to 1005; without the count check, a repeated event would save 1005 and
    // lose the way back.
    if (screen->MoveCamera && _cameraOffsets.count(screen) == 0) {
        if (Engine::Camera* cam = mainCamera.get()) {
            Engine::Transform* t = cam->transform();
            _cameraOffsets[screen] = t->localPosition();
            t->SetLocalPosition(t->localPosition() + Engine::Vector3(1000.0f, 0.0f, 0.0f));
        }
    }
    Engine::Transform* parent = screen->transform()->parent();
    if (parent == nullptr) return;
    // Its own layer and every layer drawn below it.
    std::vector<UILayer*> layers;
    // The parent's name is matched with the layer names. With layers A, B and C in the settings
    // and a screen directly in B, this gathers A and B.
    for (const auto& [n, layer] : _layersByName) {
        if (!layer) continue;
        layers.push_back(layer.get());
        if (n == parent->name()) break;
    }
    auto& alphas = _openedScreensAlpha[screen];
    auto& hidden = _backgroundScreens[screen];
    for (UILayer* layer : layers) {
        std::vector<UIScreenBase*> opened = layer->OpenedScreens();
        // Sibling order lets the loop stop at the screen itself. If it has index 1 in its layer,
        // the screen at 0 is hidden and the one at 2 is left alone; in lower layers the screen
        // never turns up, so the loop runs to the end.
        std::stable_sort(opened.begin(), opened.end(), [](UIScreenBase* a, UIScreenBase* b) {
            return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
        });
        for (UIScreenBase* s : opened) {
            if (s == screen) break;
            if (screen->RequiresInventoryAbove && s == _inventory.get()) continue;
            if (!s->gameObject()->activeInHierarchy()) continue;
            Engine::UI::CanvasGroup* group = s->CanvasGroup.get();
            if (group == nullptr) continue;
            // An animator left running could write over the alpha set below.
            if (Engine::Animator* animator = s->Animator.get()) animator->SetEnabled(false);
            // The first value is kept: if the event came twice, the second reading would be the 0
            // set here, not the original alpha.
            if (alphas.count(s) == 0) alphas[s] = group->alpha();
            group->SetAlpha(0.0f);
            group->SetBlocksRaycasts(false);
            hidden.emplace_back(s);
        }
    }
}

// Undoes the opening step as soon as closing starts, so the screens beneath are visible again
// while this one leaves.
void UIFrame::OnLayerScreenClosing(UIScreenBase* screen) {
    if (screen == nullptr || !screen->IsFullScreen) return;
    if (screen->MoveCamera) {
        auto it = _cameraOffsets.find(screen);
        if (it != _cameraOffsets.end()) {
            if (Engine::Camera* cam = mainCamera.get()) cam->transform()->SetLocalPosition(it->second);
            _cameraOffsets.erase(it);
        }
    }
    auto hidden = _backgroundScreens.find(screen);
    if (hidden != _backgroundScreens.end()) {
        auto& alphas = _openedScreensAlpha[screen];
        for (auto& ref : hidden->second) {
            UIScreenBase* s = ref.get();
            // A hidden screen may have been destroyed in the meantime.
            if (s == nullptr) continue;
            if (Engine::Animator* animator = s->Animator.get()) animator->SetEnabled(true);
            if (Engine::UI::CanvasGroup* group = s->CanvasGroup.get()) {
                auto a = alphas.find(s);
                // Alphas are kept per full-screen screen. If A hid X at 0.8 and B then recorded 0
                // for it, closing B puts back 0, and closing A afterwards puts back 0.8.
                group->SetAlpha(a != alphas.end() ? a->second : 1.0f);
                group->SetBlocksRaycasts(true);
            }
        }
        _backgroundScreens.erase(hidden);
    }
    _openedScreensAlpha.erase(screen);
}

// Call this while the inventory stands in its usual place: OnBlockerRefreshed later returns it to
// the parent and index noted here.
void UIFrame::SetInventory(UIScreenBase* inventory) {
    _inventory = inventory;
    if (inventory != nullptr) {
        _inventoryParent = inventory->transform()->parent();
        _inventorySiblingIndex = inventory->transform()->GetSiblingIndex();
    }
}

void UIFrame::OnBlockerRefreshed(UIScreenBase* screen) {
    UIScreenBase* inventory = _inventory.get();
    // Callers check inventory for null first. The alpha is reset because a full-screen screen may
    // have set it to 0.
    auto showInventory = [inventory] {
        if (Engine::UI::CanvasGroup* group = inventory->CanvasGroup.get()) group->SetAlpha(1.0f);
    };
    if (screen != nullptr && screen->RequiresInventoryAbove) {
        if (inventory != nullptr) {
            showInventory();
            inventory->transform()->SetParent(transform(), true);
            inventory->transform()->SetAsLastSibling();
        }
        _inventoryAbove = true;
    } else {
        if (inventory != nullptr) {
            showInventory();
            if (Engine::Transform* p = _inventoryParent.get()) {
                // The parent is set before the index, which counts among the new parent's
                // children.
                inventory->transform()->SetParent(p, true);
                inventory->transform()->SetSiblingIndex(_inventorySiblingIndex);
            }
        }
        _inventoryAbove = false;
    }
}

void UIFrame::Update() {
    if (_initialized && Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) HandleBackKey();
}

void UIFrame::HandleBackKey() {
    // Not while a popup animates (the pointer raycaster is switched off then).
    if (Engine::UI::GraphicRaycaster* r = _raycaster.get(); r != nullptr && !r->enabled()) return;
    // The last popup layer with a visible screen decides alone. SystemPopup layers are passed
    // over, since the test is for Popup itself and not IsPopupType.
    for (auto it = _layersByName.rbegin(); it != _layersByName.rend(); ++it) {
        UILayer* layer = it->second.get();
        if (layer == nullptr || layer->GetLayerInfo().LayerType != LayerType::Popup) continue;
        std::vector<UIScreenBase*> visible = layer->GetVisibleScreens();
        if (visible.empty()) continue;
        // The highest sibling index is on top: of screens at 0 and 3, the one at 3 gets the key.
        // The empty check above makes the dereference valid.
        UIScreenBase* top =
            *std::max_element(visible.begin(), visible.end(), [](UIScreenBase* a, UIScreenBase* b) {
                return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
            });
        const ScreenInfo* info = layer->FindInfo(top->screenType());
        if (info != nullptr && info->CloseWithEscape) layer->CloseScreen(top->screenType(), false);
        return;  // a refusing top screen keeps the key from the screens below
    }
}

}  // namespace Halvorn::UIFramework
