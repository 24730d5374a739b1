/*
 * Turns the configured finish date and duration into a text and a fill amount, refreshed on each
 * Update. Start must run first: it parses the finish date, derives the start date and sets the
 * flag without which Update does nothing. TimeLeftText and Gauge depend only on the times they are
 * given.
 */
#include "QMR/LiveEvents/LiveEventTimeLeftButtonView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Data/Others/LiveEventData.h"
#include "Game/Managers/LiveEvent/ILiveEventManager.h"
#include "Game/Managers/LiveEvent/LiveEventManager.h"
#include "engine/Core/Clock.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace QMR::LiveEvents {

std::string LiveEventTimeLeftButtonView::TimeLeftText(double remainingSeconds) {
    if (remainingSeconds <= 0.0) return "Finished";
    if (remainingSeconds >= 86400.0) {
        // Rounding up makes 86401 seconds "2 days left", while exactly 86400 is "1 day left".
        // Below that the clock form takes over, so 86399 reads 23:59:59.
        auto days = static_cast<long long>(std::ceil(remainingSeconds / 86400.0));
        return days == 1 ? std::string("1 day left") : std::to_string(days) + " days left";
    }
    auto total = static_cast<long long>(remainingSeconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return buffer;
}

float LiveEventTimeLeftButtonView::Gauge(Engine::DateTime start, Engine::DateTime finish,
                                         Engine::DateTime now) {
    double length = finish.SecondsSince(start);
    // A zero or negative length cannot be divided by usefully, so the gauge is full before the
    // finish and empty from it on.
    if (length <= 0.0) return now < finish ? 1.0f : 0.0f;
    double ratio = now.SecondsSince(start) / length;
    // For a ten-day event with four days gone the ratio is 0.4 and the gauge 0.6.
    return static_cast<float>(1.0 - std::clamp(ratio, 0.0, 1.0));
}

void LiveEventTimeLeftButtonView::Inject(Engine::Resolver& resolver) {
    liveEventManager = resolver.Resolve<Game::Managers::LiveEvent::ILiveEventManager>();
}

void LiveEventTimeLeftButtonView::Start() {
    const auto& config = Game::Core::Config::ABConfigsHandler::seasonalEventConfig;
    auto finish = Game::Managers::LiveEvent::LiveEventManager::ParseFinishDate(config.finishDate);
    _valid = finish.has_value();
    if (!_valid) return;
    finishDate = *finish;
    // The config gives the end and a length in days, so the start is counted back: 7 days is
    // 604800 seconds earlier.
    startDate = finishDate.AddSeconds(-86400.0 * config.eventDurationInDays);
    completed = liveEventManager != nullptr && liveEventManager->IsEventCompleted();
    if (completed) {
        if (auto* label = text.get()) label->SetText("Completed");
        // Update would write the countdown over "Completed", so the component is switched off.
        SetEnabled(false);
    }
}

void LiveEventTimeLeftButtonView::Update() {
    if (!_valid) return;
    Engine::DateTime now = Engine::Clock::UtcNow();
    double remaining = finishDate.SecondsSince(now);
    if (auto* label = text.get()) label->SetText(TimeLeftText(remaining));
    if (auto* bar = progressionBar.get())
        bar->SetFillAmount(remaining <= 0.0 ? 0.0f : Gauge(startDate, finishDate, now));
}

}  // namespace QMR::LiveEvents
