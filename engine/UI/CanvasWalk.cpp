/*
 * Flattens the UI trees into one list of graphics in drawing order. Collect picks the active root
 * canvases, sorts them and starts Walk on each with a fresh state. Walk goes down depth first,
 * adjusting its own copy of that state for groups, nested canvases and masks and adding an item
 * per graphic. A final sort moves nested canvases with an order of their own into place. The full
 * list also numbers the graphics, while the pointer list holds only what can be hit.
 */
#include "engine/UI/CanvasWalk.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/ScratchCopy.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Mask.h"

namespace Engine::UI {

namespace {

// What an object inherits from those above it. Walk takes it by value, so a change made for one
// branch never reaches its siblings.
struct WalkState {
    Rect clip;
    bool clipped = false;
    float alpha = 1.0f;
    bool blocks = true;
    bool raycaster = true;
    int sortingOrder = 0;
};

// Disjoint rectangles give an empty one instead of a negative size: x ranges 0 to 50 and 80 to 100
// yield 80 to 80.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// targetsOnly: only what pointers can hit goes out (the raycast's walk).
void Walk(GameObject* go, const Canvas& root, WalkState state, bool targetsOnly,
          std::vector<CanvasItem>& out) {
    if (!go->activeSelf()) return;
    auto* rt = RectTransform::Cast(go->transform());
    // state goes with this object's own graphics and inner with its children; the two differ only
    // where a mask clips. Without a RectTransform the state passes through unchanged.
    WalkState inner = state;
    if (rt != nullptr) {
        const auto& components = rt->uiComponents();
        const Mask* mask = nullptr;
        // Groups, nested canvases and raycasters first: they apply to this object's graphics too.
        for (UIBehaviour* ui : components) {
            if (ui == nullptr) continue;
            const uint32_t roles = ui->uiRoles();
            if ((roles & RoleRaycaster) != 0 && ui->gameObject() != root.gameObject()) {
                state.raycaster = ui->enabled();  // a nested canvas's own raycaster takes over below
            }
            // Comes after the raycaster test so that a disabled raycaster on a nested canvas still
            // switches pointers off there.
            if (!ui->enabled()) continue;
            if ((roles & RoleCanvasGroup) != 0) {
                auto* group = static_cast<CanvasGroup*>(ui);
                if (group->ignoreParentGroups()) {
                    // With 0.5 inherited and 0.4 here, the result is 0.4 when the group ignores
                    // its parents and 0.2 otherwise.
                    state.alpha = group->alpha();
                    state.blocks = group->blocksRaycasts();
                } else {
                    state.alpha *= group->alpha();
                    state.blocks = state.blocks && group->blocksRaycasts();
                }
            } else if ((roles & RoleCanvas) != 0 && ui != &root) {
                auto* nested = static_cast<Canvas*>(ui);
                if (nested->overrideSorting) state.sortingOrder = nested->sortingOrder();
            } else if ((roles & RoleClipper) != 0 && mask == nullptr) {
                mask = dynamic_cast<const Mask*>(ui);
            }
        }
        // Nothing below a group that stops pointers can be hit, unless a group down there
        // starts over.
        if (targetsOnly && !state.blocks && !CanvasGroup::anyIgnoresParents()) return;
        inner = state;
        for (UIBehaviour* ui : components) {
            if (ui == nullptr || !ui->isActiveAndEnabled()) continue;
            const uint32_t roles = ui->uiRoles();
            if ((roles & RoleGraphic) != 0) {
                auto* graphic = static_cast<Graphic*>(ui);
                if (targetsOnly && !(state.blocks && state.raycaster && graphic->raycastTarget)) continue;
                CanvasItem item;
                item.graphic = graphic;
                item.clip = state.clip;
                item.clipped = state.clipped;
                item.alpha = state.alpha;
                item.sortingOrder = state.sortingOrder;
                item.raycastable = state.blocks && state.raycaster;
                item.visible = mask == nullptr || mask->showMaskGraphic;
                if (root.renderMode == RenderMode::WorldSpace) {
                    item.worldSpaceRoot = &root;
                    item.raycastable = false;
                }
                out.push_back(item);
            } else if ((roles & RoleClipper) != 0) {
                const Rect clip = static_cast<RectMask2D*>(ui)->ClipRect();
                // Only inner changes, so a mask clips what is below it and not its own graphic.
                inner.clip = inner.clipped ? Intersect(inner.clip, clip) : clip;
                inner.clipped = true;
            }
        }
    }
    const auto& children = go->children();
    for (size_t i = 0; i < children.size(); ++i) Walk(children[i].get(), root, inner, targetsOnly, out);
}

void Collect(std::vector<CanvasItem>& out, bool targetsOnly) {
    out.clear();
    struct RootsSite;
    ScratchList<Canvas*, RootsSite> rootList;
    std::vector<Canvas*>& roots = rootList.list();
    for (Canvas* c : Canvas::allCanvases()) {
        // Pointers never hit a world-space canvas.
        if (targetsOnly && c->renderMode == RenderMode::WorldSpace) continue;
        if (c->isRootCanvas() && c->gameObject()->activeInHierarchy()) roots.push_back(c);
    }
    // Stable, so roots with equal orders stay in the order they were enabled.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    for (Canvas* root : roots) {
        WalkState state;
        state.sortingOrder = root->sortingOrder();
        const GraphicRaycaster* raycaster = root->GetComponent<GraphicRaycaster>();
        state.raycaster = raycaster != nullptr && raycaster->enabled();
        Walk(root->gameObject(), *root, state, targetsOnly, out);
    }
    // A nested canvas with its own order lands inside its root's run: item orders 0, 5, 3 become
    // 0, 3, 5. The stable sort keeps the walk's order among equals.
    auto bySorting = [](const CanvasItem& a, const CanvasItem& b) { return a.sortingOrder < b.sortingOrder; };
    if (!std::is_sorted(out.begin(), out.end(), bySorting))
        std::stable_sort(out.begin(), out.end(), bySorting);
}

}  // namespace

void CanvasWalk::CollectAll(std::vector<CanvasItem>& out) {
    Collect(out, false);
    // Numbered after the sort, so that depth matches drawing order.
    for (size_t i = 0; i < out.size(); ++i) out[i].graphic->SetDepth(static_cast<int>(i));
}

void CanvasWalk::CollectRaycastTargets(std::vector<CanvasItem>& out) {
    // Sets no depths: positions in this shorter list would clash with those from the full walk.
    Collect(out, true);
}

}  // namespace Engine::UI
