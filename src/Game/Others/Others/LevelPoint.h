#pragma once
// LevelPoint: one level's pin on the globe, with its tilt pivot, the small plane that circles a
// finished level, and the flag that rises on it.

#include <memory>

#include "Game/Core/GameBehaviour.h"
#include "Game/Data/LevelData.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Vector3.h"
#include "engine/Tweening/Tween.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}

namespace Game::Others::Others {

class LevelPoint : public Core::GameBehaviour, public Engine::IInjectable {
public:
    static constexpr float TILT_PIN_DEFAULT_SECONDS = 0.5f;
    /// Degrees per second the little plane circles (about its pivot's up axis).
    static constexpr float PlaneDegreesPerSecond = -45.0f;

    std::shared_ptr<Data::LevelData> levelData;
    Engine::Ref<Engine::Transform> pinTiltPivotPoint;
    Engine::Ref<Engine::Transform> planePivotPoint;
    Engine::Ref<Engine::GameObject> flag;
    Engine::Ref<Engine::Transform> flagStartPoint;
    Engine::Ref<Engine::Transform> flagEndPoint;
    bool closeUp = false;
    Engine::Ref<Engine::GameObject> confetti;
    Engine::Coroutine makePlaneRotateRoutine;

    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    /// The pin's level index is below the progress (Globe::ProgressLevelIndex).
    bool LevelHasBeenFinished() const;
    void TogglePlaneActive(bool on);
    /// (Re)starts the circling routine.
    void MakePlaneRotate();
    /// Tweens the tilt pivot upright over tiltSeconds (out-circ).
    Engine::Tweening::Tween DoTogglePinTiltTween(bool on, float tiltSeconds);
    bool PinIsTilted() const;
    Engine::Routine ShowFlag();
    void ShowFlagImmediate();
    void HideFlag();

protected:
    void Start() override;

private:
    Engine::Routine RotatePlaneRoutine();

    Engine::Vector3 _planeScale = Engine::Vector3::one();
    bool _scaleRemembered = false;
};

}  // namespace Game::Others::Others
