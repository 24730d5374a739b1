#pragma once
// TransformChanger: a looping prop animation. In Difference mode the object tweens to an offset
// pose (position, Euler angles, scale added to its start pose) and back, resting between moves
// (or jumping back with teleportBack); in Speed mode it moves, turns and grows continuously. The
// loop starts at the first active frame and stops with the object; enabling it again does not
// restart it.

#include "Game/Core/GameBehaviour.h"
#include "engine/Math/Vector3.h"
#include "engine/Tweening/Ease.h"

namespace Game::Utils::Others {

class TransformChanger : public Engine::Clonable<TransformChanger, Game::Core::GameBehaviour> {
public:
    enum class TransformChangeMode { Difference = 0, Speed = 1 };

    TransformChangeMode transformChangeMode = TransformChangeMode::Difference;
    Engine::Tweening::Ease easeMode = Engine::Tweening::Ease::InOutSine;
    bool teleportBack = false;
    bool waitFirstTime = true;
    float moveSeconds = 1.0f;
    float waitSeconds = 1.0f;
    Engine::Vector3 endPositionDifference;
    Engine::Vector3 endEulerRotationDifference;
    Engine::Vector3 endLossyScaleDifference;
    /// Per second, in Speed mode: world units, degrees, scale units.
    Engine::Vector3 positionSpeed;
    Engine::Vector3 eulerRotationSpeed;
    Engine::Vector3 scaleSpeed;

    bool movedFirstTime = false;
    Engine::Vector3 startLocalPosition;
    Engine::Vector3 startLocalEulerAngles;
    Engine::Vector3 startLocalScale = Engine::Vector3::one();

    /// Takes the start pose (local Euler angles each in [0, 360)).
    void SetupReferences();
    void StartTransformChange();

protected:
    void Awake() override { SetupReferences(); }
    void Start() override { StartTransformChange(); }

private:
    Engine::Routine ChangeTransformWithDifferenceRoutine();
    Engine::Routine ChangeTransformWithSpeedRoutine();
    /// Tweens the parts with a non-zero difference to the pose; bound to the object.
    void TweenTo(Engine::Vector3 position, Engine::Vector3 eulerAngles, Engine::Vector3 scale);
};

}  // namespace Game::Utils::Others
