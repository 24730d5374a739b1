/*
 * Works out the piggy bank's amounts, display steps and texts purely from the values passed in,
 * with no state between calls. The video check and the countdown both leave day changes to
 * ClockRules and take the current time from the caller.
 */
#include "Corvane/PiggyBank/PiggyBankRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Game/Utils/Time/ClockRules.h"

namespace Corvane::PiggyBank {

using Game::Utils::Time::ClockRules;

float PiggyBankRules::Fill(const Config& config, float content, double ticketsSpent) {
    // Written as a negation so that a NaN is turned away as well.
    if (!(ticketsSpent > 0.0)) return content;
    double filled = static_cast<double>(content) + static_cast<double>(config.amountPerTicket) * ticketsSpent;
    return static_cast<float>(std::min<double>(filled, config.totalAmount));
}

int PiggyBankRules::Percent(const Config& config, float content) {
    if (config.totalAmount <= 0) return 0;
    // Rounding down keeps 999 of 1000 at 99, so 100 means full. The clamp keeps the result within
    // the range of int before the cast.
    double percent = std::floor(static_cast<double>(content) / config.totalAmount * 100.0);
    return static_cast<int>(std::clamp(percent, -1e9, 1e9));
}

std::optional<int> PiggyBankRules::NextForcedState(const Config& config, int percent, int state,
                                                   std::optional<double> minutesSinceChange) {
    if (percent < 100) return percent >= 50 && state == 0 ? std::optional<int>(1) : std::nullopt;
    if (state == 1) return 2;
    // With no time stamp the wait counts as over.
    if (state == 2 && (!minutesSinceChange || *minutesSinceChange >= config.minutesToOffer)) return 3;
    return std::nullopt;
}

bool PiggyBankRules::CanRetrieveWithVideo(const Config& config, float content, Engine::DateTime lastLocal,
                                          Engine::DateTime nowLocal) {
    return content >= static_cast<float>(config.amountToRetrieveWithAd) &&
           ClockRules::IsLaterDay(lastLocal, nowLocal);
}

std::string PiggyBankRules::CountdownText(const std::string& templateText, Engine::DateTime lastLocal,
                                          Engine::DateTime nowLocal) {
    auto seconds = static_cast<long long>(ClockRules::SecondsUntilNextDay(lastLocal, nowLocal));
    char time[32];
    // 3900 seconds gives "01h 05m"; leftover seconds are dropped.
    std::snprintf(time, sizeof time, "%02lldh %02lldm", seconds / 3600, seconds / 60 % 60);
    std::string text = templateText.empty() ? "{1}" : templateText;
    size_t at = text.find("{1}");
    // A template without the mark is returned unchanged, while an empty one yields the time alone.
    if (at == std::string::npos) return text;
    return text.replace(at, 3, time);
}

}  // namespace Corvane::PiggyBank
