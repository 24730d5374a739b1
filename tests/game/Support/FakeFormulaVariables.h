/*
 * Feeds formulas from plain fields in place of the managers' values, each getter adding one to
 * asked so a test can tell a cached result from a fresh evaluation.
 */
#pragma once
// Game values for formula tests, set directly; counts how often each is asked for.

#include <functional>

#include "Game/Utils/Formulas/IFormulaVariableSource.h"

class FakeFormulaVariables : public Game::Utils::Formulas::IFormulaVariableSource {
public:
    using UpgradeType = Game::Managers::Upgrades::UpgradeType;

    int level = 0;
    int universe = 0;
    int engine = 0;
    int slingshot = 0;
    int income = 0;
    float incomeMultiplier = 1.0f;
    int tiers = 5;
    int distance = 0;
    /// When set, answers "{incmult}" instead of incomeMultiplier.
    std::function<float()> incomeMultiplierFn;
    int asked = 0;

    // The comma operator counts first and then yields the field.
    int GetActiveSceneLevelDataIndexInUniverse() override { return ++asked, level; }
    int GetCurrentCompletedUniversesAmount() override { return ++asked, universe; }
    int GetCurrentLevelUpgradeLevel(UpgradeType type) override {
        ++asked;
        switch (type) {
            case UpgradeType::Engine:
                return engine;
            case UpgradeType::Slingshot:
                return slingshot;
            case UpgradeType::Income:
                return income;
            default:
                // Any other upgrade type reads as level 0, but is still counted.
                return 0;
        }
    }
    float GetCurrentIncomeMultiplier() override {
        // The comma binds last, so the call is counted whichever branch answers; an empty function
        // falls back to the field.
        return ++asked, incomeMultiplierFn ? incomeMultiplierFn() : incomeMultiplier;
    }
    int GetStepsTiersCount() override { return ++asked, tiers; }
    int GetFlightDistance() override { return ++asked, distance; }
};
