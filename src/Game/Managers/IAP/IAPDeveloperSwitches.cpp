/*
 * Declares the store's developer switches with their value checks and later answers whether one
 * was given. The answers go through Switch, which reports none outside a developer run, so there
 * the callers behave as if no switch had been passed.
 */
#include "Game/Managers/IAP/IAPDeveloperSwitches.h"

#include <signal.h>
#include <unistd.h>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Core/AppRunner.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"

namespace Game::Managers::IAP {

namespace {

std::optional<std::string> Switch(const char* name) {
    if (!Engine::Application::isDevToolsRun()) return std::nullopt;
    return Engine::Application::developerSwitch(name);
}

}  // namespace

void IAPDeveloperSwitches::Register() {
    // A value check returns an empty text to accept the value, or the reason for refusing it.
    Engine::AppRunner::AddDeveloperSwitch(
        {BuySwitch, "ID", "once the store is ready, buy the product ID (or its suffix, e.g. skipits30)",
         [](const std::string& value) -> std::string {
             if (value.empty()) return "needs a product id or suffix";
             return {};
         }});
    Engine::AppRunner::AddDeveloperSwitch(
        {RestoreSwitch, "", "once the store is ready, restore purchases", nullptr});
    Engine::AppRunner::AddDeveloperSwitch(
        {StopAtSwitch, "STEP",
         "kill the process at a step of the next purchase delivery (recorded, credited, "
         "delivered)",
         [](const std::string& value) -> std::string {
             if (value == "recorded" || value == "credited" || value == "delivered") return {};
             return "needs recorded, credited or delivered, got '" + value + "'";
         }});
}

// A dot marks a full id: "skipits30" has none and gets the prefix, while a value with a dot stays
// as it is. The A/B mapping comes last, once the prefix is in place.
std::string IAPDeveloperSwitches::ProductIdOf(const std::string& value) {
    using Core::Config::ABConfigs::ProductIdsConfig;
    std::string id =
        value.find('.') == std::string::npos ? std::string(ProductIdsConfig::Prefix) + value : value;
    return Core::Config::ABConfigsHandler::ProductIdToAbProductId(id);
}

std::optional<std::string> IAPDeveloperSwitches::RequestedPurchase() {
    std::optional<std::string> value = Switch(BuySwitch);
    if (!value || value->empty()) return std::nullopt;
    return ProductIdOf(*value);
}

bool IAPDeveloperSwitches::RestoreRequested() {
    // Presence alone counts, as this switch takes no value.
    return Switch(RestoreSwitch).has_value();
}

void IAPDeveloperSwitches::StopIfAskedAt(std::string_view step) {
    std::optional<std::string> value = Switch(StopAtSwitch);
    if (!value || *value != step) return;
    // Logged first, because SIGKILL cannot be caught: no destructors or exit handlers run after
    // it, which makes the stop like a real crash.
    Engine::Debug::LogWarning("[IAP] developer stop at '" + std::string(step) + "': killing the process");
    ::raise(SIGKILL);
}

}  // namespace Game::Managers::IAP
