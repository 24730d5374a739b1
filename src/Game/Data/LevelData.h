#pragma once
// Everything about one level that the game needs before and while it is played: which scene and
// content bundle to load, its theme, the plane of each engine tier, the tier pictures of the
// slingshot and income upgrades, its icons and hangar plane, its skins, the launch speed of its
// slingshot, and whether it is a VIP or a live-event level. Templates and pictures are named by
// their registered names.
//
// The tier lists handed out never contain the template's sixth engine tier (index 5), and the
// engine tier pictures are thinned the same way, which keeps tier and picture numbers aligned.

#include <string>
#include <vector>

#include "Game/Data/EngineTierUpgradeData.h"
#include "Game/Data/ILevelProgressSource.h"
#include "Game/Data/LevelTheme.h"
#include "Game/Data/TierUpgradeData.h"
#include "Game/Managers/Upgrades/UpgradeType.h"

namespace Game::Data {

class LevelData {
public:
    std::string levelName;
    std::string assetBundleName;
    std::string scenePath;
    std::string levelWindowTemplate;
    std::string levelWindowTemplate2;
    LevelTheme levelTheme = LevelTheme::Unknown;
    std::vector<EngineTierUpgradeData> engineTierUpgradeDatasList;
    std::vector<EngineTierUpgradeData> engineTierUpgradeDatasListSmallWings;
    TierUpgradeData slingShotTierUpgradeData;
    TierUpgradeData incomeTierUpgradeData;
    std::vector<std::string> engineTierUpgradeSpriteList;
    std::string enginePlaneIcon;
    /// Empty when the level has no rendered icon.
    std::string engine3DPlaneIcon;
    std::string hangarPlaneTemplate;
    /// Id of the level's skin set; empty when it has none.
    std::string planeSkinData;
    float initialLaunchSpeedMultiplier = 0.0f;
    float launchSpeedMultiplierFactorPerLevel = 0.0f;
    bool isVipLevelData = false;
    /// Set at run time by the scene flow when it opens the level of a live event.
    bool isEventLevelData = false;

    LevelTheme Theme() const { return levelTheme; }
    float InitialLaunchSpeedMultiplier() const { return initialLaunchSpeedMultiplier; }
    float LaunchSpeedMultiplierFactorPerLevel() const { return launchSpeedMultiplierFactorPerLevel; }
    /// Whether the last tier list handed out was the small-wings one.
    bool IsUsingSmallWings() const { return _isUsingSmallWings; }

    /// A new list of the engine tiers: the small-wings list when the level has one and its A/B
    /// switch is on, else the normal list; without its sixth entry.
    std::vector<EngineTierUpgradeData> GetEngineTierUpgradeDatasList();
    /// The engine tier pictures without the sixth.
    std::vector<std::string> GetEngineTierSpritesList() const;
    /// The plane template of the first engine tier; empty for a level without tiers.
    std::string GetPlane();
    /// The slingshot or income tier pictures; null for the other upgrade types.
    const std::vector<TierUpgradeData::Tier>* GetTierSpritesListByType(
        Managers::Upgrades::UpgradeType type) const;
    /// The rendered icon when set, else the flat icon.
    const std::string& Get3DPlaneSprite() const;

    bool IsVIPLevelData() const { return isVipLevelData; }
    bool IsEventLevelData() const { return isEventLevelData; }
    void SetVipLevelData(bool value) { isVipLevelData = value; }
    void SetEventLevelData(bool value) { isEventLevelData = value; }

    const UniverseData* GetUniverseData(ILevelProgressSource& progress) const;
    int GetUniverseIndex(ILevelProgressSource& progress) const;
    int GetLevelIndex(ILevelProgressSource& progress) const;
    /// The level counter is at least this level's index.
    bool PlayerHasReachedLevel(ILevelProgressSource& progress) const;
    /// This level's index is below the level counter.
    bool PlayerHasBeatenLevel(ILevelProgressSource& progress) const;

    /// The scene file name without extension, letters and digits only, lower-cased, with every
    /// "level" removed: "Scenes/Level_12.unity" gives "12".
    std::string GetID() const;

    static void Fields(auto& self, auto& v) {
        v("levelName", self.levelName);
        v("assetBundleName", self.assetBundleName);
        v("scenePath", self.scenePath);
        v("levelWindowTemplate", self.levelWindowTemplate);
        v("levelWindowTemplate2", self.levelWindowTemplate2);
        v("levelTheme", self.levelTheme);
        v("engineTierUpgradeDatasList", self.engineTierUpgradeDatasList);
        v("engineTierUpgradeDatasListSmallWings", self.engineTierUpgradeDatasListSmallWings);
        v("slingShotTierUpgradeData", self.slingShotTierUpgradeData);
        v("incomeTierUpgradeData", self.incomeTierUpgradeData);
        v("engineTierUpgradeSpriteList", self.engineTierUpgradeSpriteList);
        v("enginePlaneIcon", self.enginePlaneIcon);
        v("engine3DPlaneIcon", self.engine3DPlaneIcon);
        v("hangarPlaneTemplate", self.hangarPlaneTemplate);
        v("planeSkinData", self.planeSkinData);
        v("initialLaunchSpeedMultiplier", self.initialLaunchSpeedMultiplier);
        v("launchSpeedMultiplierFactorPerLevel", self.launchSpeedMultiplierFactorPerLevel);
        v("isVipLevelData", self.isVipLevelData);
        v("isEventLevelData", self.isEventLevelData);
    }

private:
    bool _isUsingSmallWings = false;
};

}  // namespace Game::Data
