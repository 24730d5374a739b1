/*
 * Stores a clip's curves and events, works out its length, and writes the curve values into an
 * object hierarchy. A playing time first goes through WrapTime to become a time within the clip;
 * SampleAnimation then evaluates each curve there, finds its target by path and hands the value to
 * Apply. Nothing about playback is kept here, so several players can sample one clip at different
 * times.
 */
#include "engine/Animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

AnimationClip::AnimationClip(std::string n) : name(std::move(n)) {}

// A length of zero or more given to SetLength wins; the initial -1 means it is derived on each
// call. Curves ending at 0.8 and 1.2 with an event at 1.5 give 1.5, and an empty clip gives 0.
float AnimationClip::length() const {
    if (_length >= 0.0f) return _length;
    float end = 0.0f;
    for (const auto& b : _curves) {
        // Here length() is the number of keys, so the check keeps back() off an empty list. The
        // last key counts as the latest, which relies on keys being in time order.
        if (b.curve.length() > 0) end = std::max(end, b.curve.keys().back().time);
    }
    for (const auto& e : _events) end = std::max(end, e.time);
    return end;
}

// A path and property pair has at most one curve, so setting it again replaces the old one.
void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    for (auto& b : _curves) {
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    }
    _curves.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Keeps events sorted by time, and upper_bound places equal times in the order they were
    // added; Animation::Advance fires them in this order within a step.
    auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

float AnimationClip::WrapTime(float time) const {
    const float len = length();
    // A clip without length has only time 0, and this also keeps a zero length out of the wrapping
    // below.
    if (len <= 0.0f) return 0.0f;
    // With length 2, a time of 2.5 becomes 0.5 for Loop, 1.5 for PingPong on its way back, and 2
    // for the other modes.
    switch (wrapMode) {
        case WrapMode::Loop:
            return Mathf::Repeat(time, len);
        case WrapMode::PingPong:
            return Mathf::PingPong(time, len);
        default:
            return Mathf::Clamp(time, 0.0f, len);
    }
}

GameObject* AnimationClip::Resolve(GameObject* root, const std::string& path) {
    if (root == nullptr) return nullptr;
    if (path.empty()) return root;
    Transform* t = root->transform()->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}

// Paths are looked up on each call, so children added, renamed or removed between samples are
// picked up.
void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    for (const auto& b : _curves) Apply(Resolve(root, b.path), b.property, b.curve.Evaluate(time));
}

void AnimationClip::Apply(GameObject* target, AnimatedProperty property, float value) {
    if (target == nullptr) return;
    Transform* t = target->transform();
    // Each curve drives a single axis, so the current vector is read, one component replaced and
    // the whole written back, leaving the other axes alone.
    auto withAxis = [](Vector3 v, int axis, float x) {
        v[axis] = x;
        return v;
    };
    auto* rt = dynamic_cast<UI::RectTransform*>(t);
    switch (property) {
        case AnimatedProperty::LocalPositionX:
        case AnimatedProperty::LocalPositionY:
        case AnimatedProperty::LocalPositionZ:
            // The axis index comes from the enum order: X, Y and Z must stay adjacent, and
            // LocalPositionX must stay first, at 0. The scale and Euler cases subtract their own X
            // entry instead, so LocalScaleZ gives 5 - 3 = 2.
            t->SetLocalPosition(withAxis(t->localPosition(), static_cast<int>(property) - 0, value));
            return;
        case AnimatedProperty::LocalScaleX:
        case AnimatedProperty::LocalScaleY:
        case AnimatedProperty::LocalScaleZ:
            t->SetLocalScale(withAxis(
                t->localScale(), static_cast<int>(property) - static_cast<int>(AnimatedProperty::LocalScaleX),
                value));
            return;
        case AnimatedProperty::LocalEulerX:
        case AnimatedProperty::LocalEulerY:
        case AnimatedProperty::LocalEulerZ:
            t->SetLocalEulerAngles(withAxis(
                t->localEulerAngles(),
                static_cast<int>(property) - static_cast<int>(AnimatedProperty::LocalEulerX), value));
            return;
        case AnimatedProperty::AnchoredPositionX:
        case AnimatedProperty::AnchoredPositionY:
            // The cast gives null for a plain Transform, so the curve then has no effect.
            if (rt != nullptr) {
                Vector2 p = rt->anchoredPosition();
                p[property == AnimatedProperty::AnchoredPositionX ? 0 : 1] = value;
                rt->SetAnchoredPosition(p);
            }
            return;
        case AnimatedProperty::SizeDeltaX:
        case AnimatedProperty::SizeDeltaY:
            if (rt != nullptr) {
                Vector2 s = rt->sizeDelta();
                s[property == AnimatedProperty::SizeDeltaX ? 0 : 1] = value;
                rt->SetSizeDelta(s);
            }
            return;
        case AnimatedProperty::CanvasGroupAlpha:
            if (auto* g = target->GetComponent<UI::CanvasGroup>()) g->SetAlpha(value);
            return;
        case AnimatedProperty::GraphicColorR:
        case AnimatedProperty::GraphicColorG:
        case AnimatedProperty::GraphicColorB:
        case AnimatedProperty::GraphicColorA:
            if (auto* g = target->GetComponent<UI::Graphic>()) {
                Color c = g->color();
                // The pointers follow the enum's R, G, B, A order and point into the local copy,
                // so nothing reaches the graphic until SetColor. GraphicColorB gives index 2, the
                // blue channel.
                float* channel[4] = {&c.r, &c.g, &c.b, &c.a};
                *channel[static_cast<int>(property) - static_cast<int>(AnimatedProperty::GraphicColorR)] =
                    value;
                g->SetColor(c);
            }
            return;
        case AnimatedProperty::ImageFillAmount:
            if (auto* img = target->GetComponent<UI::Image>()) img->SetFillAmount(value);
            return;
        case AnimatedProperty::ActiveSelf:
            // Sampling repeats while a clip plays, so SetActive is called only when the flag
            // really changes.
            if (target->activeSelf() != (value >= 0.5f)) target->SetActive(value >= 0.5f);
            return;
    }
}

}  // namespace Engine
