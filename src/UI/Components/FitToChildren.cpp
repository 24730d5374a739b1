/*
 * Measures the corners of the chosen rectangles in this object's own local space, gathers them
 * into one bounding box and resizes itself to that box. Enabling only marks the layout for a
 * rebuild; the horizontal and vertical layout calls both run the whole of UpdateSize, which
 * handles the two axes together.
 */
#include "UI/Components/FitToChildren.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutRebuilder.h"

namespace UI::Components {

using Engine::UI::RectTransform;

void FitToChildren::OnEnable() {
    Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void FitToChildren::UpdateSize() {
    RectTransform* self = rectTransform();
    std::vector<RectTransform*> targets;
    if (includeNested) {
        for (RectTransform* rt : gameObject()->GetComponentsInChildren<RectTransform>(false)) {
            // The object's own rectangle has to stay out, or its present size would count as
            // content and it could grow but never shrink.
            if (rt != self) targets.push_back(rt);
        }
    } else {
        for (const auto& child : gameObject()->children()) {
            if (!child->activeInHierarchy()) continue;
            if (auto* rt = RectTransform::Cast(child->transform())) targets.push_back(rt);
        }
    }
    // Starting from the opposite extremes lets the first corner replace all four bounds. lowest()
    // is needed for the maxima because min() of a float is a tiny positive number.
    float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();
    bool measured = false;
    for (RectTransform* target : targets) {
        for (const Engine::Vector3& corner : target->GetWorldCorners()) {
            const Engine::Vector3 p = self->InverseTransformPoint(corner);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        measured = true;
        const auto* element = target->GetComponent<Engine::UI::LayoutElement>();
        if (element != nullptr && element->enabled() && !element->ignoreLayout()) {
            const Engine::Vector2 size = target->rect().size();
            const Engine::Vector2 pivot = target->pivot();
            // Only a shortfall widens the bounds, shared out by the pivot: a lone child 100 wide
            // that prefers 140, with pivot x 0.25, moves minX 10 left and maxX 30 right.
            const float extraW = element->preferredWidth() - size.x;
            if (extraW > 0.0f) {
                minX -= extraW * pivot.x;
                maxX += extraW * (1.0f - pivot.x);
            }
            const float extraH = element->preferredHeight() - size.y;
            if (extraH > 0.0f) {
                minY -= extraH * pivot.y;
                maxY += extraH * (1.0f - pivot.y);
            }
        }
    }
    // Without a target the bounds still hold their starting extremes, and their difference is no
    // usable size.
    if (!measured) return;
    const Engine::Vector2 current = self->rect().size();
    // A size that already matches is not set again, so a repeated call leaves the rectangle alone.
    if (fitWidth && !Engine::Mathf::Approximately(maxX - minX, current.x)) {
        self->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, maxX - minX);
    }
    if (fitHeight && !Engine::Mathf::Approximately(maxY - minY, current.y)) {
        self->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, maxY - minY);
    }
}

}  // namespace UI::Components
