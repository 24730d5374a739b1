#pragma once
// The piggy bank's arithmetic, shared by its view, its floating button and its panel: filling
// by spent tickets, the fill percentage, the forced-display steps, the video retrieval's day limit
// and the countdown text.

#include <optional>
#include <string>

#include "Game/Core/Config/ABConfigs/PiggyBankConfig.h"
#include "engine/Core/DateTime.h"

namespace Corvane::PiggyBank {

class PiggyBankRules {
public:
    using Config = Game::Core::Config::ABConfigs::PiggyBankConfig;

    /// The content after ticketsSpent tickets (nothing for none or a rise), capped at totalAmount.
    static float Fill(const Config& config, float content, double ticketsSpent);
    /// floor(content / totalAmount x 100); 0 for a bank of no capacity.
    static int Percent(const Config& config, float content);
    /// The forced state the bank's button moves to now, or nothing. minutesSinceChange is
    /// nothing when no stamp exists.
    static std::optional<int> NextForcedState(const Config& config, int percent, int state,
                                              std::optional<double> minutesSinceChange);
    /// The once-a-day video retrieval is open: content covers it and the last one was on an
    /// earlier local day.
    static bool CanRetrieveWithVideo(const Config& config, float content, Engine::DateTime lastLocal,
                                     Engine::DateTime nowLocal);
    /// The countdown template with "{1}" replaced by "HHh MMm" until the next day opens.
    static std::string CountdownText(const std::string& templateText, Engine::DateTime lastLocal,
                                     Engine::DateTime nowLocal);
};

}  // namespace Corvane::PiggyBank
