#include "Game/qmr/FakeCountdownTimer.h"

#include <cmath>
#include <cstdio>

#include "Game/Utils/Time/ClockRules.h"
#include "engine/Core/Clock.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/UI/Text.h"

namespace Game::qmr {

using Utils::Time::ClockRules;

std::string FakeCountdownTimer::Format(double remainingSeconds) {
    const long long total = remainingSeconds > 0.0 ? static_cast<long long>(std::floor(remainingSeconds)) : 0;
    char text[40];
    std::snprintf(text, sizeof text, "%02lldh %02lldm %02llds", total / 3600, (total / 60) % 60, total % 60);
    return text;
}

void FakeCountdownTimer::Start() {
    const Engine::DateTime now = Engine::Clock::UtcNow();
    auto stored = Engine::PlayerPrefs::HasKey(TimerKey)
                      ? ClockRules::ParseStoredText(Engine::PlayerPrefs::GetString(TimerKey),
                                                    ClockRules::ZonelessText::Utc)
                      : std::nullopt;
    if (stored && stored->SecondsSince(now) <= initialDuration)
        _endTime = *stored;
    else
        ResetTimer();
    Update();
}

void FakeCountdownTimer::ResetTimer() {
    _endTime = Engine::Clock::UtcNow().AddSeconds(initialDuration);
    Engine::PlayerPrefs::SetString(TimerKey, ClockRules::ToStoredText(_endTime));
    Engine::PlayerPrefs::Save();
}

void FakeCountdownTimer::Update() {
    double remaining = _endTime.SecondsSince(Engine::Clock::UtcNow());
    if (remaining <= 0.0 || remaining > initialDuration) {
        ResetTimer();
        remaining = initialDuration;
    }
    if (auto* text = timerText.get()) text->SetText(Format(remaining));
}

}  // namespace Game::qmr
