/*
 * Drives a transform with one of two endless routines, chosen once when the change starts.
 * SetupReferences must run first: the difference routine adds its offsets to the stored start
 * pose, not the live one, so repeated cycles do not drift. That routine starts tweens and then
 * waits out their length itself, whereas the speed routine writes the transform directly each
 * frame.
 */
#include "Game/Utils/Others/TransformChanger.h"

#include "Game/Utils/Others/Utils.h"
#include "engine/Core/Time.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Utils::Others {

namespace {
bool IsZero(Engine::Vector3 v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}
}  // namespace

void TransformChanger::SetupReferences() {
    Engine::Transform* t = transform();
    startLocalPosition = t->localPosition();
    Engine::Vector3 e = t->localEulerAngles();
    startLocalEulerAngles =
        Engine::Vector3(Utils::NormalizeAngleBetween0And360(e.x), Utils::NormalizeAngleBetween0And360(e.y),
                        Utils::NormalizeAngleBetween0And360(e.z));
    startLocalScale = t->localScale();
}

void TransformChanger::StartTransformChange() {
    if (transformChangeMode == TransformChangeMode::Speed)
        StartRoutine(ChangeTransformWithSpeedRoutine());
    else
        StartRoutine(ChangeTransformWithDifferenceRoutine());
}

void TransformChanger::TweenTo(Engine::Vector3 position, Engine::Vector3 eulerAngles, Engine::Vector3 scale) {
    using Engine::Tweening::Tweens;
    Engine::Transform* t = transform();
    // The differences decide this on the way back too, so a part that was not tweened out is not
    // tweened home.
    if (!IsZero(endPositionDifference))
        Tweens::LocalMove(t, position, moveSeconds).SetEase(easeMode).SetLink(gameObject());
    if (!IsZero(endEulerRotationDifference))
        Tweens::LocalRotate(t, eulerAngles, moveSeconds).SetEase(easeMode).SetLink(gameObject());
    if (!IsZero(endLossyScaleDifference))
        Tweens::Scale(t, scale, moveSeconds).SetEase(easeMode).SetLink(gameObject());
}

Engine::Routine TransformChanger::ChangeTransformWithDifferenceRoutine() {
    while (true) {
        // Only the first pass can skip this wait. With both durations at 1, a later cycle takes 4
        // seconds: rest, move out, rest, move back. With teleportBack it takes 3.
        if (movedFirstTime || waitFirstTime) co_await Engine::WaitForSeconds(waitSeconds);
        TweenTo(startLocalPosition + endPositionDifference,
                startLocalEulerAngles + endEulerRotationDifference,
                startLocalScale + endLossyScaleDifference);
        // The tweens run on their own, so this wait has to use the same moveSeconds they were
        // given.
        co_await Engine::WaitForSeconds(moveSeconds);
        movedFirstTime = true;
        co_await Engine::WaitForSeconds(waitSeconds);
        if (teleportBack) {
            Engine::Transform* t = transform();
            // Unlike the tweens, the jump resets all three parts, even those whose difference is
            // zero.
            t->SetLocalPosition(startLocalPosition);
            t->SetLocalEulerAngles(startLocalEulerAngles);
            t->SetLocalScale(startLocalScale);
        } else {
            TweenTo(startLocalPosition, startLocalEulerAngles, startLocalScale);
            co_await Engine::WaitForSeconds(moveSeconds);
        }
    }
}

Engine::Routine TransformChanger::ChangeTransformWithSpeedRoutine() {
    while (true) {
        const float dt = Engine::Time::deltaTime();
        Engine::Transform* t = transform();
        // Position and rotation advance in world space, scale in local space.
        t->SetPosition(t->position() + positionSpeed * dt);
        t->SetEulerAngles(t->eulerAngles() + eulerRotationSpeed * dt);
        t->SetLocalScale(t->localScale() + scaleSpeed * dt);
        co_await WaitOneFrameRoutine();
    }
}

}  // namespace Game::Utils::Others
