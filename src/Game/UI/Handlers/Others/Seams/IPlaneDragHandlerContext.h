#pragma once
// What the slingshot drag handler needs of services that are not in the game yet: the active
// level's data (the scenes manager), the slingshot level bought on this level (the upgrades
// manager), the analytics report of a spent ticket and the HUD's haptics switch. The composition
// root registers one implementation; without it the handler uses its own multipliers, slingshot
// level 0, reports nothing and plays no haptics.
//
// The plane-tickets rule is kept here as well until the shared helpers that own it are merged.

#include "Game/Managers/Upgrades/UpgradeType.h"

namespace Game::Data {
class LevelData;
}
namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::UI::Handlers::Others::Seams {

/// Analytics item and placement of a ticket spent on a flight.
enum class GameItemType { Ticket };
enum class PlacementType { Flight };

class IPlaneDragHandlerContext {
public:
    virtual ~IPlaneDragHandlerContext() = default;
    /// The active scene's level data, or null.
    virtual const Data::LevelData* GetActiveSceneLevelData() = 0;
    virtual int GetCurrentLevelUpgradeLevel(Managers::Upgrades::UpgradeType type) = 0;
    /// MyAnalyticsManager.OnItemTransaction.
    virtual void OnItemTransaction(GameItemType item, int amount, PlacementType placement) = 0;
    /// The HUD's haptics switch.
    virtual bool hapticsEnabled() = 0;
};

/// Utils.PlaneTicketsShouldBeActive: tickets count when the level counter is above the tickets
/// record's minLevelReceive and the level is neither replayed from the hangar nor an event level.
bool PlaneTicketsShouldBeActive(const Managers::PersistentDataManager& data);
/// ... and the balance is 0 or less.
bool PlaneTicketsShouldBeActiveAndHasNoPlaneTickets(const Managers::PersistentDataManager& data);

}  // namespace Game::UI::Handlers::Others::Seams
