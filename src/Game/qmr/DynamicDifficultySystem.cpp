/*
 * Turns the player's attempt counters into a skill index, a stored difficulty level, a gravity and
 * a coin bonus. Start runs the steps in a fixed order: the skill goes first and is computed even
 * when the system is disabled, then the level is refreshed, then gravity is derived from the level
 * just stored. An engine upgrade into a new tier puts level and gravity back to neutral. The bonus
 * is worked out on request from the same level, and both it and the gravity are kept in statics,
 * so they outlive this component.
 */
#include "Game/qmr/DynamicDifficultySystem.h"

#include <cfloat>
#include <cmath>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Data/LevelData.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Universes/UniversesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Random.h"
#include "engine/Di/Resolver.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/Physics.h"

namespace Game::qmr {

using Engine::BigInteger;
using Halvorn::Utility::LogWrapper::GameLog;
using Managers::Upgrades::UpgradeType;

namespace {
const Core::Config::ABConfigs::DynamicDifficultyConfig& Config() {
    return Core::Config::ABConfigsHandler::dynamicDifficultyConfig;
}
std::string Text(Engine::Vector3 v) {
    std::string out = "(";
    out += GameLog::GetMessageText(v.x);
    out += ", ";
    out += GameLog::GetMessageText(v.y);
    out += ", ";
    out += GameLog::GetMessageText(v.z);
    out += ")";
    return out;
}
/// A double that stays a finite number (a huge shortfall must not become infinity and then 0).
double Finite(double value) {
    // NaN has to be caught first: fmax drops a NaN operand, so it would come out as -DBL_MAX
    // instead of 0. Infinities are pulled in to the largest finite double of their sign.
    if (std::isnan(value)) return 0.0;
    return std::fmin(std::fmax(value, -DBL_MAX), DBL_MAX);
}
}  // namespace

void DynamicDifficultySystem::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
    levelProgress = resolver.Resolve<Managers::Universes::UniversesManager>();
}

bool DynamicDifficultySystem::IsEnabled() {
    return Config().enabled;
}

Engine::Vector3 DynamicDifficultySystem::DynamicGravity() {
    if (!IsEnabled() || !Config().UseGravity) return kNeutralGravity;
    return _dynamicGravity;
}

void DynamicDifficultySystem::ResetStatics() {
    _dynamicGravity = kNeutralGravity;
    _lastPlaneTier = 0;
    _lastCoinsBasedOnCurrentLevel = BigInteger();
    onSkillChanged = {};
}

void DynamicDifficultySystem::OnEnable() {
    GameBehaviour::OnEnable();
    if (persistentDataManager != nullptr) {
        persistentDataManager->OnUpgradeLevelChanged.Subscribe(this, &DynamicDifficultySystem::OnUpgradeCard);
        // Remembers which manager was subscribed to, so OnDisable detaches from that one even if
        // persistentDataManager has been reassigned meanwhile.
        _subscribed = persistentDataManager;
    }
}

void DynamicDifficultySystem::OnDisable() {
    if (_subscribed != nullptr) _subscribed->OnUpgradeLevelChanged.Unsubscribe(this);
    _subscribed = nullptr;
    GameBehaviour::OnDisable();
}

void DynamicDifficultySystem::Start() {
    ComputeAndSendPlayerSkill();
    if (IsEnabled()) {
        RefreshDynamicDifficulty();
        ApplyCurrentDifficultyToGravity();
    }
}

// Without a data manager the level reads 0, which means neutral gravity and no bonus coins.
int DynamicDifficultySystem::dynamicDifficultyLevel() const {
    return persistentDataManager != nullptr ? persistentDataManager->DynamicDifficultyLevel() : 0;
}

void DynamicDifficultySystem::SetDynamicDifficultyLevel(int level) {
    if (persistentDataManager != nullptr) persistentDataManager->SetDynamicDifficultyLevel(level);
}

