#pragma once
// Shared fixture of the plane behaviour tests: the flight tests' clean engine and physics, plus a
// stand-in upgrades manager whose rocket and golden-wings levels the test sets, and helpers for a
// one-body plane (so a push on the main body is the whole plane's).

#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "game/PlaneFlight/FlightFixture.h"

namespace BehavioursTest {

/// Answers the boosts' questions; everything else is neutral.
class FakeUpgrades final : public Game::Managers::Upgrades::IUpgradesManager {
public:
    using UpgradeType = Game::Managers::Upgrades::UpgradeType;
    int rocketLevel = -1;
    int goldenWingsLevel = -1;

    Price GetCurrentLevelUpgradePrice(UpgradeType) override { return Engine::BigInteger(0); }
    int GetUpdateTierPersistent(UpgradeType) override { return 0; }
    int GetUpgradeTierForScene(UpgradeType) override { return 0; }
    int GetUpgradeTierAtLevel(int) override { return 0; }
    bool UpgradeLevelIsFirstInTier(UpgradeType) override { return false; }
    bool IsWingsEnabled() override { return true; }
    Engine::Template GetCurrenSlingshotConnectionTemplate() override { return {}; }
    float GetCurrentIncomeMultiplier() override { return 1.0f; }
    float GetPreviousIncomeMultiplier() override { return 1.0f; }
    std::optional<Game::Data::EngineTierUpgradeData> GetCurrentEngineTierUpgradeDataTemplate() override {
        return std::nullopt;
    }
    bool IsCurrentEngineTierUpgradeAtMax() override { return false; }
    Engine::BigInteger GetAllUpgradesTotalPrice() override { return Engine::BigInteger(0); }
    int GetCurrentLevelUpgradeTier(UpgradeType) override { return 0; }
    int GetCurrentLevelUpgradeLevel(UpgradeType type) override {
        return type == UpgradeType::Rocket        ? rocketLevel
               : type == UpgradeType::GoldenWings ? goldenWingsLevel
                                                  : 0;
    }
    bool UnlockedRockets() override { return rocketLevel >= 0; }
    bool UnlockedGoldenWings() override { return goldenWingsLevel >= 0; }
    std::string GetCurrentEngineUpgradeTierSprite() override { return {}; }
    std::optional<Game::Data::TierUpgradeData::Tier> GetCurrentUpgradeTierSpriteByType(int&,
                                                                                       UpgradeType) override {
        return std::nullopt;
    }
    int GetStepsTiersCount() override { return 1; }
    std::string GetCurrentIncomeUpgradeSprite() override { return {}; }
    std::string GetIncomeUpgradeSpriteWithIndex(int) override { return {}; }
    int GetCurrentIncomeUpgradeSpriteIndex() override { return 0; }
    std::vector<std::pair<UpgradeType, Engine::BigInteger>> GetAffordableUpgrades() override { return {}; }
    int GetCurrentEngineTierIndex() override { return 0; }
    int GetEngineTiersCount() override { return 1; }
};

class BehavioursFixture : public FlightTest::FlightFixture {
protected:
    /// A plane of one body (no jointed parts), so a push on the main body moves the whole plane.
    static Game::Content::Planes::PlaneParts OneBodyPlane(float mass = 6.0f, bool seaPlane = false,
                                                          const char* name = "Plane") {
        Game::Content::Planes::PlaneTemplateSettings s;
        s.name = name;
        s.parts.clear();
        s.mainMass = mass;
        s.mainAngularDrag = 0.0f;
        s.seaPlane = seaPlane;
        return Game::Content::Planes::PlaneTemplateBuilder::Build(s);
    }
    /// Velocity change of body over one physics step.
    static Engine::Vector3 StepDelta(Engine::Rigidbody* body) {
        Engine::Vector3 before = body->velocity();
        Step();
        return body->velocity() - before;
    }
};

}  // namespace BehavioursTest
