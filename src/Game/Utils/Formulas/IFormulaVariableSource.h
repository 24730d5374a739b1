#pragma once
// The game values the economy formulas refer to by placeholder. The running game answers them from
// the universes manager, the upgrades manager and the level's gameplay handler; tests answer them
// directly. Each value is asked for only when a formula uses its placeholder.

#include "Game/Managers/Upgrades/UpgradeType.h"

namespace Game::Utils::Formulas {

class IFormulaVariableSource {
public:
    virtual ~IFormulaVariableSource() = default;

    /// "{lvl}": the position of the active level in its universe.
    virtual int GetActiveSceneLevelDataIndexInUniverse() = 0;
    /// "{unv}": the number of universes completed.
    virtual int GetCurrentCompletedUniversesAmount() = 0;
    /// "{englvl}", "{slglvl}", "{inclvl}": the upgrade level for the active scene.
    virtual int GetCurrentLevelUpgradeLevel(Managers::Upgrades::UpgradeType type) = 0;
    /// "{incmult}": the current income multiplier (itself computed from a formula).
    virtual float GetCurrentIncomeMultiplier() = 0;
    /// "{upgtiers}": upgrade levels per tier.
    virtual int GetStepsTiersCount() = 0;
    /// "{dist}": the flight distance of the level's gameplay handler, whole metres.
    virtual int GetFlightDistance() = 0;
};

}  // namespace Game::Utils::Formulas