void DynamicDifficultySystem::ComputeAndSendPlayerSkill() {
    auto* data = persistentDataManager;
    if (data == nullptr) return;
    int s = data->GetLevelCurrentAttemptSinceBestDistance();
    // Once per flight: the counter of all flights tells whether this start follows a new one.
    int flight = data->TotalFlightAttemptCount();
    // With no flight recorded the default of -1 differs from any real count. If the level has no
    // attempt yet, the marker is left unwritten, so the same flight still counts as new at a later
    // start.
    bool newFlight = Engine::PlayerPrefs::GetInt(kSkillFlightPrefsKey, -1) != flight;
    if (newFlight && data->GetCurrentLevelAttemptCount() >= 1) {
        data->SetConsecutiveHighScores(s != 0);
        Engine::PlayerPrefs::SetInt(kSkillFlightPrefsKey, flight);
    }
    int c = data->GetConsecutiveHighScores();
    int p = data->GetPlayerIndexSkill();
    int skill = 1;
    // Struggling is tested first and wins over a streak. With struggleAttempts 3, s = 3 gives 0
    // even when c is 2. A player already at 2 keeps it through one miss (s = 1), while a player at
    // 1 with s = 1 and c = 0 stays at 1.
    if (s >= Config().struggleAttempts) {
        skill = 0;
    } else if ((p == 2 && s <= 1) || c >= 2) {
        skill = 2;
    }
    // Stored before the event is raised, because listeners read the stored index and would
    // otherwise see the previous one.
    data->SetPlayerIndexSkill(skill);
    onSkillChanged.Invoke(skill);
}

bool DynamicDifficultySystem::LevelIsBeaten() const {
    if (scenesManager == nullptr || levelProgress == nullptr) return false;
    auto level = scenesManager->GetActiveSceneLevelData();
    return level && level->PlayerHasBeatenLevel(*levelProgress);
}

void DynamicDifficultySystem::RefreshDynamicDifficulty() {
    auto* data = persistentDataManager;
    if (data == nullptr || LevelIsBeaten()) return;
    int n = data->GetCurrentLevelAttemptCount();
    int s = data->GetLevelCurrentAttemptSinceBestDistance();
    int b = data->GetAttemptsToBestDistance();
    Engine::Debug::Log("--- dds attemptsSinceBestDistance = " + std::to_string(s) + "   currentAttempt = " +
                       std::to_string(n) + "  attemptsToBestDistance = " + std::to_string(b) +
                       "  dynamicDifficultyLevel = " + std::to_string(dynamicDifficultyLevel()));
    // The first attempt at a level starts from neutral, whatever level was reached before.
    if (n < 2) {
        ResetDifficulty();
        return;
    }
    // Storing a level also records the attempt count, so a second start at the same count cannot
    // move the level again.
    if (n == data->DynamicDifficultyLastUpdateAttemptcountLevel()) return;
    const auto& config = Config();
    // The limit holds at the bottom: with minDifficulty -3, level -3 becomes max(-4, -3) = -3.
    if (s >= config.struggleAttempts)
        SetDynamicDifficultyLevel(std::max(dynamicDifficultyLevel() - 1, config.minDifficulty));
    // s is 0 when the latest attempt set the best distance. The level rises only if that best came
    // within easyAttempts, but the counter is reset for a slow best too.
    if (s == 0) {
        if (b >= 0 && b <= config.easyAttempts)
            SetDynamicDifficultyLevel(std::min(dynamicDifficultyLevel() + 1, config.maxDifficulty));
        data->ResetAttemptsToBestDistance();
    }
    Engine::Debug::Log("--- dds dynamicDifficultyLevel = " + std::to_string(dynamicDifficultyLevel()));
}

// Divides the level by the limit on its own side of zero, so two negatives give a positive share.
// Level -2 with minDifficulty -4 gives 0.5, level 3 with maxDifficulty 5 gives 0.6, and a level
// past its limit gives 1. A limit of 0 returns 0 rather than dividing by it.
float DynamicDifficultySystem::DifficultyLerp(int level,
                                              const Core::Config::ABConfigs::DynamicDifficultyConfig& c) {
    if (level <= 0) {
        if (c.minDifficulty == 0) return 0.0f;
        return Engine::Mathf::Clamp01(static_cast<float>(std::max(level, c.minDifficulty)) /
                                      static_cast<float>(c.minDifficulty));
    }
    if (c.maxDifficulty == 0) return 0.0f;
    return Engine::Mathf::Clamp01(static_cast<float>(std::min(level, c.maxDifficulty)) /
                                  static_cast<float>(c.maxDifficulty));
}

