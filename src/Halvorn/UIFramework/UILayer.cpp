/*
 * Keeps one entry per registered screen type, creates the screen behind it when needed, and runs
 * opening and closing around the screen's own transition. InitializeLayer has to run first, since
 * it registers the types and sets the factory that CreateScreen calls. Sibling order under the
 * layer decides what covers what, so popup code moves the blocker and the screens together. The
 * list of opened screens, whose last entry is the top one, and the list of nested screens are
 * shared by all opening and closing paths. Completions hold Refs, because a layer or screen may be
 * gone when a transition ends.
 */
#include "Halvorn/UIFramework/UILayer.h"

#include <algorithm>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Halvorn::UIFramework {

using Engine::GameObject;
using Engine::Ref;

namespace {

Engine::UI::RectTransform* Stretched(GameObject* go) {
    auto* rt = Engine::UI::RectTransform::Cast(go->transform());
    if (rt == nullptr) rt = go->AddComponent<Engine::UI::RectTransform>();
    rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return rt;
}

}  // namespace

// Templates that are null or refuse instantiation are not registered, so opening their type later
// fails as unknown.
void UILayer::InitializeLayer(const LayerInfo& layerInfo,
                              std::function<void(UIScreenBase*)> screenCreatedCallback,
                              ScreenFactory customScreenFactory) {
    _layerInfo = layerInfo;
    _onScreenCreated = std::move(screenCreatedCallback);
    _factory = customScreenFactory
                   ? std::move(customScreenFactory)
                   : [](UIScreenBase* templ, Engine::Transform* parent) {
                         return Engine::Object::Instantiate(templ->gameObject(), parent, false);
                     };
    for (const ScreenInfo& info : _layerInfo.Screens) {
        UIScreenBase* templ = info.Template.get();
        if (templ == nullptr || !templ->CanInstantiate()) continue;
        const std::type_index type = templ->screenType();
        if (HoldsType(type)) continue;  // a duplicate: the frame reports it
        // The empty entry must exist before CreateScreen runs, because CreateScreen only fills
        // entries it finds. On-demand types keep the empty ref until their first opening.
        _screensByType.emplace_back(type, nullptr);
        if (!info.LoadOnDemand) CreateScreen(type);
    }
    if (IsPopupType(_layerInfo.LayerType)) CreateBlocker();
}

const ScreenInfo* UILayer::FindInfo(std::type_index type) const {
    for (const ScreenInfo& info : _layerInfo.Screens) {
        if (const UIScreenBase* t = info.Template.get(); t != nullptr && t->screenType() == type)
            return &info;
    }
    return nullptr;
}

bool UILayer::HoldsType(std::type_index type) const {
    return std::any_of(_screensByType.begin(), _screensByType.end(),
                       [type](const auto& e) { return e.first == type; });
}

// Null means either an unregistered type or one not created yet; the opening methods call
// HoldsType first to tell the two apart.
UIScreenBase* UILayer::GetScreen(std::type_index type) const {
    for (const auto& [t, screen] : _screensByType) {
        if (t == type) return screen.get();
    }
    return nullptr;
}

// Returns null if the factory yields nothing or an object without a component of exactly this
// type. The type's entry then stays as it was, so a later opening tries again.
UIScreenBase* UILayer::CreateScreen(std::type_index type) {
    const ScreenInfo* info = FindInfo(type);
    if (info == nullptr || !info->Template) return nullptr;
    GameObject* go = _factory(info->Template.get(), transform());
    if (go == nullptr) {
        Engine::Debug::LogError(
            "[UILayer] The screen factory made nothing for " + UIScreenBase::TypeName(type), this);
        return nullptr;
    }
    UIScreenBase* screen = nullptr;
    for (UIScreenBase* s : go->GetComponents<UIScreenBase>()) {
        if (s->screenType() == type) screen = s;
    }
    if (screen == nullptr) {
        Engine::Debug::LogError(
            "[UILayer] The screen object made for " + UIScreenBase::TypeName(type) + " has no such screen",
            this);
        return nullptr;
    }
    // An inactive object is how a screen recognises that it is closed. Left active, its first Open
    // would take the branch meant for a screen that is still closing.
    if (go->activeSelf()) go->SetActive(false);
    // Stored before the callback and InitScreen, so code they run can already find the screen
    // through GetScreen.
    for (auto& [t, ref] : _screensByType) {
        if (t == type) ref = screen;
    }
    Ref<UILayer> self(this);
    screen->CloseRequest = [self](std::type_index t) {
        if (UILayer* layer = self.get()) layer->CloseScreen(t, false);
    };
    if (_onScreenCreated) _onScreenCreated(screen);
    screen->InitScreen();
    return screen;
}

