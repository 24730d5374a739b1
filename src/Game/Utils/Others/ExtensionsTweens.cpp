/*
 * Starts animations on scene objects by handing end values and durations to the tween library, and
 * runs longer effects as routines that wait between frames. For a null object the tween functions
 * return an empty Tween and the sequence functions a sequence with no steps, so callers need no
 * check of their own. Code that runs later, in a callback or after a wait, holds a Ref and tests
 * it before touching the object, which may have been destroyed meanwhile. The animator, material
 * and particle helpers at the end act at once and ignore null.
 */
#include "Game/Utils/Others/ExtensionsTweens.h"

#include <cmath>

#include "Game/Utils/Others/Extensions.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Time.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/LayoutGroup.h"

namespace Game::Utils::Others::Extensions {

using Engine::Ref;
using Engine::Vector3;
using Engine::Tweening::RotateMode;
using Engine::Tweening::Tweens;

// The scale is zeroed during the call, so the object does not show at its old size before the
// tween begins.
Tween DoElasticPunchInTween(Engine::Transform* transform, float endScale, float seconds) {
    if (transform == nullptr) return {};
    transform->SetLocalScale(Vector3::zero());
    return Tweens::Scale(transform, endScale, seconds)
        .SetEase(Ease::OutElastic)
        .SetLink(transform->gameObject());
}

// With a difference of 0.2 and 1 second, the scale goes to 1.2 in half a second and to 1 in the
// other half. An object that had scale 2 also ends at 1.
Sequence DoPunchSequence(Engine::Transform* transform, float punchScaleDifference, float seconds) {
    Sequence s = Tweens::NewSequence();
    if (transform == nullptr) return s;
    s.Append(Tweens::Scale(transform, 1.0f + punchScaleDifference, seconds / 2.0f))
        .Append(Tweens::Scale(transform, 1.0f, seconds / 2.0f));
    return s;
}

// At scale 1 and variation 0.1 the object is set to 0.9, grows to 1.1 and shrinks to 0.9. Starting
// at the low end makes each loop begin where the last one ended, without a jump. Calling this
// again during a wave takes the momentary scale as the new middle.
Sequence DoWaveSequence(Engine::Transform* transform, float variation, float waveSeconds) {
    Sequence s = Tweens::NewSequence();
    if (transform == nullptr) return s;
    const Vector3 scale = transform->localScale();
    const Vector3 v(variation, variation, variation);
    transform->SetLocalScale(scale - v);
    s.Append(Tweens::Scale(transform, scale + v, waveSeconds / 2.0f).SetEase(Ease::InOutSine))
        .Append(Tweens::Scale(transform, scale - v, waveSeconds / 2.0f).SetEase(Ease::InOutSine))
        .SetLoops(-1)
        .SetLink(transform->gameObject());
    return s;
}

Sequence DoSpinSequence(Engine::Transform* transform, Utils::Dimension dimension, float spinSeconds,
                        Ease easeMode) {
    Sequence s = Tweens::NewSequence();
    if (transform == nullptr) return s;
    // An angle of 30 becomes 390, the same orientation, so the loop restarts without a visible
    // jump. FastBeyond360 is needed because the shortest way from 30 to 390 is no turn at all. The
    // dimension's number is used as the index of the vector component.
    Vector3 end = transform->localEulerAngles();
    end[static_cast<int>(dimension)] += 360.0f;
    s.Append(Tweens::LocalRotate(transform, end, spinSeconds, RotateMode::FastBeyond360).SetEase(easeMode))
        .SetLoops(-1)
        .SetLink(transform->gameObject());
    return s;
}

Sequence DoHorizontalShakeSequence(Engine::Transform* transform, float shakeRadius,
                                   float shakeHalfMoveSeconds, int shakesAmount) {
    Sequence s = Tweens::NewSequence();
    if (transform == nullptr) return s;
    const Vector3 p = transform->position();
    const Vector3 r(shakeRadius, 0.0f, 0.0f);
    for (int i = 0; i < shakesAmount; ++i) {
        s.Append(Tweens::Move(transform, p + r, shakeHalfMoveSeconds));
        s.Append(Tweens::Move(transform, p - r, shakeHalfMoveSeconds));
    }
    s.Append(Tweens::Move(transform, p, shakeHalfMoveSeconds));
    return s;
}

// OutBounce rebounds on the near side of endY, so the object does not pass below its landing
// height when falling.
Tween DoBouncyFallTween(Engine::Transform* transform, float endY, float seconds, bool useLocalY) {
    if (transform == nullptr) return {};
    Tween t =
        useLocalY ? Tweens::LocalMoveY(transform, endY, seconds) : Tweens::MoveY(transform, endY, seconds);
    return t.SetEase(Ease::OutBounce);
}

Tween DoBouncyFallInTween(Engine::Transform* transform, float endY, float seconds) {
    if (transform == nullptr) return {};
    const Engine::Camera* cam = Engine::Camera::main();
    Vector3 p = transform->position();
    // The pixel count is used directly as a world y, which suits interface elements whose world
    // units are pixels. Without a main camera the fall starts at y 0. Since this start is a world
    // position, the fall below must also use world y.
    p.y = cam != nullptr ? static_cast<float>(cam->pixelHeight()) : 0.0f;
    transform->SetPosition(p);
    return DoBouncyFallTween(transform, endY, seconds, false);
}

Sequence DoJumpAndLookAtDirectionSequence(Engine::Transform* transform, float jumpHeight,
                                          Vector3 lookAtDirection, float seconds) {
    Sequence s = Tweens::NewSequence();
    if (transform == nullptr) return s;
    // The turn is not part of the returned sequence, so chaining or stopping that sequence does
    // not govern it. Its target is a point fixed before the jump starts.
    Tweens::LookAt(transform, transform->position() + lookAtDirection, seconds, Vector3::up());
    const float y = transform->position().y;
    // From y 2 with jumpHeight 3 the object rises to 5 and returns to 2. OutSine slows the rise
    // near the top and InSine speeds up the fall, as gravity would.
    s.Append(Tweens::MoveY(transform, y + jumpHeight, seconds / 2.0f).SetEase(Ease::OutSine))
        .Append(Tweens::MoveY(transform, y, seconds / 2.0f).SetEase(Ease::InSine));
    return s;
}

Sequence DoMoveToNewParentTween(Engine::Transform* transform, Engine::Transform* newParent, float seconds,
                                Ease ease, Vector3 newScale) {
    Sequence s = Tweens::NewSequence();
    if (transform == nullptr) return s;
    // The parent must change before the tweens are made: their zero position and rotation are
    // local, and would otherwise refer to the old parent.
    transform->SetParent(newParent, true);
    // Join runs the three changes side by side, so the whole move takes seconds, not three times
    // that. A local angle of 270 turns back through all 270 degrees instead of the 90 degree short
    // way.
    s.Append(Tweens::Scale(transform, newScale, seconds).SetEase(ease))
        .Join(
            Tweens::LocalRotate(transform, Vector3::zero(), seconds, RotateMode::FastBeyond360).SetEase(ease))
        .Join(Tweens::LocalMove(transform, Vector3::zero(), seconds).SetEase(ease))
        .SetLink(transform->gameObject());
    return s;
}

// Both flags change together: a group that is merely not interactable would still catch pointers
// meant for what lies behind it.
void ToggleInteractable(Engine::UI::CanvasGroup* canvasGroup, bool on) {
    if (canvasGroup == nullptr) return;
    canvasGroup->SetInteractable(on);
    canvasGroup->SetBlocksRaycasts(on);
}

// Pointers are blocked from the start so that clicks during the fade do not reach things behind
// the group, while its own controls are switched on in the completion callback.
Tween FadeInAndEnableInteractable(Engine::UI::CanvasGroup* canvasGroup, float seconds) {
    if (canvasGroup == nullptr) return {};
    canvasGroup->SetBlocksRaycasts(true);
    Engine::GameObject* go = canvasGroup->gameObject();
    // Alpha is cleared before activation so the group does not flash at its old alpha. A group
    // already active keeps its current alpha, so a fade that begins at 0.5 continues from there.
    if (!go->activeSelf()) {
        canvasGroup->SetAlpha(0.0f);
        canvasGroup->SetInteractable(false);
        go->SetActive(true);
    }
    Ref<Engine::UI::CanvasGroup> ref(canvasGroup);
    return Tweens::Fade(canvasGroup, 1.0f, seconds).SetLink(go).OnComplete([ref] {
        ToggleInteractable(ref.get(), true);
    });
}

// Input goes off before the tween is made, so a group on its way out takes no more clicks. Half
// alpha keeps it visible as a disabled panel.
Tween FadeOutAndDisableInteractable(Engine::UI::CanvasGroup* canvasGroup, float seconds, bool fullFade) {
    if (canvasGroup == nullptr) return {};
    ToggleInteractable(canvasGroup, false);
    return Tweens::Fade(canvasGroup, fullFade ? 0.0f : 0.5f, seconds).SetLink(canvasGroup->gameObject());
}

// Changes alpha alone; a group faded to 0 this way keeps its pointer and interactivity flags.
Tween DoFullFadeTween(Engine::UI::CanvasGroup* canvasGroup, bool on, float seconds) {
    if (canvasGroup == nullptr) return {};
    return Tweens::Fade(canvasGroup, on ? 1.0f : 0.0f, seconds).SetLink(canvasGroup->gameObject());
}

// fullFadeOut matters only when on is false.
Tween DoToggleFadeAndInteractableTween(Engine::UI::CanvasGroup* canvasGroup, bool on, float seconds,
                                       bool fullFadeOut) {
    return on ? FadeInAndEnableInteractable(canvasGroup, seconds)
              : FadeOutAndDisableInteractable(canvasGroup, seconds, fullFadeOut);
}

Tween FadePitchToFixedValue(Engine::AudioSource* audioSource, float endFixedValue, float seconds) {
    if (audioSource == nullptr) return {};
    Ref<Engine::AudioSource> ref(audioSource);
    // The getter's 0 is a filler for a destroyed source; the setter then discards whatever value
    // follows. The link tests the component itself, so the tween also ends when the source is
    // removed but its object remains.
    return Tweens::To([ref] { return ref ? ref->pitch() : 0.0f; },
                      [ref](float v) {
                          if (ref) ref->SetPitch(v);
                      },
                      endFixedValue, seconds)
        .SetTarget(audioSource)
        .SetLink([ref] { return static_cast<bool>(ref); });
}

// The end value is fixed from the pitch at the call: 0.8 with multiplier 1.5 gives 1.2. Repeated
// calls compound, so a further 0.5 leads to 0.6, not 0.4.
Tween FadePitchToValuePercentage(Engine::AudioSource* audioSource, float multiplier, float seconds) {
    if (audioSource == nullptr) return {};
    return FadePitchToFixedValue(audioSource, audioSource->pitch() * multiplier, seconds);
}

// Built like FadePitchToFixedValue, with the Ref guarding both the read and the write of the
// camera's field.
Tween DoFadeFieldOfViewTween(Engine::Camera* camera, float targetFieldOfView, float seconds) {
    if (camera == nullptr) return {};
    Ref<Engine::Camera> ref(camera);
    return Tweens::To([ref] { return ref ? ref->fieldOfView : 0.0f; },
                      [ref](float v) {
                          if (ref) ref->fieldOfView = v;
                      },
                      targetFieldOfView, seconds)
        .SetTarget(camera)
        .SetLink([ref] { return static_cast<bool>(ref); });
}

// A group that is disabled at the start is left alone, since the last step would otherwise switch
// it on. Off and on fall in different frames so that the group really spends a frame disabled.
Engine::Routine UpdateRoutine(Engine::UI::LayoutGroup* layoutGroup) {
    Ref<Engine::UI::LayoutGroup> group(layoutGroup);
    if (!group || !group->gameObject()->activeSelf() || !group->enabled()) co_return;
    co_await Engine::NextFrame();
    // A frame has passed, so the group may have been destroyed or a parent hidden; both are tested
    // again before it is touched.
    if (!group || !group->gameObject()->activeInHierarchy()) co_return;
    group->SetEnabled(false);
    co_await Engine::NextFrame();
    if (!group || !group->gameObject()->activeInHierarchy()) co_return;
    group->SetEnabled(true);
    co_await Engine::NextFrame();
}

Engine::Routine ScaleRoutine(std::vector<Engine::Transform*> transforms, float endScale, float seconds,
                             Ease ease) {
    // All tweens start in the same step with the same duration, so the single wait below covers
    // them all. The raw pointers are not used after that wait. An empty list still waits the full
    // time.
    for (Engine::Transform* t : transforms) {
        if (t != nullptr) Tweens::Scale(t, endScale, seconds).SetEase(ease);
    }
    co_await Engine::WaitForSeconds(seconds);
}

Engine::Routine ScaleRoutine(std::vector<Engine::Transform*> transforms, float startScale, float endScale,
                             float seconds, Ease ease) {
    for (Engine::Transform* t : transforms) {
        if (t != nullptr) t->SetLocalScale(Vector3(startScale, startScale, startScale));
    }
    // The start scales are written first because the other overload tweens from whatever scale it
    // finds. The list is moved, as it is not needed here again.
    co_await ScaleRoutine(std::move(transforms), endScale, seconds, ease);
}

Engine::Routine DistributeAsCircleRoutine(std::vector<Engine::Transform*> transforms, Vector3 centerPosition,
                                          Vector3 dimension1Direction, Vector3 dimension2Direction,
                                          float radius, float radiusVariance, float seconds, Ease ease) {
    const size_t n = transforms.size();
    float r = radius;
    for (size_t i = 0; i < n; ++i) {
        // The offset accumulates from item to item, as the game has always done.
        r += Engine::Random::Range(-radiusVariance, radiusVariance);
        // With 4 items, item 0 has angle 0 and lies along dimension2Direction, and item 1 has a
        // quarter turn and lies along dimension1Direction. The two directions should be
        // perpendicular and of unit length for a true circle. A null item keeps its slot, leaving
        // a gap.
        const float theta = static_cast<float>(i) / static_cast<float>(n) * 2.0f * Engine::Mathf::PI;
        const Vector3 target = centerPosition + dimension1Direction * (std::sin(theta) * r) +
                               dimension2Direction * (std::cos(theta) * r);
        if (Engine::Transform* t = transforms[i]) Tweens::Move(t, target, seconds).SetEase(ease);
    }
    co_await Engine::WaitForSeconds(seconds);
}

Engine::Routine MoveToPositionSequentiallyRoutine(std::vector<Engine::Transform*> transforms,
                                                  Vector3 position, float secondsToReachPosition,
                                                  float secondsBetweenMove, Ease ease,
                                                  std::function<void(Engine::Transform*)> onStartedMoving,
                                                  std::function<void(Engine::Transform*)> onReachedPosition) {
    // The loop waits between items, so raw pointers could go stale; each item is looked up again
    // when its turn comes.
    std::vector<Ref<Engine::Transform>> refs(transforms.begin(), transforms.end());
    for (auto& ref : refs) {
        if (Engine::Transform* t = ref.get()) {
            if (onStartedMoving) onStartedMoving(t);
            // The callback takes its own copy, because the loop's reference points into a list
            // that lives only as long as the routine.
            Ref<Engine::Transform> arrived = ref;
            Tweens::Move(t, position, secondsToReachPosition)
                .SetEase(ease)
                .OnComplete([arrived, onReachedPosition] {
                    if (onReachedPosition && arrived) onReachedPosition(arrived.get());
                });
        }
        // This wait is outside the null test, so a missing item still uses its time slot and the
        // rhythm stays even.
        co_await Engine::WaitForSeconds(secondsBetweenMove);
    }
    // The last item also waited secondsBetweenMove, so this ends slightly after its arrival: 3
    // items at 0.1 apart and 0.5 of travel end at 0.8, with the last arriving at 0.7.
    co_await Engine::WaitForSeconds(secondsToReachPosition);
}

Engine::Routine MoveThroughPositionsListRoutine(Engine::Transform* transform,
                                                std::vector<Vector3> positionsList, float seconds) {
    Ref<Engine::Transform> ref(transform);
    const int count = static_cast<int>(positionsList.size());
    if (count == 0 || !ref) co_return;
    const float step = seconds / static_cast<float>(count);
    const int last = count - 1;
    int i = 0;
    while (i < count) {
        // Guards the division when seconds is 0. With a step of 0.01 and a frame of 0.035, k is 3
        // and three entries are skipped; the cap at last keeps the index inside the list.
        if (step > 0.0f) {
            const int k = static_cast<int>(std::floor(Engine::Time::deltaTime() / step));
            if (k > 0) i = std::min(i + k, last);
        }
        if (!ref) co_return;
        // The target is the entry after i, held at the last: three positions without skips aim at
        // indices 1, 2 and 2.
        Tween move = Tweens::Move(ref.get(), positionsList[static_cast<size_t>(std::min(i + 1, last))], step);
        co_await move.WaitForCompletion();
        ++i;
    }
}

// The forward axis is read anew each frame, so turning the object bends its path. Speed 3 in a
// frame of 0.02 seconds moves it 0.06 units. The loop ends when the transform is destroyed.
Engine::Routine MoveForwardRoutine(Engine::Transform* transform, float speed) {
    Ref<Engine::Transform> ref(transform);
    while (ref) {
        ref->SetPosition(ref->position() + ref->forward() * speed * Engine::Time::deltaTime());
        co_await Engine::NextFrame();
    }
}

// Here point comes before layer, while Play takes the layer first; keep the swap when editing.
void PlayAnimationFromPoint(Engine::Animator* animator, std::string_view state, float point, int layer) {
    if (animator != nullptr) animator->Play(state, layer, point);
}

void PlayAnimationFromPoint(Engine::Animator* animator, int stateHash, float point, int layer) {
    if (animator != nullptr) animator->Play(stateHash, layer, point);
}

void PlayAnimationFromStart(Engine::Animator* animator, std::string_view state, int layer) {
    PlayAnimationFromPoint(animator, state, 0.0f, layer);
}

// A random start keeps objects that share an animation from moving in step.
void PlayAnimationFromRandomPoint(Engine::Animator* animator, std::string_view state, int layer) {
    PlayAnimationFromPoint(animator, state, Engine::Random::Range(0.0f, 1.0f), layer);
}

// Only triggers are cleared; parameters of other types keep their values.
void ResetAllTriggers(Engine::Animator* animator) {
    if (animator == nullptr) return;
    for (const auto& p : animator->parameters()) {
        if (p.type == Engine::AnimatorControllerParameterType::Trigger) animator->ResetTrigger(p.name);
    }
}

void SetTriggerAndResetOthers(Engine::Animator* animator, std::string_view triggerName) {
    if (animator == nullptr) return;
    // The reset must come first, or it would clear the trigger being set. It also stops an
    // earlier, unused trigger from firing a later transition.
    ResetAllTriggers(animator);
    animator->SetTrigger(triggerName);
}

std::string GetCurrentAnimationName(Engine::Animator* animator) {
    if (animator == nullptr) return {};
    const auto clips = animator->GetCurrentAnimatorClipInfo(0);
    return clips.empty() || !clips.front().clip ? std::string() : clips.front().clip->name;
}

// During a blend of several clips only the first one reported on layer 0 is compared.
bool IsPlayingAnimation(Engine::Animator* animator, std::string_view animationName) {
    return GetCurrentAnimationName(animator) == animationName;
}

// Searches every clip of the controller, playing or not, and returns the first whose name matches
// exactly, sharing its ownership; no match gives null.
std::shared_ptr<Engine::AnimationClip> GetAnimationClip(Engine::Animator* animator,
                                                        std::string_view animationClipName) {
    if (animator == nullptr || !animator->runtimeAnimatorController()) return nullptr;
    for (const auto& clip : animator->runtimeAnimatorController()->animationClips()) {
        if (clip->name == animationClipName) return clip;
    }
    return nullptr;
}

void SetAlpha(Engine::Material* material, float alpha) {
    if (material != nullptr) material->color.a = alpha;
}

void SetStartColor(Engine::ParticleSystem* particleSystem, Engine::Color color) {
    if (particleSystem != nullptr) particleSystem->main().startColor = color;
}

// Goes through objects and then their components, so other particle systems on the same object are
// recoloured too.
void SetStartColorToMeAndChildren(Engine::ParticleSystem* particleSystem, Engine::Color color) {
    if (particleSystem == nullptr) return;
    for (Engine::GameObject* go : GetAllChildren(particleSystem->gameObject(), true, true)) {
        for (Engine::ParticleSystem* ps : go->GetComponents<Engine::ParticleSystem>())
            SetStartColor(ps, color);
    }
}

}  // namespace Game::Utils::Others::Extensions
