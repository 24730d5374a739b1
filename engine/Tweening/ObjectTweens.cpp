// The Tweens builders on engine objects (transforms and UI).
#include <cmath>

#include "engine/Core/Debug.h"

#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Engine::Tweening {

namespace {

/// A value tween on an object: reads and writes through the object while it lives; dies with it.
template <class T, class O, class Get, class Set>
Tween OnObject(O* obj, Get get, Set set, T end, float duration) {
    // A null object gives an empty Tween, which is why Euler, Punch and ShakePosition check
    // tween.core() before they customise it.
    if (obj == nullptr) {
        Debug::LogWarning("[Tweening] A tween was asked for a missing object");
        return Tween();
    }
    Ref<O> ref(obj);
    // Both lambdas hold the Ref instead of obj, since they outlive this call and may run after the
    // object is gone: a read then gives T{} and a write does nothing.
    auto core = Tweens::MakeCore<T>([ref, get]() -> T { return ref ? get(*ref.get()) : T{}; },
                                    [ref, set](const T& v) {
                                        if (O* o = ref.get()) set(*o, v);
                                    },
                                    end, duration);
    core->target = obj;
    // Reports whether the object still lives, which ties the tween's life to it.
    core->links.push_back([ref] { return static_cast<bool>(ref); });
    // Start comes last, so that the core already has its target and link when it is handed over.
    return Tweens::Start(core);
}

template <class O, class Get, class Set>
Tween Snapped(O* obj, Get get, Set set, auto end, float duration, bool snapping) {
    // The type of end selects the tweened type: a Vector3 tweens the whole vector, a float one
    // axis. It has to match what get returns and set takes.
    Tween t = OnObject<decltype(end)>(obj, get, set, end, duration);
    if (snapping) t.SetSnapping();
    return t;
}

float Wrap180(float a) {
    // fmod first brings the angle within one turn, so a single correction is enough: 730 becomes
    // 10, 350 becomes -10 and -190 becomes 170. Exactly 180 or -180 stays as it is.
    a = std::fmod(a, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

/// Euler angle tweens: the change per axis the short way (Fast) or as given (beyond 360).
Tween Euler(Transform* t, Vector3 end, float duration, RotateMode mode, bool local) {
    // Reading and writing must use the same space, or the first step would make the object jump.
    // local is captured by value because the lambdas outlive this call.
    auto get = [local](const Transform& tr) { return local ? tr.localEulerAngles() : tr.eulerAngles(); };
    auto set = [local](Transform& tr, const Vector3& e) {
        if (local) {
            tr.SetLocalEulerAngles(e);
        } else {
            tr.SetEulerAngles(e);
        }
    };
    if (mode == RotateMode::LocalAxisAdd) {
        // end is an offset about the object's own axes: tween 0..1 and compose.
        Ref<Transform> ref(t);
        // Shared by the two lambdas below: the getter fills it in and the setter reads it.
        auto start = std::make_shared<Quaternion>();
        auto core = Tweens::MakeCore<float>(
            [ref, start, local]() {
                // Reading the start value doubles as the moment of capture, so the rotation is
                // taken when the core asks for it and not when the tween is built. The returned 0
                // is the start of the 0 to 1 run.
                if (ref) *start = local ? ref->localRotation() : ref->rotation();
                return 0.0f;
            },
            [ref, start, end, local](const float& k) {
                if (!ref) return;
                // Composed from the stored start each time, so steps do not add up. The angles are
                // scaled before they become a quaternion, which keeps whole turns: an end of 720
                // about y is at 360 when k = 0.5, where a blend of two quaternions would see no
                // rotation at all.
                const Quaternion q = *start * Quaternion::Euler(end * k);
                if (local) {
                    ref->SetLocalRotation(q);
                } else {
                    ref->SetRotation(q);
                }
            },
            1.0f, duration);
        core->target = t;
        core->links.push_back([ref] { return static_cast<bool>(ref); });
        return Tweens::Start(core);
    }
    Tween tween = OnObject<Vector3>(t, get, set, end, duration);
    if (mode == RotateMode::Fast) {
        // The cast is unchecked and holds only because OnObject<Vector3> built this core; change
        // both types together.
        if (auto core = std::static_pointer_cast<ValueTweenCore<Vector3>>(tween.core())) {
            // From 350 to 10 the plain difference is -340, which wraps to 20, so the object turns
            // 20 degrees forward and not almost a full turn back. Each axis is wrapped by itself.
            core->change = [](const Vector3& a, const Vector3& b) {
                return Vector3(Wrap180(b.x - a.x), Wrap180(b.y - a.y), Wrap180(b.z - a.z));
            };
        }
    }
    return tween;
}

/// Offset of a punch at eased time k: vibrato swings decaying to 0, alternate swings scaled by
/// elasticity.
float PunchCurve(float k, int vibrato, float elasticity) {
    // Exactly 0 at both ends, so the punched value comes to rest where it started.
    if (k <= 0.0f || k >= 1.0f) return 0.0f;
    const float swings = static_cast<float>(std::max(1, vibrato));
    const float phase = k * swings;
    const int index = static_cast<int>(phase);
    // Each swing is one half sine wave. With vibrato 4, elasticity 0.5 and k = 0.375, phase is
    // 1.5, so this is the peak of swing 1: 1 * -0.5 * 0.625 = -0.3125.
    const float s = std::sin((phase - static_cast<float>(index)) * Mathf::PI);
    const float decay = 1.0f - k;
    // Elasticity only scales the swings against the punch: at 0 they vanish and the value pauses
    // at its start, at 1 they are as strong as the forward ones apart from the decay.
    const float sign = (index % 2 == 0) ? 1.0f : -Mathf::Clamp01(elasticity);
    return s * sign * decay;
}

template <class Get, class Set>
Tween Punch(Transform* t, Get get, Set set, Vector3 punch, float duration, int vibrato, float elasticity) {
    // The end value is a placeholder, as the evaluate hook below ignores it.
    Tween tween = OnObject<Vector3>(t, get, set, Vector3(), duration);
    if (auto core = std::static_pointer_cast<ValueTweenCore<Vector3>>(tween.core())) {
        // A punch has no net change. This hook and the next are set on a core that OnObject has
        // already started.
        core->change = [](const Vector3&, const Vector3&) { return Vector3(); };
        core->evaluate = [punch, vibrato, elasticity](const Vector3& start, const Vector3&, float k) {
            return start + punch * PunchCurve(k, vibrato, elasticity);
        };
        // Linear keeps k proportional to time, so all swings last equally long.
        core->ease = Ease::Linear;
    }
    return tween;
}

/// A repeatable pseudo-random value in [-1, 1] for a step index and an axis.
float Jitter(int step, int axis) {
    // Depends on step and axis alone, so ShakePosition can recompute a point on every update and
    // get the same one. It also means that shakes with equal step counts follow the same pattern.
    // The products wrap around, which is well defined for unsigned values.
    uint32_t h = static_cast<uint32_t>(step) * 0x9E3779B1u ^ static_cast<uint32_t>(axis + 1) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // The low 16 bits, 0 to 65535, map onto -1 to 1 with both ends included.
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

}  // namespace

// Writes all three axes on each update, so it overrides a MoveX, MoveY or MoveZ running on the
// same transform.
Tween Tweens::Move(Transform* t, Vector3 end, float duration, bool snapping) {
    return Snapped(
        t, [](const Transform& tr) { return tr.position(); },
        [](Transform& tr, const Vector3& v) { tr.SetPosition(v); }, end, duration, snapping);
}

Tween Tweens::MoveX(Transform* t, float end, float duration, bool snapping) {
    return Snapped(
        t, [](const Transform& tr) { return tr.position().x; },
        [](Transform& tr, const float& v) {
            // The position is read afresh for each write and only one axis replaced, so tweens on
            // different axes of one transform can run together.
            Vector3 p = tr.position();
            p.x = v;
            tr.SetPosition(p);
        },
        end, duration, snapping);
}

Tween Tweens::MoveY(Transform* t, float end, float duration, bool snapping) {
    return Snapped(
        t, [](const Transform& tr) { return tr.position().y; },
        [](Transform& tr, const float& v) {
            Vector3 p = tr.position();
            p.y = v;
            tr.SetPosition(p);
        },
        end, duration, snapping);
}

Tween Tweens::MoveZ(Transform* t, float end, float duration, bool snapping) {
    return Snapped(
        t, [](const Transform& tr) { return tr.position().z; },
        [](Transform& tr, const float& v) {
            Vector3 p = tr.position();
            p.z = v;
            tr.SetPosition(p);
        },
        end, duration, snapping);
}

// Works in the parent's space, so a parent that moves meanwhile carries the motion along, whereas
// Move heads for a fixed world point.
Tween Tweens::LocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
    return Snapped(
        t, [](const Transform& tr) { return tr.localPosition(); },
        [](Transform& tr, const Vector3& v) { tr.SetLocalPosition(v); }, end, duration, snapping);
}

Tween Tweens::LocalMoveX(Transform* t, float end, float duration, bool snapping) {
    return Snapped(
        t, [](const Transform& tr) { return tr.localPosition().x; },
        [](Transform& tr, const float& v) {
            // Read and written in local space throughout; mixing in the world position would shift
            // the object under any parent that is not at the origin.
            Vector3 p = tr.localPosition();
            p.x = v;
            tr.SetLocalPosition(p);
        },
        end, duration, snapping);
}

Tween Tweens::LocalMoveY(Transform* t, float end, float duration, bool snapping) {
    return Snapped(
        t, [](const Transform& tr) { return tr.localPosition().y; },
        [](Transform& tr, const float& v) {
            Vector3 p = tr.localPosition();
            p.y = v;
            tr.SetLocalPosition(p);
        },
        end, duration, snapping);
}

// Shares Euler with LocalRotate; the last argument alone decides between world and local rotation.
Tween Tweens::Rotate(Transform* t, Vector3 end, float duration, RotateMode mode) {
    return Euler(t, end, duration, mode, false);
}

Tween Tweens::LocalRotate(Transform* t, Vector3 end, float duration, RotateMode mode) {
    return Euler(t, end, duration, mode, true);
}

Tween Tweens::LookAt(Transform* t, Vector3 worldPoint, float duration, Vector3 up) {
    // Returns an empty Tween without the warning that OnObject logs.
    if (t == nullptr) return Tween();
    Ref<Transform> ref(t);
    auto from = std::make_shared<Quaternion>();
    auto to = std::make_shared<Quaternion>();
    auto core = MakeCore<float>(
        [ref, from, to, worldPoint, up]() {
            // Both rotations are taken at the same moment, when the core reads its start value.
            // The direction is then fixed: if the object moves during the tween, the aim is not
            // corrected.
            if (ref) {
                *from = ref->rotation();
                *to = Quaternion::LookRotation(worldPoint - ref->position(), up);
            }
            return 0.0f;
        },
        [ref, from, to](const float& k) {
            // Unclamped, so that an ease that overshoots can swing past the target and come back.
            if (ref) ref->SetRotation(Quaternion::SlerpUnclamped(*from, *to, k));
        },
        1.0f, duration);
    core->target = t;
    core->links.push_back([ref] { return static_cast<bool>(ref); });
    return Start(core);
}

Tween Tweens::Scale(Transform* t, Vector3 end, float duration) {
    return OnObject<Vector3>(
        t, [](const Transform& tr) { return tr.localScale(); },
        [](Transform& tr, const Vector3& v) { tr.SetLocalScale(v); }, end, duration);
}

// All axes end equal whatever the start: (1, 2, 1) with uniform 3 ends at (3, 3, 3).
Tween Tweens::Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vector3(uniform, uniform, uniform), duration);
}

