#pragma once
// The store's developer switches, accepted only in a developer run (--dev-tools):
//   --buy ID         once the store is ready, starts the purchase of ID (a full product id or its
//                    suffix, "skipits30") as its product button would;
//   --restore        once the store is ready, presses restore purchases;
//   --iap-stop-at S  kills the process hard at a step of the next delivery ("recorded": ledger
//                    written, nothing credited; "credited": the save holds the credit, the ledger
//                    does not say delivered; "delivered": not yet acknowledged to the store), to
//                    check that the next start delivers the purchase exactly once.

#include <optional>
#include <string>
#include <string_view>

namespace Game::Managers::IAP {

class IAPDeveloperSwitches {
public:
    static constexpr const char* BuySwitch = "--buy";
    static constexpr const char* RestoreSwitch = "--restore";
    static constexpr const char* StopAtSwitch = "--iap-stop-at";

    /// Adds the switches to the application runner (before it parses the command line).
    static void Register();
    /// The product id --buy asks for (suffixes completed and mapped), or none.
    static std::optional<std::string> RequestedPurchase();
    static bool RestoreRequested();
    /// Kills the process when --iap-stop-at names this step.
    static void StopIfAskedAt(std::string_view step);
    /// "io.dravel.plane." + value unless value already is a full id, mapped through the A/B record.
    static std::string ProductIdOf(const std::string& value);
};

}  // namespace Game::Managers::IAP
