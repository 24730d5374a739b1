/*
 * Finds which rectangle a change must be laid out from, queues it, and later runs the queue. Each
 * rebuild walks the tree four times, alternating Calculate, which gathers sizes from the leaves
 * up, with Control, which sets rectangles from the root down. Both walks stop at an object that
 * has nothing for them to do, so a layout below such a gap needs a queue entry of its own. The
 * static queue and the rebuilding flag are shared by all callers.
 */
#include "engine/UI/LayoutRebuilder.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/UI/LayoutInterfaces.h"
#include "engine/UI/UIBehaviour.h"
#include "engine/UI/UISystem.h"

namespace Engine::UI {

namespace {

bool HasActiveRole(const RectTransform* rect, uint32_t role) {
    for (UIBehaviour* ui : rect->uiComponents()) {
        if (ui != nullptr && (ui->uiRoles() & role) != 0 && ui->isActiveAndEnabled()) return true;
    }
    return false;
}

bool HasController(const RectTransform* rect) {
    for (UIBehaviour* ui : rect->uiComponents()) {
        if (ui != nullptr && ui->asLayoutController() != nullptr && ui->isActiveAndEnabled()) return true;
    }
    return false;
}

bool HasElementOrGroup(const RectTransform* rect) {
    for (UIBehaviour* ui : rect->uiComponents()) {
        if (ui == nullptr || !ui->isActiveAndEnabled()) continue;
        if (ui->asLayoutElement() != nullptr || (ui->uiRoles() & RoleLayoutGroup) != 0) return true;
    }
    return false;
}

// Calls fn on each active child that has a RectTransform. The size is read again at every step, so
// children added or removed by fn do not leave the loop with a stale end.
template <class Fn>
void ForChildren(RectTransform* rect, Fn&& fn) {
    const auto& children = rect->gameObject()->children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i].get();
        if (!child->activeInHierarchy()) continue;
        if (auto* rt = RectTransform::Cast(child->transform())) fn(rt);
    }
}

// Sizes bottom-up: children first, then this object's elements. Components are walked by index
// (a component added meanwhile is seen, a removed one leaves a null hole).
void Calculate(RectTransform* rect, bool horizontal) {
    if (!HasElementOrGroup(rect)) return;  // deeper controllers are their own roots
    ForChildren(rect, [horizontal](RectTransform* child) { Calculate(child, horizontal); });
    const auto& components = rect->uiComponents();
    for (size_t i = 0; i < components.size(); ++i) {
        UIBehaviour* ui = components[i];
        if (ui == nullptr || !ui->isActiveAndEnabled()) continue;
        if (ILayoutElement* e = ui->asLayoutElement()) {
            if (horizontal) {
                e->CalculateLayoutInputHorizontal();
            } else {
                e->CalculateLayoutInputVertical();
            }
        }
    }
}

// Rectangles top-down: self controllers first, then groups, then the children.
void Control(RectTransform* rect, bool horizontal) {
    // An object without an active controller ends the walk, even if controllers exist further
    // down.
    if (!HasController(rect)) return;
    const auto& components = rect->uiComponents();
    // Self controllers go first because they change this object's own rectangle, and the groups in
    // the second pass must place children inside the final one. A controller without the self role
    // runs in the second pass.
    for (int pass = 0; pass < 2; ++pass) {
        const bool selfControllers = pass == 0;
        for (size_t i = 0; i < components.size(); ++i) {
            UIBehaviour* ui = components[i];
            if (ui == nullptr || !ui->isActiveAndEnabled()) continue;
            ILayoutController* c = ui->asLayoutController();
            if (c == nullptr || ((ui->uiRoles() & RoleLayoutSelfController) != 0) != selfControllers)
                continue;
            if (horizontal) {
                c->SetLayoutHorizontal();
            } else {
                c->SetLayoutVertical();
            }
        }
    }
    ForChildren(rect, [horizontal](RectTransform* child) { Control(child, horizontal); });
}

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p != nullptr; p = p->parent()) ++d;
    return d;
}

}  // namespace

// Climbs while the direct parent has an active layout group and stops at the first that has none.
// If A holds B and B holds C, marking C queues A when both A and B are groups; if only A is one,
// the climb ends at once and C is its own root.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (rect == nullptr || _rebuilding || rect->gameObject() == nullptr) return;
    RectTransform* root = rect;
    for (RectTransform* p = rect->parentRectTransform(); p != nullptr; p = p->parentRectTransform()) {
        if (!HasActiveRole(p, RoleLayoutGroup)) break;
        root = p;
    }
    // No group above and no controller here means nothing would set a rectangle, so there is
    // nothing to queue.
    if (root == rect && !HasController(root)) return;
    for (const auto& pending : _pending) {
        if (pending.get() == root) return;
    }
    UISystem::EnsureInstalled();
    _pending.emplace_back(root);
}

void LayoutRebuilder::Rebuild(RectTransform* root) {
    if (root == nullptr || !root->gameObject()->activeInHierarchy()) return;
    // Only the outermost call clears the flag. A forced rebuild started from inside another would
    // otherwise reopen marking while the outer one is still running.
    const bool outer = !_rebuilding;
    _rebuilding = true;
    ++_rebuildId;
    Calculate(root, true);
    Control(root, true);
    // Heights are calculated only after the widths have been applied, so an element may derive its
    // height from its final width.
    Calculate(root, false);
    Control(root, false);
    if (outer) _rebuilding = false;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    Rebuild(rect);
}

void LayoutRebuilder::RebuildPending() {
    if (_pending.empty() || _rebuilding) return;
    std::vector<Ref<RectTransform>> queue;
    // Swapping empties the shared queue before any layout code runs, so the loop works on a list
    // of its own.
    queue.swap(_pending);
    // Parents first, so a root nested in another is laid out after it.
    std::vector<std::pair<int, RectTransform*>> order;
    for (auto& ref : queue) {
        // References that no longer resolve to a rectangle are dropped.
        if (RectTransform* rt = ref.get()) order.emplace_back(Depth(rt), rt);
    }
    // Roots of equal depth keep the order in which they were marked.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, rt] : order) Rebuild(rt);
}

}  // namespace Engine::UI
