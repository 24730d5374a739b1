/*
 * Drives the countdown from a stored UTC end time instead of summed frame times, so it runs on
 * while the game is closed. Start takes over or replaces the stored end, then calls Update at once
 * so the text is right from the start.
 */
#include "Game/qmr/FakeCountdownTimer.h"

#include <charconv>
#include <cmath>

#include "Game/Utils/Time/ClockRules.h"
#include "engine/Core/Clock.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/UI/Text.h"

namespace Game::qmr {

using Utils::Time::ClockRules;

namespace {

// At least two digits, as "%02lld" writes a count that is never negative.
void AppendTwoDigits(std::string& out, long long value) {
    if (value < 10) out += '0';
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

// Fractions are dropped: 17999.9 becomes 17999 and reads "04h 59m 59s". Zero, negative and NaN
// inputs all show zeros.
std::string FakeCountdownTimer::Format(double remainingSeconds) {
    // Written every frame: by hand, as printf costs more than the rest of the frame's timer.
    const long long total = remainingSeconds > 0.0 ? static_cast<long long>(std::floor(remainingSeconds)) : 0;
    std::string text;
    AppendTwoDigits(text, total / 3600);
    text += "h ";
    AppendTwoDigits(text, (total / 60) % 60);
    text += "m ";
    AppendTwoDigits(text, total % 60);
    text += 's';
    return text;
}

void FakeCountdownTimer::Start() {
    const Engine::DateTime now = Engine::Clock::UtcNow();
    auto stored = Engine::PlayerPrefs::HasKey(TimerKey)
                      ? ClockRules::ParseStoredText(Engine::PlayerPrefs::GetString(TimerKey),
                                                    ClockRules::ZonelessText::Utc)
                      : std::nullopt;
    // An end already in the past passes this test, as its difference is negative; the Update below
    // then restarts the countdown.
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
    // The upper bound catches a clock set back during play, which would otherwise show more than
    // one full countdown.
    if (remaining <= 0.0 || remaining > initialDuration) {
        ResetTimer();
        remaining = initialDuration;
    }
    if (auto* text = timerText.get()) text->SetText(Format(remaining));
}

}  // namespace Game::qmr
