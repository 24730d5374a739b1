#pragma once
// The tween and interface helpers of Extensions: the small animations the game's interface and
// world objects repeat (pops, punches, waves, spins, shakes, moves to a new parent), fades of
// interface groups together with their interactivity, pitch and field-of-view fades, scattering
// icons on a circle and sending them one by one to a point, and shortcuts for animators,
// materials and particle colours.
//
// Every tween or sequence comes back already started. "Bound" ones are linked to their object;
// all of them die with the object they animate (a tween never writes to a destroyed object).
// Routines are for the caller to start on one of its components; they stop with it.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Game/Utils/Others/UtilsTypes.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Transform.h"
#include "engine/Tweening/Tweens.h"

namespace Engine {
class AudioSource;
class Camera;
class Material;
class ParticleSystem;
namespace UI {
class CanvasGroup;
class LayoutGroup;
}  // namespace UI
}  // namespace Engine

namespace Game::Utils::Others::Extensions {

using Engine::Tweening::Ease;
using Engine::Tweening::Sequence;
using Engine::Tweening::Tween;

// ---- transform tweens and sequences ---------------------------------------------------------

/// Scale 0, then elastically out to endScale (uniform); bound.
Tween DoElasticPunchInTween(Engine::Transform* transform, float endScale, float seconds);
/// To 1 + difference over half the time, then back to 1 (absolute scales).
Sequence DoPunchSequence(Engine::Transform* transform, float punchScaleDifference, float seconds);
/// From s - variation to s + variation and back, forever (s: the scale at the call); bound.
Sequence DoWaveSequence(Engine::Transform* transform, float waveScaleVaration, float waveSeconds);
/// One full turn on an axis per loop, forever, beyond 360 degrees; bound.
Sequence DoSpinSequence(Engine::Transform* transform, Utils::Dimension dimension, float spinSeconds,
                        Ease easeMode);
/// Left and right about the world position shakesAmount times, then back.
Sequence DoHorizontalShakeSequence(Engine::Transform* transform, float shakeRadius,
                                   float shakeHalfMoveSeconds, int shakesAmount);
/// Local or world y to endY, bouncing out.
Tween DoBouncyFallTween(Engine::Transform* transform, float endY, float seconds, bool useLocalY);
/// From the top edge of the screen (the main camera's height in pixels) down to endY.
Tween DoBouncyFallInTween(Engine::Transform* transform, float endY, float seconds);
/// Turns to look along lookAtDirection (a separate tween) while jumping up and back down.
Sequence DoJumpAndLookAtDirectionSequence(Engine::Transform* transform, float jumpHeight,
                                          Engine::Vector3 lookAtDirection, float seconds);
/// Re-parents keeping the world pose, then scales, turns (beyond 360, through the whole
/// difference) and moves to the new parent's origin together; bound.
Sequence DoMoveToNewParentTween(Engine::Transform* transform, Engine::Transform* newParent, float seconds,
                                Ease ease, Engine::Vector3 newScale);

// ---- interface groups, sound and camera -----------------------------------------------------

void ToggleInteractable(Engine::UI::CanvasGroup* canvasGroup, bool on);
/// Blocks pointers at once; an inactive object is activated at alpha 0; interactable once faded in.
Tween FadeInAndEnableInteractable(Engine::UI::CanvasGroup* canvasGroup, float seconds);
/// Interactivity off at once, then alpha to 0 (fullFade) or 0.5; the object stays active.
Tween FadeOutAndDisableInteractable(Engine::UI::CanvasGroup* canvasGroup, float seconds, bool fullFade);
Tween DoFullFadeTween(Engine::UI::CanvasGroup* canvasGroup, bool on, float seconds);
Tween DoToggleFadeAndInteractableTween(Engine::UI::CanvasGroup* canvasGroup, bool on, float seconds,
                                       bool fullFadeOut);
Tween FadePitchToFixedValue(Engine::AudioSource* audioSource, float endFixedValue, float seconds);
Tween FadePitchToValuePercentage(Engine::AudioSource* audioSource, float endValuePercentageMultiplier,
                                 float seconds);
/// The camera's vertical field of view to the target.
Tween DoFadeFieldOfViewTween(Engine::Camera* camera, float targetFieldOfView, float seconds);

// ---- routines -------------------------------------------------------------------------------

/// Lays a layout group out again: a frame, off for a frame, on for a frame.
Engine::Routine UpdateRoutine(Engine::UI::LayoutGroup* layoutGroup);
Engine::Routine ScaleRoutine(std::vector<Engine::Transform*> transforms, float endScale, float seconds,
                             Ease ease);
Engine::Routine ScaleRoutine(std::vector<Engine::Transform*> transforms, float startScale, float endScale,
                             float seconds, Ease ease);
/// Scatters the transforms on a circle (the radius drifts by a random offset per item).
Engine::Routine DistributeAsCircleRoutine(std::vector<Engine::Transform*> transforms,
                                          Engine::Vector3 centerPosition, Engine::Vector3 dimension1Direction,
                                          Engine::Vector3 dimension2Direction, float radius,
                                          float radiusVariance, float seconds, Ease ease);
/// Sends the transforms one after another to position; ends after the last has arrived.
Engine::Routine MoveToPositionSequentiallyRoutine(
    std::vector<Engine::Transform*> transforms, Engine::Vector3 position, float secondsToReachPosition,
    float secondsBetweenMove, Ease ease, std::function<void(Engine::Transform*)> onStartedMoving = {},
    std::function<void(Engine::Transform*)> onReachedPosition = {});
/// Through the positions in equal steps (a long frame skips the steps it used up).
Engine::Routine MoveThroughPositionsListRoutine(Engine::Transform* transform,
                                                std::vector<Engine::Vector3> positionsList, float seconds);
/// Forever along the transform's forward axis at speed units per second.
Engine::Routine MoveForwardRoutine(Engine::Transform* transform, float speed);

// ---- animators ------------------------------------------------------------------------------

void PlayAnimationFromPoint(Engine::Animator* animator, std::string_view state, float point, int layer = -1);
void PlayAnimationFromPoint(Engine::Animator* animator, int stateHash, float point, int layer = -1);
void PlayAnimationFromStart(Engine::Animator* animator, std::string_view state, int layer = -1);
void PlayAnimationFromRandomPoint(Engine::Animator* animator, std::string_view state, int layer = -1);
void ResetAllTriggers(Engine::Animator* animator);
void SetTriggerAndResetOthers(Engine::Animator* animator, std::string_view triggerName);
/// The first clip playing on layer 0 (empty when none).
std::string GetCurrentAnimationName(Engine::Animator* animator);
bool IsPlayingAnimation(Engine::Animator* animator, std::string_view animationName);
std::shared_ptr<Engine::AnimationClip> GetAnimationClip(Engine::Animator* animator,
                                                        std::string_view animationClipName);

// ---- materials and particles ----------------------------------------------------------------

void SetAlpha(Engine::Material* material, float alpha);
void SetStartColor(Engine::ParticleSystem* particleSystem, Engine::Color color);
/// On the system's object and every descendant, inactive ones included.
void SetStartColorToMeAndChildren(Engine::ParticleSystem* particleSystem, Engine::Color color);

}  // namespace Game::Utils::Others::Extensions
