/*
 * Draws the debug pages as a full-screen panel and passes button presses back to the page
 * registry. Create builds a root that survives scene loads, with a hidden content child; F1 or the
 * registry's closeMenu hook then goes through Toggle. Each opening rebuilds the content from the
 * current pages, and buttons find their action by page title and label, not by pointer.
 */
#include "platform/PublisherSdk/DebugMenuOverlay.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Input.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "platform/PublisherSdk/DebugPages.h"

namespace Platform::PublisherSdk {

using namespace Engine::UI;

namespace {

RectTransform* Box(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                   Engine::Vector2 position, Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // Both anchors are the same point and the pivot is the centre, so position is the offset of
    // the box's centre from that point. With anchor {0.5, 1}, the top middle, a negative y goes
    // down.
    rt->Set(anchor, anchor, {0.5f, 0.5f}, position, size);
    return rt;
}

Text* Caption(Engine::Transform* parent, const std::string& text, float size) {
    Engine::GameObject* go = Engine::GameObject::Create("Label", parent);
    auto* rt = go->AddComponent<RectTransform>();
    // Anchors from corner to corner with zero size make the label fill its parent.
    rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(Engine::Color::white());
    label->SetAlignment(TextAnchor::MiddleCenter);
    // The label covers its button, so it must not catch the pointer in place of the button's
    // image.
    label->raycastTarget = false;
    return label;
}

}  // namespace

DebugMenuOverlay* DebugMenuOverlay::Create(DebugPages& pages) {
    Engine::GameObject* go = Engine::GameObject::Create("[SdkDebugMenu]");
    Engine::Object::DontDestroyOnLoad(go);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Engine::Vector2(1080.0f, 1920.0f);
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<GraphicRaycaster>();
    auto* overlay = go->AddComponent<DebugMenuOverlay>();
    overlay->_pages = &pages;
    Engine::GameObject* content = Engine::GameObject::Create("Content", go->transform());
    auto* rt = content->AddComponent<RectTransform>();
    rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    content->AddComponent<Image>()->SetColor(Engine::Color(0.05f, 0.06f, 0.1f, 0.9f));
    overlay->_content = rt;
    // Only the content is hidden. The root stays active so that Update keeps running and can see
    // F1.
    content->SetActive(false);
    // The hook holds a Ref and checks it on each call, so a call after the overlay is gone does
    // nothing.
    Engine::Ref<DebugMenuOverlay> self(overlay);
    pages.closeMenu = [self] {
        if (DebugMenuOverlay* o = self.get()) o->Toggle(false);
    };
    return overlay;
}

void DebugMenuOverlay::OnDestroy() {
    // The registry outlives the overlay, so the hook is taken back here.
    if (_pages != nullptr) _pages->closeMenu = nullptr;
}

void DebugMenuOverlay::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::F1)) Toggle(!_open);
}

void DebugMenuOverlay::Toggle(bool on) {
    _open = on;
    RectTransform* content = _content.get();
    if (content == nullptr) return;
    // Rebuilt while still hidden, and only on opening; pages changed while the menu is open show
    // up the next time Toggle(true) runs.
    if (on) Rebuild();
    content->gameObject()->SetActive(on);
}

void DebugMenuOverlay::Rebuild() {
    RectTransform* content = _content.get();
    // Destroyed at the end of the frame; renamed now so a press by name finds only the new ones.
    for (int i = 0; i < content->childCount(); ++i) {
        Engine::GameObject* old = content->GetChild(i)->gameObject();
        old->SetName("(old)");
        old->SetActive(false);
        // The child count does not shrink during the loop because destruction waits, so counting
        // upwards reaches each old child.
        Engine::Object::Destroy(old);
    }
    RectTransform* title = Box("Title", content, {0.5f, 1.0f}, {0, -90}, {1000, 100});
    Caption(title, "Debug menu (F1)", 60);
    if (_pages == nullptr) return;
    const auto& pages = _pages->Pages();
    // The columns share a width of 1000 inside the 1080 reference width. Four pages give 250 each,
    // with centres at -375, -125, 125 and 375. The empty case avoids dividing by zero.
    const float columnWidth = pages.empty() ? 1000.0f : 1000.0f / static_cast<float>(pages.size());
    for (size_t p = 0; p < pages.size(); ++p) {
        const float x = -500.0f + columnWidth * (static_cast<float>(p) + 0.5f);
        RectTransform* heading =
            Box("Page_" + pages[p].title, content, {0.5f, 1.0f}, {x, -220}, {columnWidth - 20, 90});
        Caption(heading, pages[p].title, 46);
        for (size_t b = 0; b < pages[p].buttons.size(); ++b) {
            const DebugButton& entry = pages[p].buttons[b];
            // The name "title/label" is what PressShown searches for, so both must keep the same
            // format. Rows are 140 apart and 120 high, which leaves a gap of 20: the first is
            // centred at -350, the second at -490.
            RectTransform* rt = Box(pages[p].title + "/" + entry.label, content, {0.5f, 1.0f},
                                    {x, -350.0f - 140.0f * static_cast<float>(b)}, {columnWidth - 40, 120});
            rt->gameObject()->AddComponent<Image>()->SetColor(Engine::Color(0.25f, 0.45f, 0.85f, 1));
            auto* button = rt->gameObject()->AddComponent<Button>();
            Caption(rt, entry.label, 44);
            // Title and label are copied into the handler because entry refers into the page list,
            // which may change while the button exists. The action is looked up at press time.
            DebugPages* pagesRef = _pages;
            std::string pageTitle = pages[p].title;
            std::string label = entry.label;
            button->onClick.Subscribe(this,
                                      [pagesRef, pageTitle, label] { pagesRef->Press(pageTitle, label); });
        }
    }
}

bool DebugMenuOverlay::PressShown(const std::string& pageTitle, const std::string& label) {
    RectTransform* content = _content.get();
    // Buttons stay in the tree after closing, so the open flag has to be checked too.
    if (!_open || content == nullptr) return false;
    for (int i = 0; i < content->childCount(); ++i)
        if (Engine::Transform* child = content->GetChild(i);
            child->gameObject()->name() == pageTitle + "/" + label)
            if (auto* button = child->GetComponent<Button>()) {
                button->Press();
                return true;
            }
    return false;
}

}  // namespace Platform::PublisherSdk
