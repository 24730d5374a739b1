#pragma once
// Starting tweens. Every builder creates a tween on the process-wide TweenManager, already
// playing (it starts on the next tween update), with the manager's default ease, auto-kill and
// loop type, and returns its handle for chaining settings.
//
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.5f).SetUpdate(true);
//   Tweens::Kill(&someTarget);

#include <functional>
#include <memory>
#include <string_view>

#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Tweening/Sequence.h"
#include "engine/Tweening/Tween.h"
#include "engine/Tweening/TweenManager.h"
#include "engine/Tweening/ValueTweenCore.h"

namespace Engine {
class Transform;
namespace UI {
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;
}  // namespace UI
}  // namespace Engine

namespace Engine::Tweening {

enum class RotateMode {
    /// Each Euler angle turns the short way (never more than 180 degrees).
    Fast,
    /// Each Euler angle turns through the whole difference (a spin of +360 is one full turn).
    FastBeyond360,
    /// The end value is added to the current local rotation about the object's own axes.
    LocalAxisAdd,
};

/// Builders of tweens on engine objects. Each tween's target is the object it animates (for
/// Kill(target)), and it dies with that object: a tween never writes to a destroyed object.
/// Positions are world space (Move) or local (LocalMove), angles degrees.
class Tweens {
public:
    // Any value through a getter and a setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);
    /// A tween that only waits (for sequences and delayed callbacks).
    static Tween Interval(float duration);
    /// Calls callback after delay seconds (game time unless SetUpdate(true)).
    static Tween DelayedCall(float delay, TweenCallback callback);
    static Sequence NewSequence();

    /// Registers a prepared core with the manager's defaults (for custom tween kinds).
    static Tween Start(std::shared_ptr<TweenCore> core);
    template <class T>
    static std::shared_ptr<ValueTweenCore<T>> MakeCore(std::function<T()> getter,
                                                       std::function<void(const T&)> setter, T end,
                                                       float duration) {
        return std::make_shared<ValueTweenCore<T>>(std::move(getter), std::move(setter), end, duration);
    }

    // Transforms.
    static Tween Move(Transform* t, Vector3 end, float duration, bool snapping = false);
    static Tween MoveX(Transform* t, float end, float duration, bool snapping = false);
    static Tween MoveY(Transform* t, float end, float duration, bool snapping = false);
    static Tween MoveZ(Transform* t, float end, float duration, bool snapping = false);
    static Tween LocalMove(Transform* t, Vector3 end, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform* t, float end, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform* t, float end, float duration, bool snapping = false);
    /// World rotation to Euler angles end.
    static Tween Rotate(Transform* t, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
    /// Turns to look at a world point (shortest turn).
    static Tween LookAt(Transform* t, Vector3 worldPoint, float duration, Vector3 up = Vector3::up());
    static Tween Scale(Transform* t, Vector3 end, float duration);
    static Tween Scale(Transform* t, float uniform, float duration);
    static Tween ScaleX(Transform* t, float end, float duration);
    static Tween ScaleY(Transform* t, float end, float duration);
    static Tween ScaleZ(Transform* t, float end, float duration);
    /// Local scale swings by punch around its start and settles back: vibrato swings, each
    /// swing past the start by elasticity (0..1) of the one before.
    static Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    /// Local position jitters within strength and fades back to the start (deterministic).
    static Tween ShakePosition(Transform* t, float duration, Vector3 strength = Vector3::one(),
                               int vibrato = 10);

    // User interface.
    static Tween AnchorPos(UI::RectTransform* rt, Vector2 end, float duration, bool snapping = false);
    static Tween AnchorPosX(UI::RectTransform* rt, float end, float duration, bool snapping = false);
    static Tween AnchorPosY(UI::RectTransform* rt, float end, float duration, bool snapping = false);
    static Tween SizeDelta(UI::RectTransform* rt, Vector2 end, float duration, bool snapping = false);
    static Tween Fade(UI::CanvasGroup* group, float endAlpha, float duration);
    /// The graphic's colour alpha (images, texts).
    static Tween Fade(UI::Graphic* graphic, float endAlpha, float duration);
    static Tween ColorTo(UI::Graphic* graphic, Color end, float duration);
    static Tween FillAmount(UI::Image* image, float end, float duration);

    // By target (the object given to SetTarget or animated by a target builder).
    static int Kill(const void* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const void* target);
    static int Pause(const void* target);
    static int Play(const void* target);
    static bool IsTweening(const void* target);
};

}  // namespace Engine::Tweening
