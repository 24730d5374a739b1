/*
 * Copies the A/B settings out of ABConfigsHandler's records into a plain snapshot that later
 * changes to those records do not touch.
 */
#include "Game/Managers/PersistentData/PersistentDataABValues.h"

#include "Game/Core/Config/ABConfigsHandler.h"

namespace Game::Managers {

PersistentDataABValues PersistentDataABValues::FromABConfigsHandler() {
    using Core::Config::ABConfigsHandler;
    PersistentDataABValues values;
    // The optional is always filled here, so only useGems tells whether gems are on.
    values.gemConfig = Gems{ABConfigsHandler::gemConfig.useGems, ABConfigsHandler::gemConfig.gemsAmount};
    values.shopScrollRefresh = ABConfigsHandler::freeRVShopConfig.shopScrollRefresh;
    values.incomeOfferEnabled = ABConfigsHandler::incomeOfferPopup.enabled;
    values.incomeOfferDurationSc = ABConfigsHandler::incomeOfferPopup.offerDurationSc;
    return values;
}

}  // namespace Game::Managers