Tween Tweens::ScaleX(Transform* t, float end, float duration) {
    return OnObject<float>(
        t, [](const Transform& tr) { return tr.localScale().x; },
        [](Transform& tr, const float& v) {
            // Keeps the current y and z, so separate scale tweens per axis can overlap.
            Vector3 s = tr.localScale();
            s.x = v;
            tr.SetLocalScale(s);
        },
        end, duration);
}

Tween Tweens::ScaleY(Transform* t, float end, float duration) {
    return OnObject<float>(
        t, [](const Transform& tr) { return tr.localScale().y; },
        [](Transform& tr, const float& v) {
            Vector3 s = tr.localScale();
            s.y = v;
            tr.SetLocalScale(s);
        },
        end, duration);
}

Tween Tweens::ScaleZ(Transform* t, float end, float duration) {
    return OnObject<float>(
        t, [](const Transform& tr) { return tr.localScale().z; },
        [](Transform& tr, const float& v) {
            Vector3 s = tr.localScale();
            s.z = v;
            tr.SetLocalScale(s);
        },
        end, duration);
}

// The punch is added to the scale, not multiplied: from 1 with a punch of 0.2 and vibrato 4, the
// scale is 1 + 0.2 * 0.875 = 1.175 at k = 0.125.
Tween Tweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, [](const Transform& tr) { return tr.localScale(); },
        [](Transform& tr, const Vector3& v) { tr.SetLocalScale(v); }, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, [](const Transform& tr) { return tr.localPosition(); },
        [](Transform& tr, const Vector3& v) { tr.SetLocalPosition(v); }, punch, duration, vibrato,
        elasticity);
}