// The 0.75 opacity belongs to the image, while ShowBlocker fades the group's alpha, so the fade
// never changes the dimming colour.
void UILayer::CreateBlocker() {
    GameObject* go = GameObject::Create("BackgroundBlocker", transform());
    Stretched(go);
    go->AddComponent<Engine::UI::CanvasGroup>();
    go->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.75f));
    go->SetActive(false);
    _blocker = go;
}

// Leaves the blocker as the last sibling, above everything in the layer. Callers must follow with
// MoveToTop for the opened screen, or the blocker would cover it.
void UILayer::ShowBlocker(bool fade) {
    GameObject* blocker = _blocker.get();
    if (blocker == nullptr) return;
    if (fade) {
        auto* group = blocker->GetComponent<Engine::UI::CanvasGroup>();
        if (group != nullptr) group->SetAlpha(0.0f);
        blocker->SetActive(true);
        if (group != nullptr) Engine::Tweening::Tweens::Fade(group, 1.0f, 1.0f);
    } else {
        blocker->SetActive(true);
    }
    blocker->transform()->SetAsLastSibling();
}

// Recomputes the blocker from the visible screens: it stays on while at least one of them wants
// it. Screens that are closing no longer count as visible.
void UILayer::RefreshBlocker(UIScreenBase* screen) {
    GameObject* blocker = _blocker.get();
    if (blocker == nullptr) return;
    int wanting = 0;
    for (UIScreenBase* s : GetVisibleScreens()) wanting += s->DontShowBlockBackground ? 0 : 1;
    if (wanting == 0) {
        blocker->SetActive(false);
    } else {
        blocker->SetActive(true);
        // Second from the end is directly below the top screen, provided that screen is the last
        // sibling. With children B, A, blocker the count is 3, so the blocker goes to index 1 and
        // the order becomes B, blocker, A.
        blocker->transform()->SetSiblingIndex(transform()->childCount() - 2);
    }
    OnBackgroundBlockerRefreshed.Invoke(screen, blocker->transform(), false);
}

void UILayer::MoveToTop(UIScreenBase* screen) {
    screen->transform()->SetAsLastSibling();
}
void UILayer::MoveToBottom(UIScreenBase* screen) {
    screen->transform()->SetAsFirstSibling();
}

void UILayer::RemoveOpened(UIScreenBase* screen) {
    auto it = std::find_if(_openedScreens.begin(), _openedScreens.end(),
                           [screen](const Ref<UIScreenBase>& r) { return r.get() == screen; });
    if (it != _openedScreens.end()) _openedScreens.erase(it);
}

bool UILayer::IsNested(UIScreenBase* screen) const {
    return std::any_of(_nestedScreens.begin(), _nestedScreens.end(),
                       [screen](const Ref<UIScreenBase>& r) { return r.get() == screen; });
}

// Creates the screen on first use, then opens it. Only popup-type layers wait for the
// in-transition before registering the screen as opened; for them, OnScreenOpening comes first and
// OnScreenOpened after the transition.
bool UILayer::OpenScreen(std::type_index type, std::shared_ptr<ScreenProperties> properties, bool immediate) {
    if (!HoldsType(type)) {
        Engine::Debug::LogError(
            "[UILayer] Layer " + _layerInfo.Name + " holds no screen of type " + UIScreenBase::TypeName(type),
            this);
        return false;
    }
    UIScreenBase* screen = GetScreen(type);
    if (screen == nullptr) screen = CreateScreen(type);
    if (screen == nullptr) return false;
    // An opening or open screen counts as success: no events are raised and the new properties are
    // not applied. A screen that is closing is not visible, so it goes on and reopens.
    if (screen->IsVisible()) return true;
    const bool nested = properties && properties->IsNestedScreen();
    // Opening without properties leaves nested screens open; only properties that are not marked
    // nested close them.
    if (properties && !nested) CloseAllNestedScreens();

    Ref<UIScreenBase> ref(screen);
    Ref<UILayer> self(this);
    if (!IsPopupType(_layerInfo.LayerType)) {
        screen->Open(properties, nullptr, immediate);
        _openedScreens.emplace_back(screen);
        OnScreenOpened.Invoke(screen);
        if (nested) MoveToTop(screen);
        return true;
    }
    // Input is blocked before Open, because an immediate opening runs the completion, and with it
    // the unblock, inside that call.
    RequestUIInteractionBlock.Invoke(screen);
    OnScreenOpening.Invoke(screen);
    screen->Open(
        properties,
        [self, ref] {
            UILayer* layer = self.get();
            UIScreenBase* s = ref.get();
            if (layer == nullptr || s == nullptr) return;
            // Removing first keeps the list free of duplicates and moves a reopened screen to the
            // end, where the top screen is expected.
            layer->RemoveOpened(s);
            layer->_openedScreens.emplace_back(s);
            layer->OnScreenOpened.Invoke(s);
            layer->RequestUIInteractionUnblock.Invoke(s);
        },
        immediate);
    // The completion and its listeners may already have run inside Open and destroyed the screen,
    // so it is checked before further use.
    if (!ref) return true;
    if (!nested) {
        if (!screen->DontShowBlockBackground) ShowBlocker(false);
        MoveToTop(screen);
        OnBackgroundBlockerRefreshed.Invoke(screen, _blocker ? _blocker->transform() : nullptr, true);
    } else {
        // Without a parent screen, the layer's last child becomes the parent. That child can be
        // this very screen, hence the test before SetParent.
        UIScreenBase* parent = properties->ParentScreen.get();
        Engine::Transform* under =
            parent != nullptr
                ? parent->transform()
                : (transform()->childCount() > 0 ? transform()->GetChild(transform()->childCount() - 1)
                                                 : transform());
        if (under != screen->transform()) screen->transform()->SetParent(under, true);
        if (!IsNested(screen)) _nestedScreens.emplace_back(screen);
        MoveToTop(screen);
    }
    return true;
}

