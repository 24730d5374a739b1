/*
 * Groups the VIP switches and amounts, which Fields exposes to a visitor key by key. A missing or
 * unreadable remote record leaves the feature off, though the daily amounts still read 1000 coins,
 * 2 gems and 20 tickets.
 */
#pragma once
// A/B record: vIP: the daily reward, when the VIP screen and its floating button show.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct VIPConfig {
    static constexpr std::string_view ClassName = "VIPConfig";

    bool enabled = false;
    // The amounts stay nonzero while enabled is false, so they do not tell by themselves whether
    // VIP is on.
    int32_t amount_daily_coins = 1000;
    int32_t amount_daily_gems = 2;
    int32_t amount_daily_tickets = 20;
    bool show_popup_on_start = false;
    int32_t show_VIP_from_lvl = 0;
    int32_t show_popup_on_start_deltaduration = 0;
    int32_t showFloatingAfterXDistance = 0;
    bool floatingbubbleAnimation = false;
    bool mainFocusOnMonthly = false;

    // Each key is the member name character for character, with both naming styles kept.
    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("amount_daily_coins", self.amount_daily_coins);
        v("amount_daily_gems", self.amount_daily_gems);
        v("amount_daily_tickets", self.amount_daily_tickets);
        v("show_popup_on_start", self.show_popup_on_start);
        v("show_VIP_from_lvl", self.show_VIP_from_lvl);
        v("show_popup_on_start_deltaduration", self.show_popup_on_start_deltaduration);
        v("showFloatingAfterXDistance", self.showFloatingAfterXDistance);
        v("floatingbubbleAnimation", self.floatingbubbleAnimation);
        v("mainFocusOnMonthly", self.mainFocusOnMonthly);
    }
};

}  // namespace Game::Core::Config::ABConfigs
