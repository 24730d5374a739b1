/*
 * Controls what one level pin shows. Start compares the level with the player's progress and shows
 * or hides the plane to match; a shown plane grows from nothing and is turned by a coroutine whose
 * handle is kept so that it can be stopped. The flag has an animated path, which a caller can
 * await, and an immediate one, and the pin's tilt is reset on request.
 */
#include "Game/Others/Others/LevelPoint.h"

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Objects/Others/Globe.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Others::Others {

using Engine::Vector3;
using Engine::Tweening::Tweens;

void LevelPoint::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void LevelPoint::Start() {
    TogglePlaneActive(LevelHasBeenFinished());
}

bool LevelPoint::LevelHasBeenFinished() const {
    // A pin without level data or a scenes manager counts as unfinished, so its plane stays
    // hidden.
    if (!levelData || scenesManager == nullptr) return false;
    const int index = scenesManager->GetLevelIndexWithLevelScenePath(levelData->scenePath);
    // Strictly below: with progress at 3, levels 0 to 2 are finished and level 3 is not.
    return index < Objects::Others::Globe::ProgressLevelIndex(scenesManager, persistentDataManager);
}

void LevelPoint::TogglePlaneActive(bool on) {
    Engine::Transform* pivot = planePivotPoint.get();
    if (pivot == nullptr) return;
    pivot->gameObject()->SetActive(on);
    if (!on) {
        StopRoutine(makePlaneRotateRoutine);
        makePlaneRotateRoutine = {};
        return;
    }
    // The full size is read only once. A later call may find the pivot at zero or halfway through
    // its tween and would otherwise take that as the size to grow to.
    if (!_scaleRemembered) {
        _planeScale = pivot->localScale();
        _scaleRemembered = true;
    }
    pivot->SetLocalScale(Vector3::zero());
    Tweens::Scale(pivot, _planeScale, 0.5f);
    MakePlaneRotate();
}

void LevelPoint::MakePlaneRotate() {
    // Stopping the previous routine first keeps two from running together, which would double the
    // turn rate.
    StopRoutine(makePlaneRotateRoutine);
    makePlaneRotateRoutine = StartRoutine(RotatePlaneRoutine());
}

Engine::Routine LevelPoint::RotatePlaneRoutine() {
    while (true) {
        // The pivot is looked up again each frame, so the loop idles if it goes away. At 0.02
        // seconds a frame the step is -45 * 0.02 = -0.9 degrees.
        if (Engine::Transform* pivot = planePivotPoint.get())
            pivot->RotateAround(pivot->position(), pivot->up(),
                                PlaneDegreesPerSecond * Engine::Time::deltaTime());
        co_await Engine::NextFrame{};
    }
}

Engine::Tweening::Tween LevelPoint::DoTogglePinTiltTween(bool, float tiltSeconds) {
    // Only ever set upright: the pins have no tilted pose of their own.
    Engine::Transform* pivot = pinTiltPivotPoint.get();
    if (pivot == nullptr) return {};
    // A duration of zero or less snaps the pin upright and returns an empty tween, as a missing
    // pivot does.
    if (tiltSeconds <= 0.0f) {
        pivot->SetLocalRotation(Engine::Quaternion::identity());
        return {};
    }
    return Tweens::LocalRotate(pivot, Vector3::zero(), tiltSeconds).SetEase(Engine::Tweening::Ease::OutCirc);
}

bool LevelPoint::PinIsTilted() const {
    const Engine::Transform* pivot = pinTiltPivotPoint.get();
    return pivot != nullptr && pivot->eulerAngles().sqrMagnitude() >= 1e-10f;
}

Engine::Routine LevelPoint::ShowFlag() {
    Engine::GameObject* go = flag.get();
    if (go == nullptr) co_return;
    go->SetActive(true);
    go->transform()->SetLocalScale(Vector3::zero());
    Tweens::Scale(go->transform(), 1.0f, 0.5f);
    if (Engine::Transform* start = flagStartPoint.get()) go->transform()->SetPosition(start->position());
    if (Engine::Transform* end = flagEndPoint.get()) {
        // Growth and move both last 0.5 seconds, so waiting for the move covers both. Without an
        // end point there is no wait and the confetti comes at once.
        Engine::Tweening::Tween move = Tweens::Move(go->transform(), end->position(), 0.5f);
        co_await move.WaitForCompletion();
    }
    if (Engine::GameObject* c = confetti.get()) c->SetActive(true);
    // Holds the finished picture before an awaiting caller goes on, about 1.25 seconds after the
    // start when the flag has moved.
    co_await Engine::WaitForSeconds{0.75f};
}

void LevelPoint::ShowFlagImmediate() {
    Engine::GameObject* go = flag.get();
    if (go == nullptr) return;
    go->SetActive(true);
    // ShowFlag begins at zero scale, so the full size is set here and not assumed.
    go->transform()->SetLocalScale(Vector3::one());
    if (Engine::Transform* end = flagEndPoint.get()) go->transform()->SetPosition(end->position());
}

void LevelPoint::HideFlag() {
    if (Engine::GameObject* go = flag.get()) go->SetActive(false);
}

}  // namespace Game::Others::Others
