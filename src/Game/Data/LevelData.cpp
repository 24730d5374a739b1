/*
 * Answers questions about a level from its stored fields. Engine tiers and their pictures pass
 * through the same filter, so an index means the same tier in both lists. Progress questions are
 * forwarded to the source passed in, and nothing of the answer is kept. Asking for the tiers or
 * the plane also updates the small-wings flag, so these two calls are not const.
 */
#include "Game/Data/LevelData.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Data/UniverseData.h"

namespace Game::Data {

namespace {

// The tier the template holds at this index is never handed out.
constexpr size_t kSkippedTier = 5;

// Works on a copy, so the level keeps its full list. Of seven entries, 0 to 4 stay and the old 6
// moves to 5; a list of five or fewer comes back unchanged.
template <class T>
std::vector<T> WithoutSkippedTier(std::vector<T> list) {
    if (list.size() > kSkippedTier) list.erase(list.begin() + kSkippedTier);
    return list;
}

// The folders go first, so a dot in a folder name cannot cut the path short. Only the last
// extension goes: "a.b/Level.v2.unity" gives "Level.v2".
std::string_view FileNameWithoutExtension(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    size_t dot = path.rfind('.');
    if (dot != std::string_view::npos) path = path.substr(0, dot);
    return path;
}

}  // namespace

std::vector<EngineTierUpgradeData> LevelData::GetEngineTierUpgradeDatasList() {
    const std::vector<EngineTierUpgradeData>* chosen = &engineTierUpgradeDatasList;
    // The A/B switch counts only for a level that has a small-wings list; any other level reports
    // false even with the switch on.
    if (!engineTierUpgradeDatasListSmallWings.empty()) {
        _isUsingSmallWings = Core::Config::ABConfigsHandler::SmallWingsPlaneUpgradeConfig.Enabled;
        if (_isUsingSmallWings) chosen = &engineTierUpgradeDatasListSmallWings;
    } else {
        _isUsingSmallWings = false;
    }
    return WithoutSkippedTier(*chosen);
}

std::vector<std::string> LevelData::GetEngineTierSpritesList() const {
    return WithoutSkippedTier(engineTierUpgradeSpriteList);
}

std::string LevelData::GetPlane() {
    std::vector<EngineTierUpgradeData> tiers = GetEngineTierUpgradeDatasList();
    return tiers.empty() ? std::string() : tiers.front().planeTemplate;
}

// Points into this level's own data, so it is valid only as long as the level is. These lists are
// not thinned as the engine tiers are.
const std::vector<TierUpgradeData::Tier>* LevelData::GetTierSpritesListByType(
    Managers::Upgrades::UpgradeType type) const {
    using Managers::Upgrades::UpgradeType;
    if (type == UpgradeType::Income) return &incomeTierUpgradeData.tiers;
    if (type == UpgradeType::Slingshot) return &slingShotTierUpgradeData.tiers;
    return nullptr;
}

const std::string& LevelData::Get3DPlaneSprite() const {
    return engine3DPlaneIcon.empty() ? enginePlaneIcon : engine3DPlaneIcon;
}

const UniverseData* LevelData::GetUniverseData(ILevelProgressSource& progress) const {
    return progress.GetLevelDataUniverseData(*this);
}

// A level that no universe holds passes null on, so the source must accept null here.
int LevelData::GetUniverseIndex(ILevelProgressSource& progress) const {
    return progress.GetUniverseDataIndex(GetUniverseData(progress));
}

int LevelData::GetLevelIndex(ILevelProgressSource& progress) const {
    return progress.GetLevelDataIndex(*this);
}

// With the counter at 4, level index 4 is reached but not beaten, 3 is both, and 5 is neither.
bool LevelData::PlayerHasReachedLevel(ILevelProgressSource& progress) const {
    return progress.GetCurrentLevelCounter() >= GetLevelIndex(progress);
}

bool LevelData::PlayerHasBeatenLevel(ILevelProgressSource& progress) const {
    return GetLevelIndex(progress) < progress.GetCurrentLevelCounter();
}

// Cleaning comes before the word search, so "Lev_el3" becomes "level3" and then "3". Characters
// outside ASCII letters and digits are dropped.
std::string LevelData::GetID() const {
    std::string cleaned;
    for (char c : FileNameWithoutExtension(scenePath)) {
        if (c >= 'A' && c <= 'Z') {
            cleaned += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            cleaned += c;
        }
    }
    // Every "level" goes, left to right, without looking again at what the removal joins.
    constexpr std::string_view kWord = "level";
    std::string id;
    for (size_t i = 0; i < cleaned.size();) {
        // Skips the whole word and goes on behind it: "lelevelvel7" gives "level7", since the
        // joined halves are not searched again. Near the end the compared piece is shorter than
        // the word and simply does not match.
        if (cleaned.compare(i, kWord.size(), kWord) == 0) {
            i += kWord.size();
        } else {
            id += cleaned[i++];
        }
    }
    return id;
}

}  // namespace Game::Data
