#pragma once
// Globe: the world map of the "LevelSelect" scene, a ball carrying one pin per regular level.
// Pins of levels not reached yet are hidden; finished levels carry a flag and a small plane
// circling above. The globe turns so that a chosen level's pin faces the viewer, who looks along
// +z from the -z side (the pin ends on the globe's -z side).
//
// Progress is the later of the level counter's level and the save's currentLevelIndex (which
// only the debug unlock moves), so the pins follow normal play as well as the unlock.

#include <optional>
#include <vector>

#include "Game/Core/GameBehaviour.h"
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
class LevelPoint;
}

namespace Game::Objects::Others {

class Globe : public Core::GameBehaviour, public Engine::IInjectable {
public:
    using LevelPoint = Game::Others::Others::LevelPoint;

    static constexpr float DegreesPerSecond = 60.0f;
    static constexpr float MinRotSeconds = 1.0f;
    static constexpr float ShortTurnSeconds = 0.5f;

    /// Its direct children carry the pins.
    Engine::Ref<Engine::Transform> levelPointsParent;
    std::vector<Engine::Ref<LevelPoint>> levelPointsList;

    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    /// The index of the furthest level got to (see the class comment); 0 without services.
    static int ProgressLevelIndex(Managers::Scenes::IScenesManager* scenes,
                                  const Managers::PersistentDataManager* data);
    int ProgressLevelIndex() const { return ProgressLevelIndex(scenesManager, persistentDataManager); }

    /// Collects the pins (Awake does it once).
    void CollectLevelPoints();
    /// A pin shows when its level is at most the progress; lower ones carry their flag.
    void ActivateUnlockedLevelPoints();
    void ToggleAllLevelPointsTilt(bool on, float seconds);
    void UntiltTiltedPins();
    /// The first pin of the regular level at levelIndex; null when none matches.
    LevelPoint* GetLevelPointWithLevelIndex(int levelIndex) const;
    /// The orientation (degrees, each 0..360) that puts that pin facing the viewer; none
    /// without a pin.
    std::optional<Engine::Vector3> GetTargetEulerAnglesForLevelPoint(int levelIndex);
    /// The angle to the target at 60 degrees a second, at least 1 s; 0 without a pin.
    float GetRotTimeForLevelPoint(int levelIndex);
    /// Degrees between two orientations (0 below the 0.999999 dot product).
    static float AngleBetween(Engine::Quaternion a, Engine::Quaternion b);
    /// Turns there at once; no pin: no turn, logged.
    void SetRotationToLevelPoint(int levelIndex);
    /// Sets the pins upright, then turns there the short way (the turn time when unlock, else
    /// 0.5 s); no pin: no turn (an empty tween), logged.
    Engine::Tweening::Tween DoRotateLevelPointForwardTween(int levelIndex, bool unlock);

protected:
    void Awake() override;
    void Start() override;

private:
    bool _collected = false;
};

}  // namespace Game::Objects::Others