// Starts the screen's transition at once; for popups, only the blocker, the stacking and the
// registration wait for the delay. With a delay of 0.5 s and a 0.2 s in-transition, input returns
// at about 0.2 s and OnScreenOpened follows at about 0.5 s.
bool UILayer::OpenScreenWithDelay(std::type_index type, float delay,
                                  std::shared_ptr<ScreenProperties> properties, bool immediate) {
    if (!HoldsType(type)) {
        Engine::Debug::LogError(
            "[UILayer] Layer " + _layerInfo.Name + " holds no screen of type " + UIScreenBase::TypeName(type),
            this);
        return false;
    }
    UIScreenBase* screen = GetScreen(type);
    if (screen == nullptr) screen = CreateScreen(type);
    if (screen == nullptr) return false;
    if (screen->IsVisible()) return true;
    if (properties && !properties->IsNestedScreen()) CloseAllNestedScreens();
    // Layers of other types open and register straight away; the delay has no effect on them.
    if (!IsPopupType(_layerInfo.LayerType)) {
        screen->Open(properties, nullptr, immediate);
        _openedScreens.emplace_back(screen);
        OnScreenOpened.Invoke(screen);
        return true;
    }
    RequestUIInteractionBlock.Invoke(screen);
    OnScreenOpening.Invoke(screen);
    Ref<UILayer> self(this);
    Ref<UIScreenBase> ref(screen);
    screen->Open(
        properties,
        [self, ref] {
            if (UILayer* layer = self.get(); layer != nullptr && ref) {
                layer->RequestUIInteractionUnblock.Invoke(ref.get());
            }
        },
        immediate);
    StartCoroutine(DelayedOpen(type, delay));
    return true;
}

Engine::Routine UILayer::DelayedOpen(std::type_index type, float delay) {
    co_await Engine::WaitForSecondsRealtime(delay);
    // Looked up again after the wait, since the screen may have been closed or destroyed
    // meanwhile; in that case nothing is shown or reported.
    UIScreenBase* screen = GetScreen(type);
    if (screen == nullptr || !screen->IsVisible()) co_return;
    if (!screen->DontShowBlockBackground) ShowBlocker(true);
    MoveToTop(screen);
    RemoveOpened(screen);
    _openedScreens.emplace_back(screen);
    OnScreenOpened.Invoke(screen);
    OnBackgroundBlockerRefreshed.Invoke(screen, _blocker ? _blocker->transform() : nullptr, true);
}

// Only the ref is cleared and the entry stays, so the type remains registered and the next opening
// creates a new screen.
void UILayer::ApplyDestroyOnClose(std::type_index type, UIScreenBase* screen) {
    const ScreenInfo* info = FindInfo(type);
    if (info == nullptr || !info->DestroyOnClose || screen == nullptr) return;
    Engine::Object::Destroy(screen->gameObject());
    for (auto& [t, ref] : _screensByType) {
        if (t == type) ref.reset();
    }
}