// The punch is in degrees, added to each local Euler angle as read at the start.
Tween Tweens::PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(
        t, [](const Transform& tr) { return tr.localEulerAngles(); },
        [](Transform& tr, const Vector3& v) { tr.SetLocalEulerAngles(v); }, punch, duration, vibrato,
        elasticity);
}

Tween Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato) {
    Tween tween = OnObject<Vector3>(
        t, [](const Transform& tr) { return tr.localPosition(); },
        [](Transform& tr, const Vector3& v) { tr.SetLocalPosition(v); }, Vector3(), duration);
    if (auto core = std::static_pointer_cast<ValueTweenCore<Vector3>>(tween.core())) {
        // With one step both of its ends are pinned to zero and nothing moves, so a visible shake
        // needs a vibrato of at least 2.
        const int steps = std::max(1, vibrato);
        core->change = [](const Vector3&, const Vector3&) { return Vector3(); };
        core->evaluate = [strength, steps](const Vector3& start, const Vector3&, float k) {
            if (k <= 0.0f || k >= 1.0f) return start;
            // Straight lines between random points, fading out towards the end.
            const float phase = k * static_cast<float>(steps);
            // With 10 steps and k = 0.25, phase is 2.5: halfway between point 2, faded to 0.8, and
            // point 3, faded to 0.7.
            const int i = static_cast<int>(phase);
            const float f = phase - static_cast<float>(i);
            auto point = [&](int step) {
                // The first and last points are zero, so the shake leaves the start position and
                // returns to it without a jump.
                if (step <= 0 || step >= steps) return Vector3();
                const float fade = 1.0f - static_cast<float>(step) / static_cast<float>(steps);
                // Jitter stays within -1 to 1, so strength is the furthest offset per axis, and an
                // axis with strength 0 stays still.
                return Vector3(Jitter(step, 0) * strength.x, Jitter(step, 1) * strength.y,
                               Jitter(step, 2) * strength.z) *
                       fade;
            };
            return start + Vector3::LerpUnclamped(point(i), point(i + 1), f);
        };
        // With linear time, each straight stretch between two points takes equally long.
        core->ease = Ease::Linear;
    }
    return tween;
}

