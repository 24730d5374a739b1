#pragma once
// DynamicDifficultySystem: adapts a level to how the player does on it. From the save game's
// attempt counters it keeps a skill index (0, 1 or 2) and a small signed difficulty level:
// negative levels weaken gravity and add bonus coins to a flight's payout, positive ones
// strengthen gravity. It is a component of every level scene, so its start runs once before every
// flight (each flight reloads the scene). Its gravity and last bonus are process-wide.
//
// The skill counters move once per flight: a scene start that follows no new launch (a level
// change, a restart of the game) leaves them as they are.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Vector3.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Core::Config::ABConfigs {
struct DynamicDifficultyConfig;
}
namespace Game::Data {
class ILevelProgressSource;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
enum class UpgradeType;
}  // namespace Game::Managers::Upgrades

namespace Game::qmr {

class DynamicDifficultySystem : public Engine::Clonable<DynamicDifficultySystem, Core::GameBehaviour>,
                                public Engine::IInjectable {
public:
    /// The preference that remembers the flight at which the skill counters last moved.
    static constexpr const char* kSkillFlightPrefsKey = "PS_SKILL_FLIGHT";
    static constexpr Engine::Vector3 kNeutralGravity{0.0f, -40.0f, 0.0f};

    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    /// The universes manager's view of the level order (whether the level is beaten).
    Data::ILevelProgressSource* levelProgress = nullptr;

    /// The skill index changed (its listeners read the stored index).
    static inline Engine::Event<int> onSkillChanged;

    static bool IsEnabled();
    /// The gravity to apply after loading: neutral when off or without UseGravity, else the
    /// last computed one (neutral before any).
    static Engine::Vector3 DynamicGravity();
    static Engine::BigInteger GetLastCoinsBasedOnCurrentLevel() { return _lastCoinsBasedOnCurrentLevel; }
    /// Everything process-wide back to the start of a run (tests).
    static void ResetStatics();

    /// The bonus of one flight with distanceCoinsGained distance coins (0 for none).
    Engine::BigInteger GetCoinsBasedOnCurrentLevel(const Engine::BigInteger& distanceCoinsGained);
    int dynamicDifficultyLevel() const;
    /// Stores the level and the attempt count it belongs to; saves.
    void SetDynamicDifficultyLevel(int level);

    void ComputeAndSendPlayerSkill();
    void RefreshDynamicDifficulty();
    void ApplyCurrentDifficultyToGravity();
    void ResetDifficulty();
    void OnUpgradeCard(Managers::Upgrades::UpgradeType type);

    void Inject(Engine::Resolver& resolver) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// t of a level against the configured range (0..1), single precision.
    static float DifficultyLerp(int level, const Core::Config::ABConfigs::DynamicDifficultyConfig& config);
    bool LevelIsBeaten() const;
    void SetGravity(Engine::Vector3 gravity);

    static inline Engine::Vector3 _dynamicGravity = kNeutralGravity;
    static inline int _lastPlaneTier = 0;
    static inline Engine::BigInteger _lastCoinsBasedOnCurrentLevel;
    Managers::PersistentDataManager* _subscribed = nullptr;
};

}  // namespace Game::qmr
