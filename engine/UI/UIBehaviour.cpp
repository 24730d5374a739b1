/*
 * Ties a UI component to its RectTransform and finds the canvas it belongs to, caching both. The
 * transform is looked up, or added, on first use and the component registers with it at that
 * moment.
 */
#include "engine/UI/UIBehaviour.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"

namespace Engine::UI {

UIBehaviour::~UIBehaviour() {
    if (RectTransform* rt = _rect.get()) rt->RemoveUIComponent(this);
}

RectTransform* UIBehaviour::rectTransform() const {
    if (RectTransform* rt = _rect.get()) return rt;
    GameObject* go = gameObject();
    if (go == nullptr) return nullptr;
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    if (rt == nullptr) rt = go->AddComponent<RectTransform>();
    _rect = rt;
    // Reached only while nothing is cached, so later calls do not register again.
    rt->AddUIComponent(const_cast<UIBehaviour*>(this));
    return rt;
}

void UIBehaviour::Register() const {
    (void)rectTransform();
}

void UIBehaviour::Awake() {
    Register();
}

void UIBehaviour::OnDestroy() {
    if (RectTransform* rt = _rect.get()) rt->RemoveUIComponent(this);
    // Cleared so that the destructor does not unregister a second time.
    _rect.reset();
}

void UIBehaviour::OnTransformParentChanged() {
    Canvas::BumpHierarchyVersion();
}

Canvas* UIBehaviour::canvas() const {
    // The cached answer, null included, holds until the hierarchy version changes. Otherwise the
    // search starts at the own object and walks up to the nearest enabled canvas.
    if (_canvasVersion == Canvas::hierarchyVersion()) return _canvas.get();
    _canvas = nullptr;
    for (GameObject* go = gameObject(); go != nullptr; go = go->parentObject()) {
        if (Canvas* c = go->FindComponent<Canvas>([](const Canvas* c) { return c->enabled(); })) {
            _canvas = c;
            break;
        }
    }
    _canvasVersion = Canvas::hierarchyVersion();
    return _canvas.get();
}

}  // namespace Engine::UI
