#pragma once
// The game values the economy formulas read, answered from the universes and upgrades managers;
// the flight distance comes from the level's gameplay handler through a function it sets (0 while
// there is none). Registered in the container and handed to the formula calculator once built.

#include <functional>

#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Utils/Formulas/IFormulaVariableSource.h"

namespace Game::Managers::Upgrades {

class UpgradeFormulaVariables final : public Utils::Formulas::IFormulaVariableSource {
public:
    Universes::IUniversesManager* universesManager = nullptr;
    IUpgradesManager* upgradesManager = nullptr;
    /// Whole metres of the flight under way.
    std::function<int()> flightDistance;

    int GetActiveSceneLevelDataIndexInUniverse() override {
        return universesManager != nullptr ? universesManager->GetActiveSceneLevelDataIndexInUniverse() : 0;
    }
    int GetCurrentCompletedUniversesAmount() override {
        return universesManager != nullptr ? universesManager->GetCurrentCompletedUniversesAmount() : 0;
    }
    int GetCurrentLevelUpgradeLevel(UpgradeType type) override {
        return upgradesManager != nullptr ? upgradesManager->GetCurrentLevelUpgradeLevel(type) : 0;
    }
    float GetCurrentIncomeMultiplier() override {
        return upgradesManager != nullptr ? upgradesManager->GetCurrentIncomeMultiplier() : 1.0f;
    }
    int GetStepsTiersCount() override {
        return upgradesManager != nullptr ? upgradesManager->GetStepsTiersCount() : 5;
    }
    int GetFlightDistance() override { return flightDistance ? flightDistance() : 0; }
};

}  // namespace Game::Managers::Upgrades
