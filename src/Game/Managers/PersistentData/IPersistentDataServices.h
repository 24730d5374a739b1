#pragma once
// What the save-game manager reads of the services around it: the scene manager's level lists and
// active scene, the upgrades manager's tiers, three A/B records and the wall clock. The composition
// root adapts the real services onto it; tests use a fake. Every call is made at the moment the
// manager needs the answer, as the design fetches these services at each use.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Managers/PersistentData/PersistentDataABValues.h"
#include "Game/Managers/Upgrades/UpgradeType.h"
#include "engine/Core/DateTime.h"

namespace Game::Managers {

/// A skin of a level's skin set: its identifier and whether it is unlocked from the start.
struct PersistentDataSkin {
    std::string id;
    bool forceUnlocked = false;
};

/// A level's skin set: its identifier and its skins in order.
struct PersistentDataSkinSet {
    std::string id;
    std::vector<PersistentDataSkin> skins;
};

/// The scene manager's level lists.
enum class PersistentDataLevelList { Default, VIP, Event };

class IPersistentDataServices {
public:
    virtual ~IPersistentDataServices() = default;

    /// Levels in a list: DefaultLevelDatasList, CurrentVIPLevelDatasList or EventLevelDatasList.
    virtual int GetLevelCount(PersistentDataLevelList list) const = 0;
    virtual std::string GetLevelScenePath(PersistentDataLevelList list, int index) const = 0;
    /// The skin set of a regular level; nothing for a missing level or one without skins.
    virtual std::optional<PersistentDataSkinSet> GetLevelSkinSet(int index) const = 0;
    /// The scene manager's GetLevelIndexWithLevelScenePath: the position in the VIP, event or
    /// regular list, 0 when no level has the path.
    virtual int GetLevelIndexWithLevelScenePath(std::string_view scenePath) const = 0;
    virtual std::string GetActiveScenePath() const = 0;

    /// The upgrades manager's GetUpgradeTierForScene.
    virtual int GetUpgradeTierForScene(Upgrades::UpgradeType type) const = 0;

    virtual PersistentDataABValues GetABValues() const = 0;

    /// Local time, of kind Local.
    virtual Engine::DateTime Now() const = 0;
    /// UTC, of kind Utc.
    virtual Engine::DateTime UtcNow() const = 0;
};

}  // namespace Game::Managers
