#include "engine/UI/LayoutUtility.h"

#include <algorithm>

#include "engine/UI/LayoutInterfaces.h"
#include "engine/UI/UIBehaviour.h"

namespace Engine::UI {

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

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (axis == 0) {
        return std::max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f),
                        GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
    }
    return std::max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f),
                    GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (rect == nullptr) return true;
    for (UIBehaviour* ui : rect->uiComponents()) {
        if (ui == nullptr || !ui->isActiveAndEnabled()) continue;
        if (const ILayoutIgnorer* ignorer = ui->asLayoutIgnorer(); ignorer != nullptr && ignorer->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine::UI
