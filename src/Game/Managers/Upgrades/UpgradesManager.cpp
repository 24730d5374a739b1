/*
 * Turns stored upgrade levels into tiers, prices, pictures and templates for the level being
 * played. Most answers start from the active scene path, read the upgrade level saved for that
 * path, and divide it by the steps per tier to get an index into a list. Prices and the income
 * multiplier go through the formula calculator, whose variables can call back into this manager,
 * so these methods may run nested inside one another. Missing managers or level data give fallback
 * values instead of a crash. Besides the injected pointers, the state held here is the icon list
 * chosen at first use and a flag that limits one warning.
 */
#include "Game/Managers/Upgrades/UpgradesManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Data/LevelData.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"
#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"

namespace Game::Managers::Upgrades {

namespace {

using Core::Config::ABConfigsHandler;

const char* TypeName(UpgradeType type) {
    return UpgradeTypeName(type);
}

// Relies on the enumeration being contiguous from Slingshot to GoldenWings; a type added after the
// last one is rejected until this bound moves.
bool IsValid(UpgradeType type) {
    int v = static_cast<int>(type);
    return v >= static_cast<int>(UpgradeType::Slingshot) && v <= static_cast<int>(UpgradeType::GoldenWings);
}

/// The entry at index, capped at the last; nothing for an empty list.
template <class T>
const T* CappedAt(const std::vector<T>&& list, int index) = delete;  // would point into a temporary
template <class T>
const T* CappedAt(const std::vector<T>& list, int index) {
    if (list.empty()) return nullptr;
    // Must come before the cast: -1 as size_t becomes a huge number and would pick the last entry
    // instead of the first.
    if (index < 0) index = 0;
    return &list[std::min(static_cast<size_t>(index), list.size() - 1)];
}

}  // namespace

void UpgradesManager::Inject(Engine::Resolver& r) {
    scenesManager = r.Resolve<Scenes::IScenesManager>();
    resolver = &r;
    universesManager = r.Resolve<Universes::IUniversesManager>();
    persistentDataManager = r.Resolve<PersistentDataManager>();
    remoteConfigsManager = r.Resolve<RemoteConfigs::IRemoteConfigsManager>();
    formulaCalculator = r.Resolve<Utils::Formulas::FormulaCalculator>();
}

// Settles the icon choice early; it reads only the A/B configuration and the two scene lists, so
// no injected manager is needed yet.
void UpgradesManager::Awake() {
    IncomeUpgradeIconList();
}

const std::vector<std::string>& UpgradesManager::IncomeUpgradeIconList() {
    // The list is copied once and kept, so later changes to the configuration or to the scene
    // lists have no effect. The flag, rather than an emptiness test, marks it as chosen because
    // the chosen list may itself be empty.
    if (!_isIncomeUpgradeIconListSet) {
        _incomeUpgradeIconList = ABConfigsHandler::upgradesUiImprovementsConfig.enabled
                                     ? improvedUiIncomeIcons
                                     : defaultIncomeIcons;
        _isIncomeUpgradeIconListSet = true;
    }
    return _incomeUpgradeIconList;
}

std::string UpgradesManager::ActivePath() const {
    return scenesManager != nullptr ? scenesManager->GetActiveScenePath() : std::string();
}

IUpgradesManager::Price UpgradesManager::PriceFromFormulaValue(std::optional<double> value) {
    // NaN and infinity have no integer to round to, so they are stopped before the conversion. Of
    // the finite values, 2.5 becomes 2 and 3.5 becomes 4, while 0.5 rounds to 0 and ends as no
    // price.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    Engine::BigInteger price = Engine::BigInteger::RoundHalfToEven(*value);
    // A price of nothing (or less) would make the upgrade free: such an upgrade is not for sale.
    if (price < 1) return std::nullopt;
    return price;
}

IUpgradesManager::Price UpgradesManager::GetCurrentLevelUpgradePrice(UpgradeType upgradeType) {
    // Checked first because the formula choice below treats whatever is not Slingshot or Engine as
    // Income, so a stray number would otherwise get the income price.
    if (!IsValid(upgradeType)) throw std::out_of_range("upgradeType");
    // Answered before the economy is looked up, so these two have a price of 0 even when no
    // formula can be evaluated.
    if (upgradeType == UpgradeType::Rocket || upgradeType == UpgradeType::GoldenWings)
        return Engine::BigInteger(0);
    auto economy = remoteConfigsManager != nullptr ? remoteConfigsManager->EconomyConfig() : nullptr;
    if (!economy || formulaCalculator == nullptr) {
        Engine::Debug::LogError(std::string("[UpgradesManager] no economy to price ") +
                                TypeName(upgradeType) + "; not purchasable");
        return std::nullopt;
    }
    const std::string& formula = upgradeType == UpgradeType::Slingshot ? economy->SlingshotUpgradePriceFormula
                                 : upgradeType == UpgradeType::Engine  ? economy->EngineUpgradePriceFormula
                                                                       : economy->IncomeUpgradePriceFormula;
    Price price = PriceFromFormulaValue(formulaCalculator->TryGetValue(formula));
    if (!price)
        Engine::Debug::LogError(std::string("[UpgradesManager] the ") + TypeName(upgradeType) +
                                " price has no value; not purchasable");
    return price;
}

// The level does not depend on the active scene, but the steps dividing it still do, so the same
// stored level can give different tiers on different levels.
int UpgradesManager::GetUpdateTierPersistent(UpgradeType upgradeType) {
    int level =
        persistentDataManager != nullptr ? persistentDataManager->GetDisplayingUpgradeLevel(upgradeType) : 0;
    return GetUpgradeTierAtLevel(level);
}

int UpgradesManager::GetCurrentLevelUpgradeLevel(UpgradeType upgradeType) {
    return persistentDataManager != nullptr
               ? persistentDataManager->GetUpgradeLevel(upgradeType, ActivePath())
               : 0;
}

int UpgradesManager::GetUpgradeTierForScene(UpgradeType upgradeType) {
    return GetUpgradeTierAtLevel(GetCurrentLevelUpgradeLevel(upgradeType));
}

int UpgradesManager::GetUpgradeTierAtLevel(int upgradeLevel) {
    int steps = GetStepsTiersCount();
    // With 5 steps, levels 0 to 4 are tier 0 and level 7 is tier 1; in the tutorial's single step,
    // the tier equals the level.
    return steps > 0 ? upgradeLevel / steps : 0;
}

bool UpgradesManager::UpgradeLevelIsFirstInTier(UpgradeType upgradeType) {
    int steps = GetStepsTiersCount();
    // With 5 steps this holds at 0, 5 and 10; with 1 step it holds at every level.
    return steps > 0 && GetCurrentLevelUpgradeLevel(upgradeType) % steps == 0;
}

bool UpgradesManager::IsWingsEnabled() {
    // Tier 2 is the first with wings, which is engine level 10 at 5 steps per tier.
    return GetUpgradeTierForScene(UpgradeType::Engine) > 1;
}

// The first match wins: the instant-upgrade tutorial while the level counter is 0, then a fixed
// positive step count, then the entry for the active level, then the regular 5. Every tier passes
// through here, so the result must stay at least 1.
int UpgradesManager::GetStepsTiersCount() {
    const int counter = persistentDataManager != nullptr ? persistentDataManager->CurrentLevelCounter() : 0;
    if (ABConfigsHandler::tutorialConfig.enabled && counter == 0 &&
        ABConfigsHandler::tutorialUpgradeConfig.instantUpgrade)
        return LEVELS_AMOUNT_PER_TIER_TUTO;
    const auto& card = ABConfigsHandler::UpgradeCardSteps;
    if (card.steps > 0) return card.steps;
    if (card.stepsPerLevels.empty()) return LEVELS_AMOUNT_PER_TIER_REGULAR;
    std::shared_ptr<Data::LevelData> active =
        scenesManager != nullptr ? scenesManager->GetActiveSceneLevelData() : nullptr;
    // The -1 for a missing manager or level falls into the range check below and so reads as the
    // regular count.
    int index = universesManager != nullptr && active
                    ? universesManager->GetLevelDataTemplateLevelIndex(active.get())
                    : -1;
    if (index < 0 || index >= static_cast<int>(card.stepsPerLevels.size()))
        return LEVELS_AMOUNT_PER_TIER_REGULAR;
    int steps = card.stepsPerLevels[static_cast<size_t>(index)];
    if (steps < 1) {
        // Tiers are recomputed on many calls, so only the first bad entry is logged; later ones,
        // even at another index, are replaced silently.
        if (!_warnedBadSteps)
            Engine::Debug::LogWarning("[UpgradesManager] UpgradeCardSteps.stepsPerLevels[" +
                                      std::to_string(index) + "] is " + std::to_string(steps) +
                                      "; using 5 steps per tier");
        _warnedBadSteps = true;
        return LEVELS_AMOUNT_PER_TIER_REGULAR;
    }
    return steps;
}

Engine::Template UpgradesManager::GetCurrenSlingshotConnectionTemplate() {
    const auto& list = persistentSlingshotConnectionTemplates;
    if (list.empty()) return {};
    int level = 0;
    if (persistentDataManager != nullptr)
        level = ABConfigsHandler::upgradesUiImprovementsConfig.enabled
                    ? persistentDataManager->GetUpgradeLevelOnMap(UpgradeType::Slingshot)
                    : persistentDataManager->SlingshotLevel();
    const int count = static_cast<int>(list.size());
    // Ropes repeat instead of stopping at the last: with 3 templates, tier 4 uses index 1. Adding
    // count before the second remainder keeps a negative tier in range, so -1 gives 2.
    int index = ((GetUpgradeTierAtLevel(level) % count) + count) % count;
    const Engine::Template& chosen = list[static_cast<size_t>(index)];
    // A slot without a template name falls back to the last rope.
    return chosen.name().empty() ? list.back() : chosen;
}

float UpgradesManager::IncomeMultiplierWithOffset(int offset) {
    auto economy = remoteConfigsManager != nullptr ? remoteConfigsManager->EconomyConfig() : nullptr;
    if (!economy || formulaCalculator == nullptr) return 0.0f;
    // The offset is shared by every evaluation; put back what was there (a price formula that
    // reads "{incmult}" may be evaluating around us).
    const int previous = formulaCalculator->UpgradeLevelOffset;
    formulaCalculator->UpgradeLevelOffset = offset;
    double value = formulaCalculator->GetValue(economy->IncomeMultiplierFormula);
    formulaCalculator->UpgradeLevelOffset = previous;
    return static_cast<float>(value);
}

float UpgradesManager::GetCurrentIncomeMultiplier() {
    return IncomeMultiplierWithOffset(0);
}

float UpgradesManager::GetPreviousIncomeMultiplier() {
    return IncomeMultiplierWithOffset(-1);
}

// The path lookup comes first; the active scene's own level data is used only when that finds
// nothing and the path is the active one.
std::shared_ptr<Data::LevelData> UpgradesManager::LevelDataForPath(const std::string& path) {
    if (scenesManager == nullptr) return nullptr;
    if (auto level = scenesManager->GetLevelDataWithLevelScenePath(path)) return level;
    if (path == scenesManager->GetActiveScenePath()) return scenesManager->GetActiveSceneLevelData();
    return nullptr;
}

std::optional<Data::EngineTierUpgradeData> UpgradesManager::GetEngineTierUpgradeDataAtEngineUpgradeLevel(
    int engineLevel, const std::string& path) {
    // The steps come from the active level, not from path; path only selects whose tier list is
    // read.
    int tier = GetUpgradeTierAtLevel(engineLevel);
    auto level = LevelDataForPath(path);
    if (!level) {
        Engine::Debug::LogError("LevelData not found for scene path: " + path);
        return std::nullopt;
    }
    // The list needs a named local because CappedAt returns a pointer into it. A tier past the end
    // gives the last entry: tier 6 of 4 entries reads index 3.
    auto tiers = level->GetEngineTierUpgradeDatasList();
    if (const auto* entry = CappedAt(tiers, tier)) return *entry;
    return std::nullopt;
}

std::optional<Data::EngineTierUpgradeData> UpgradesManager::GetCurrentEngineTierUpgradeDataTemplate() {
    return GetEngineTierUpgradeDataAtEngineUpgradeLevel(GetCurrentLevelUpgradeLevel(UpgradeType::Engine),
                                                        ActivePath());
}

int UpgradesManager::GetEngineTiersCount() {
    std::string path = ActivePath();
    auto level = LevelDataForPath(path);
    if (!level) {
        Engine::Debug::LogError("LevelData not found for scene path: " + path);
        return -1;
    }
    return static_cast<int>(level->GetEngineTierUpgradeDatasList().size());
}

bool UpgradesManager::IsCurrentEngineTierUpgradeAtMax() {
    // With 4 tiers the maximum starts at tier 3. A missing level counts as -1 tiers, so the
    // comparison is against -2 and any tier from 0 up reads as maximum.
    return GetUpgradeTierForScene(UpgradeType::Engine) >= GetEngineTiersCount() - 1;
}

Engine::BigInteger UpgradesManager::GetAllUpgradesTotalPrice() {
    Engine::BigInteger total(0);
    for (UpgradeType type : {UpgradeType::Slingshot, UpgradeType::Engine, UpgradeType::Income,
                             UpgradeType::Rocket, UpgradeType::GoldenWings})
        if (Price price = GetCurrentLevelUpgradePrice(type)) total += *price;
    return total;
}

bool UpgradesManager::UnlockedRockets() {
    // Level 0 already counts as unlocked; only a negative stored level reads as locked.
    return GetCurrentLevelUpgradeLevel(UpgradeType::Rocket) >= 0;
}

bool UpgradesManager::UnlockedGoldenWings() {
    return GetCurrentLevelUpgradeLevel(UpgradeType::GoldenWings) >= 0;
}

std::string UpgradesManager::GetCurrentEngineUpgradeTierSprite() {
    auto level = LevelDataForPath(ActivePath());
    if (!level) return {};
    const std::vector<std::string> sprites = level->GetEngineTierSpritesList();
    const auto* sprite = CappedAt(sprites, GetUpgradeTierForScene(UpgradeType::Engine));
    return sprite != nullptr ? *sprite : std::string();
}

std::optional<Data::TierUpgradeData::Tier> UpgradesManager::GetCurrentUpgradeTierSpriteByType(
    int& level, UpgradeType type) {
    // Written before the lookups that can fail, so the caller has the level even when no picture
    // is returned.
    level = GetCurrentLevelUpgradeLevel(type);
    auto data = LevelDataForPath(ActivePath());
    if (!data) return std::nullopt;
    const auto* tiers = data->GetTierSpritesListByType(type);
    if (tiers == nullptr) return std::nullopt;
    const auto* entry = CappedAt(*tiers, GetUpgradeTierAtLevel(level));
    if (entry == nullptr) return std::nullopt;
    return *entry;
}

std::string UpgradesManager::GetCurrentIncomeUpgradeSprite() {
    return GetIncomeUpgradeSpriteWithIndex(GetCurrentIncomeUpgradeSpriteIndex());
}

std::string UpgradesManager::GetIncomeUpgradeSpriteWithIndex(int index) {
    const auto& icons = IncomeUpgradeIconList();
    if (icons.empty()) return {};
    if (index >= 0 && index < static_cast<int>(icons.size())) return icons[static_cast<size_t>(index)];
    // Unlike CappedAt, a negative index also gives the last picture.
    return icons.back();
}

int UpgradesManager::GetCurrentIncomeUpgradeSpriteIndex() {
    int inUniverse =
        universesManager != nullptr ? universesManager->GetActiveSceneLevelDataIndexInUniverse() : 0;
    // Each level further into the universe starts one picture later: income tier 2 on the level at
    // index 1 gives 3. The sum may pass the end of the list, which the lookup by index absorbs.
    return GetUpgradeTierForScene(UpgradeType::Income) + inUniverse;
}

std::vector<std::pair<UpgradeType, Engine::BigInteger>> UpgradesManager::GetAffordableUpgrades() {
    std::vector<std::pair<UpgradeType, Engine::BigInteger>> affordable;
    if (persistentDataManager == nullptr) return affordable;
    const Engine::BigInteger coins = persistentDataManager->GetCoinsAmount();
    for (UpgradeType type : upgradeTypes) {
        Price price = GetCurrentLevelUpgradePrice(type);
        // Each price is compared with the whole balance on its own: with 100 coins, prices of 60
        // and 70 are both listed although only one can be bought.
        if (price && *price <= coins) affordable.emplace_back(type, *price);
    }
    return affordable;
}

}  // namespace Game::Managers::Upgrades
