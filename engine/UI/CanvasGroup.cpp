/*
 * Combines the settings of the groups over an object and keeps two shared numbers for others to
 * test. The alpha and flag queries climb from the object through ForGroups. Changes that can
 * affect interaction raise a version, while a counter of groups set to ignore their parents tells
 * the canvas walk whether it may skip whole subtrees.
 */
#include "engine/UI/CanvasGroup.h"

#include "engine/Core/GameObject.h"

namespace Engine::UI {

CanvasGroup::CanvasGroup(const CanvasGroup& other)
    : Clonable(other),
      _alpha(other._alpha),
      _interactable(other._interactable),
      _blocksRaycasts(other._blocksRaycasts),
      _ignoreParentGroups(other._ignoreParentGroups) {
    // A copy starts uncounted, so it has to add itself here; its destructor takes it off again.
    CountIgnoring(_ignoreParentGroups);
}

CanvasGroup::~CanvasGroup() {
    CountIgnoring(false);
}

void CanvasGroup::CountIgnoring(bool on) {
    // Keeps a group counted at most once, however often this is called. A disabled group stays
    // counted, which only costs the walk its shortcut.
    if (on == _countedIgnoring) return;
    _countedIgnoring = on;
    _ignoringParents += on ? 1 : -1;
}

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
    CountIgnoring(value);
    ++_interactionVersion;
}

namespace {
// Walks the enabled groups from go upwards until one ignores its parents.
template <class Fn>
void ForGroups(const GameObject* go, Fn&& fn) {
    for (const GameObject* g = go; g != nullptr; g = g->parentObject()) {
        bool stop = false;
        auto visit = [&](CanvasGroup* group) {
            if (group == nullptr || !group->enabled()) return;
            fn(*group);
            if (group->ignoreParentGroups()) stop = true;
        };
        // Asked for every selectable when the groups change: a UI object's groups are among its
        // UI components (no cast); any other object's are looked for by index.
        if (const RectTransform* rt = RectTransform::Cast(g->transform())) {
            for (UIBehaviour* ui : rt->uiComponents()) {
                if (ui != nullptr && (ui->uiRoles() & RoleCanvasGroup) != 0)
                    visit(static_cast<CanvasGroup*>(ui));
            }
        } else {
            for (int i = 0, n = g->componentCount(); i < n; ++i)
                visit(dynamic_cast<CanvasGroup*>(g->GetComponentAtIndex(i)));
        }
        // Tested once the whole object is done, so other groups on the same object still count.
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1.0f;
    // Alphas of 0.5 and 0.8 on the way up give 0.4; a null go leaves the result at 1.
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