// Drops the screen from the opened list at once, while OnScreenClosed and destruction wait for the
// completion. A type without a created screen is ignored.
void UILayer::CloseScreen(std::type_index type, bool immediate) {
    UIScreenBase* screen = GetScreen(type);
    if (screen == nullptr) return;
    // Read now because the screen leaves the nested list before an animated closing completes.
    const bool nested = IsNested(screen);
    RemoveOpened(screen);
    Ref<UIScreenBase> ref(screen);
    Ref<UILayer> self(this);
    if (!IsPopupType(_layerInfo.LayerType)) {
        OnScreenClosing.Invoke(screen);
        // Close returns early on an inactive object and never calls back, so that case is
        // destroyed below instead. Reading the flag before Close matters: an immediate closing
        // deactivates the object inside the call.
        const bool animates = screen->gameObject()->activeSelf();
        screen->Close(
            [self, ref, type, animates] {
                UILayer* layer = self.get();
                if (layer == nullptr || !ref) return;
                layer->OnScreenClosed.Invoke(ref.get());
                // Destroying waits for the out-transition, so the closing is seen and reported.
                if (animates) layer->ApplyDestroyOnClose(type, ref.get());
            },
            immediate);
        if (!animates) ApplyDestroyOnClose(type, screen);
    } else {
        // An inactive popup never reaches its completion, so blocking input for it would leave the
        // block without its matching unblock.
        if (screen->gameObject()->activeSelf()) {
            RequestUIInteractionBlock.Invoke(screen);
            OnScreenClosing.Invoke(screen);
        }
        screen->Close(
            [self, ref, type, nested] {
                UILayer* layer = self.get();
                UIScreenBase* s = ref.get();
                if (layer == nullptr || s == nullptr) return;
                layer->OnScreenClosed.Invoke(s);
                if (nested && s->transform()->parent() != layer->transform()) {
                    s->transform()->SetParent(layer->transform(), true);
                }
                // The closed screen goes to the bottom before RefreshBlocker runs, which relies on
                // the remaining top popup being the last sibling.
                layer->MoveToBottom(s);
                layer->RequestUIInteractionUnblock.Invoke(s);
                layer->ApplyDestroyOnClose(type, s);
                if (!nested) {
                    UIScreenBase* top =
                        layer->_openedScreens.empty() ? nullptr : layer->_openedScreens.back().get();
                    layer->RefreshBlocker(top);
                }
            },
            immediate);
        if (!self) return;
        if (nested) {
            std::erase_if(_nestedScreens, [screen](const Ref<UIScreenBase>& r) { return r.get() == screen; });
        } else {
            // Updates the blocker as the closing starts, not only when it ends. With A and B
            // opened in that order, closing B passes A; if A does not want the blocker, it
            // disappears right away.
            RefreshBlocker(_openedScreens.empty() ? nullptr : _openedScreens.back().get());
        }
    }
    if (!nested) CloseAllNestedScreens();
}

// Closes without a completion, so no layer events are raised and DestroyOnClose is not applied
// here.
void UILayer::CloseAllNestedScreens() {
    std::vector<Ref<UIScreenBase>> nested;
    // Emptying the member first lets code triggered by Close change the nested list without
    // disturbing this loop.
    nested.swap(_nestedScreens);
    for (auto& ref : nested) {
        UIScreenBase* s = ref.get();
        if (s == nullptr) continue;
        s->Close(nullptr, false);
        RemoveOpened(s);
        // Back under the layer first, so that MoveToBottom orders the screen among the layer's own
        // children.
        if (s->transform()->parent() != transform()) s->transform()->SetParent(transform(), true);
        MoveToBottom(s);
    }
}

// Follows registration order, not stacking order; use OpenedScreens to find the top one. Includes
// screens still opening.
std::vector<UIScreenBase*> UILayer::GetVisibleScreens() const {
    std::vector<UIScreenBase*> out;
    for (const auto& [t, ref] : _screensByType) {
        if (UIScreenBase* s = ref.get(); s != nullptr && s->IsVisible()) out.push_back(s);
    }
    return out;
}

std::vector<UIScreenBase*> UILayer::GetAllScreens() const {
    std::vector<UIScreenBase*> out;
    for (const auto& [t, ref] : _screensByType) {
        if (UIScreenBase* s = ref.get()) out.push_back(s);
    }
    return out;
}

// Includes types whose screen has not been created, unlike GetAllScreens.
std::vector<std::type_index> UILayer::GetAllScreenTypes() const {
    std::vector<std::type_index> out;
    for (const auto& [t, ref] : _screensByType) out.push_back(t);
    return out;
}

std::vector<UIScreenBase*> UILayer::OpenedScreens() const {
    std::vector<UIScreenBase*> out;
    for (const auto& ref : _openedScreens) {
        if (UIScreenBase* s = ref.get()) out.push_back(s);
    }
    return out;
}

}  // namespace Halvorn::UIFramework
