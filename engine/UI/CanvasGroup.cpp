#include "engine/UI/CanvasGroup.h"

#include "engine/Core/GameObject.h"

namespace Engine::UI {

void CanvasGroup::SetAlpha(float value) {
    _alpha = Mathf::Clamp01(value);
}

void CanvasGroup::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    ++_interactionVersion;
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (_ignoreParentGroups == value) return;
    _ignoreParentGroups = value;
    ++_interactionVersion;
}

namespace {
// Walks the enabled groups from go upwards until one ignores its parents.
template <class Fn>
void ForGroups(const GameObject* go, Fn&& fn) {
    for (const GameObject* g = go; g != nullptr; g = g->parentObject()) {
        bool stop = false;
        // By index, not through a list: asked for every selectable when the groups change.
        for (int i = 0, n = g->componentCount(); i < n; ++i) {
            auto* group = dynamic_cast<CanvasGroup*>(g->GetComponentAtIndex(i));
            if (group == nullptr || !group->enabled()) continue;
            fn(*group);
            if (group->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1.0f;
    ForGroups(go, [&a](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&ok](const CanvasGroup& g) { ok = ok && g.interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&ok](const CanvasGroup& g) { ok = ok && g.blocksRaycasts(); });
    return ok;
}

}  // namespace Engine::UI
