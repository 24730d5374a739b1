#pragma once
// CelebrationTemplates: the one-shot particle bursts of the loop's good moments: confetti over the
// flag pole of a new best distance, the burst where the plane crosses the finish line, and the burst
// of a reward raised elsewhere (lucky drop, survey) in the currency's colour before it is credited.
// Each plays once and is gone when done. Also the "NEW RECORD!" sign hung on the flag pole.

namespace Game::Content::Pickups {

class CelebrationTemplates {
public:
    static constexpr const char* kNewRecordConfetti = "NewRecordConfetti";
    static constexpr const char* kCurrencyBurst = "CurrencyBurst";
    static constexpr const char* kFinishLineBurst = "FinishLineBurst";
    /// Seconds the finish burst emits (its last sparks live 2 s more).
    static constexpr float kFinishLineBurstSeconds = 0.5f;
    /// A world-space sign; its root's scale is what the handler animates (1 = full size).
    static constexpr const char* kNewRecordLabel = "NewRecordLabel";
    /// Seconds a currency burst plays (the gameplay handler credits the amount after it).
    static constexpr float kCurrencyBurstSeconds = 1.0f;

    static void RegisterAll();
};

}  // namespace Game::Content::Pickups