void DynamicDifficultySystem::ApplyCurrentDifficultyToGravity() {
    const auto& config = Config();
    if (!config.UseGravity) return;
    int level = dynamicDifficultyLevel();
    float t = DifficultyLerp(level, config);
    float g = level <= 0 ? config.easyGravity : config.hardGravity;
    // Blends from the neutral -40, which must match kNeutralGravity.y, towards the configured end.
    // With easyGravity -30 and t = 0.5 this is -40 + 0.5 * 10 = -35. Level 0 has t = 0 and stays
    // at -40 whatever easyGravity is.
    float y = -40.0f + t * (g + 40.0f);
    SetGravity({0.0f, y, 0.0f});
    Engine::Debug::Log("--- dds gravity = " + GameLog::GetMessageText(y) + "=" +
                       Text(Engine::Physics::gravity()) + "  difficultyLerp = " + GameLog::GetMessageText(t));
}

void DynamicDifficultySystem::SetGravity(Engine::Vector3 gravity) {
    // Both copies are written together: physics uses one, and DynamicGravity hands out the other
    // after a load.
    _dynamicGravity = gravity;
    Engine::Physics::SetGravity(gravity);
}

void DynamicDifficultySystem::ResetDifficulty() {
    if (persistentDataManager != nullptr) persistentDataManager->ResetAttemptsToBestDistance();
    SetDynamicDifficultyLevel(0);
    SetGravity(kNeutralGravity);
    Engine::Debug::Log("--- dds RESET difficulty = " + std::to_string(dynamicDifficultyLevel()));
}

void DynamicDifficultySystem::OnUpgradeCard(UpgradeType type) {
    if (type != UpgradeType::Engine || upgradesManager == nullptr) return;
    int tier = upgradesManager->GetUpgradeTierForScene(UpgradeType::Engine);
    // One reset per tier: further engine upgrades inside the same tier keep the adapted level.
    // Tiers outside 2 to 5 neither reset it nor are remembered.
    if (tier >= 2 && tier <= 5 && tier != _lastPlaneTier) {
        _lastPlaneTier = tier;
        ResetDifficulty();
    }
}

// Pays part of what the player lacks for the next engine upgrade, and only at a negative level.
// With price 1000 and 400 coins, 600 are missing; t = 0.5 makes that 300, and a random factor of
// 1.2 about 360. If d is 500 and maxBonusCoinsFactor 0.5, the cap of 250 applies instead.
BigInteger DynamicDifficultySystem::GetCoinsBasedOnCurrentLevel(const BigInteger& d) {
    const auto& config = Config();
    BigInteger bonus;
    int level = dynamicDifficultyLevel();
    if (config.UseCoins && level < 0 && upgradesManager != nullptr && persistentDataManager != nullptr &&
        !upgradesManager->IsCurrentEngineTierUpgradeAtMax()) {
        // Without a price (a broken formula) nothing is missing.
        auto price = upgradesManager->GetCurrentLevelUpgradePrice(UpgradeType::Engine);
        BigInteger m = price ? *price - persistentDataManager->GetCoinsAmount() : BigInteger();
        if (m > BigInteger(0)) {
            float t = DifficultyLerp(level, config);
            // The inner clamp keeps a huge shortfall from turning into infinity, which times a t
            // of 0 would be NaN.
            BigInteger k(Finite(static_cast<double>(t) * Finite(m.ToDouble())));
            float r = Engine::Random::Range(1.0f, 1.3f);
            bonus = BigInteger(Finite(k.ToDouble() * static_cast<double>(r)));
            // With no distance coins, or a factor of 0 or less, the bonus is not capped.
            if (d > BigInteger(0) && config.maxBonusCoinsFactor > 0.0f) {
                BigInteger cap(Finite(d.ToDouble() * static_cast<double>(config.maxBonusCoinsFactor)));
                if (cap < bonus) bonus = cap;
            }
        }
    }
    // Written for a zero bonus too, so the getter does not return the amount of an earlier flight.
    _lastCoinsBasedOnCurrentLevel = bonus;
    return bonus;
}

}  // namespace Game::qmr