Tween Tweens::AnchorPos(UI::RectTransform* rt, Vector2 end, float duration, bool snapping) {
    return Snapped(
        rt, [](const UI::RectTransform& r) { return r.anchoredPosition(); },
        [](UI::RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); }, end, duration, snapping);
}

Tween Tweens::AnchorPosX(UI::RectTransform* rt, float end, float duration, bool snapping) {
    return Snapped(
        rt, [](const UI::RectTransform& r) { return r.anchoredPosition().x; },
        [](UI::RectTransform& r, const float& v) {
            // Takes the current y at each write, which leaves AnchorPosY free to run at the same
            // time.
            r.SetAnchoredPosition({v, r.anchoredPosition().y});
        },
        end, duration, snapping);
}

Tween Tweens::AnchorPosY(UI::RectTransform* rt, float end, float duration, bool snapping) {
    return Snapped(
        rt, [](const UI::RectTransform& r) { return r.anchoredPosition().y; },
        [](UI::RectTransform& r, const float& v) {
            r.SetAnchoredPosition({r.anchoredPosition().x, v});
        },
        end, duration, snapping);
}

Tween Tweens::SizeDelta(UI::RectTransform* rt, Vector2 end, float duration, bool snapping) {
    return Snapped(
        rt, [](const UI::RectTransform& r) { return r.sizeDelta(); },
        [](UI::RectTransform& r, const Vector2& v) { r.SetSizeDelta(v); }, end, duration, snapping);
}

Tween Tweens::Fade(UI::CanvasGroup* group, float endAlpha, float duration) {
    return OnObject<float>(
        group, [](const UI::CanvasGroup& g) { return g.alpha(); },
        [](UI::CanvasGroup& g, const float& a) { g.SetAlpha(a); }, endAlpha, duration);
}

Tween Tweens::Fade(UI::Graphic* graphic, float endAlpha, float duration) {
    // Only alpha is replaced in the colour as it is now, so colour changes made during the fade
    // are kept.
    return OnObject<float>(
        graphic, [](const UI::Graphic& g) { return g.color().a; },
        [](UI::Graphic& g, const float& a) { g.SetColor(g.color().WithAlpha(a)); }, endAlpha, duration);
}

// Tweens alpha along with the other channels, so it competes with a Fade on the same graphic.
Tween Tweens::ColorTo(UI::Graphic* graphic, Color end, float duration) {
    return OnObject<Color>(
        graphic, [](const UI::Graphic& g) { return g.color(); },
        [](UI::Graphic& g, const Color& c) { g.SetColor(c); }, end, duration);
}

// An ease that overshoots passes values beyond end to SetFillAmount; nothing is clamped here.
Tween Tweens::FillAmount(UI::Image* image, float end, float duration) {
    return OnObject<float>(
        image, [](const UI::Image& i) { return i.fillAmount(); },
        [](UI::Image& i, const float& v) { i.SetFillAmount(v); }, end, duration);
}

}  // namespace Engine::Tweening
