/*
 * Resolves the several layout elements an object may carry into one value per size property, and
 * decides whether groups should skip the object. The single-property getters pass a small accessor
 * to GetLayoutProperty, while GetSizes applies the same choice to three properties in one walk
 * over the components. Nothing is cached: each call reads the elements as they are, so calculated
 * sizes are only as fresh as the last calculation pass.
 */
#include "engine/UI/LayoutUtility.h"

#include <algorithm>

#include "engine/UI/LayoutInterfaces.h"
#include "engine/UI/UIBehaviour.h"

namespace Engine::UI {

// The highest priority wins, and equal priorities yield the larger value. The default is returned
// when no active element sets the property, but a null rectangle gives 0 whatever the default.
float LayoutUtility::GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue) {
    if (rect == nullptr) return 0.0f;
    float value = defaultValue;
    int maxPriority = -2147483647;
    for (UIBehaviour* ui : rect->uiComponents()) {
        if (ui == nullptr || !ui->isActiveAndEnabled()) continue;
        ILayoutElement* element = ui->asLayoutElement();
        if (element == nullptr) continue;
        const int priority = element->layoutPriority();
        if (priority < maxPriority) continue;
        const float v = property(*element);
        // Unset values are skipped before the priority is recorded, so an important element that
        // leaves a property open does not hide a lesser one. With priority 1 reporting -1 and
        // priority 0 reporting 64, the result is 64.
        if (v < 0.0f) continue;
        if (priority > maxPriority) {
            value = v;
            maxPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

// Priorities are tracked per property, so the three results may come from different elements. If
// priority 1 sets only a minimum of 50 and priority 0 reports minimum 0, preferred 64 and flexible
// -1, the result is 50, 64 and 0.
LayoutSizes LayoutUtility::GetSizes(const RectTransform* rect, int axis) {
    LayoutSizes out;
    if (rect == nullptr) return out;
    // The same rules as GetLayoutProperty, for three properties at once.
    constexpr int kUnset = -2147483647;
    float values[3] = {0.0f, 0.0f, 0.0f};
    int priorities[3] = {kUnset, kUnset, kUnset};
    for (UIBehaviour* ui : rect->uiComponents()) {
        if (ui == nullptr || !ui->isActiveAndEnabled()) continue;
        ILayoutElement* e = ui->asLayoutElement();
        if (e == nullptr) continue;
        const int priority = e->layoutPriority();
        const float props[3] = {axis == 0 ? e->minWidth() : e->minHeight(),
                                axis == 0 ? e->preferredWidth() : e->preferredHeight(),
                                axis == 0 ? e->flexibleWidth() : e->flexibleHeight()};
        for (int k = 0; k < 3; ++k) {
            if (priority < priorities[k] || props[k] < 0.0f) continue;
            if (priority > priorities[k]) {
                values[k] = props[k];
                priorities[k] = priority;
            } else if (props[k] > values[k]) {
                values[k] = props[k];
            }
        }
    }
    out.min = values[0];
    // Preferred is never below the minimum: 50 and 30 give 50.
    out.preferred = std::max(values[0], values[1]);
    out.flexible = values[2];
    return out;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

// Minimum and preferred are resolved separately and the larger is returned, which matches GetSizes
// but walks the components twice.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (axis == 0) {
        return std::max(GetLayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f),
                        GetLayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
    }
    return std::max(GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f),
                    GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// One active ignorer that says yes is enough, whatever the others say, and priority plays no part.
// A disabled ignorer has no effect, and a null rectangle counts as ignored so that callers leave
// it out.
bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (rect == nullptr) return true;
    for (UIBehaviour* ui : rect->uiComponents()) {
        if (ui == nullptr || !ui->isActiveAndEnabled()) continue;
        if (const ILayoutIgnorer* ignorer = ui->asLayoutIgnorer();
            ignorer != nullptr && ignorer->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine::UI
