#pragma once
// CelebrationTemplates: the one-shot particle bursts of the loop's good moments: confetti over the
// flag pole of a new best distance, and the burst of a reward raised elsewhere (lucky drop, survey)
// in the currency's colour before it is credited. Both play once and are gone when done.

namespace Game::Content::Pickups {

class CelebrationTemplates {
public:
    static constexpr const char* kNewRecordConfetti = "NewRecordConfetti";
    static constexpr const char* kCurrencyBurst = "CurrencyBurst";
    /// Seconds a currency burst plays (the gameplay handler credits the amount after it).
    static constexpr float kCurrencyBurstSeconds = 1.0f;

    static void RegisterAll();
};

}  // namespace Game::Content::Pickups
