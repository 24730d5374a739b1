/*
 * Holds the tuning values of plane flight as plain records, found in two steps:
 * PlaneFlightControllerConfig gives a level record by theme, and that record gives the parameters
 * by an integer key. Both steps use SerializableDictionary, a small vector-backed map that keeps
 * insertion order and finds keys by a linear scan. The parameters are split into optional groups
 * that start out present with default values. A reader therefore has to handle a key that is
 * absent as well as an entry or group that is present but empty.
 */
#pragma once
// Stand-in for the flight configuration records of the config branch (PlaneFlightControllerParams
// and its groups, the themed dictionary and LevelTheme), used only while that branch is not
// merged: same names and fields, no JSON mapping. PlaneFlightControllerConfigHook.h picks the
// real records as soon as they exist, and this file goes.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Math/AnimationCurve.h"

namespace Game::Data {
enum class LevelTheme : int32_t {
    Unknown = 0,
    Sabana = 1,
    House = 2,
    Western = 4,
    Sea = 8,
    Farm = 16,
    City = 32
};
// True when no bit of theme is missing from set. With set 9 (Sabana and Sea), Sea gives 8 & ~9 = 0
// and passes, while House gives 2 & ~9 = 2 and fails. Unknown has no bits, so it passes for any
// set.
constexpr bool ContainsAllBits(LevelTheme set, LevelTheme theme) {
    return (static_cast<int32_t>(theme) & ~static_cast<int32_t>(set)) == 0;
}
}  // namespace Game::Data

namespace Game::Utils {
/// Entries in the order they were added.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Entry = std::pair<TKey, TValue>;
    void Set(const TKey& key, TValue value) {
        // An existing key keeps its place and gets the new value, so keys stay unique and the
        // order is that of first insertion.
        if (TValue* v = Find(key)) {
            *v = std::move(value);
            return;
        }
        _entries.emplace_back(key, std::move(value));
    }
    // The pointer leads into the vector, so a later Set that appends a new key can invalidate it.
    TValue* Find(const TKey& key) {
        for (auto& e : _entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    // Shares the scan above, which changes nothing; the result is const again on return.
    const TValue* Find(const TKey& key) const { return const_cast<SerializableDictionary*>(this)->Find(key); }
    int Count() const { return static_cast<int>(_entries.size()); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};
}  // namespace Game::Utils

namespace Game::Features::PlaneFlight::Config {

struct PlaneFlightControllerLift {
    float DefaultSinMultiplier = 0.0f;
    float LowAngleSinMultiplier = 0.0f;
    float LowAngleMultiplier = 0.0f;
    float LowAngleThresholdDegrees = 0.0f;
    float HighAngleThresholdDegrees = 0.0f;
    // Starts at 1, unlike the zeros around it.
    float PostStallLiftRetention = 1.0f;
};
struct PlaneFlightControllerDrag {
    float DefaultCosMultiplier = 0.0f;
    float DefaultMultiplier = 0.0f;
    float BaseCoefficient = 0.0f;
    float InducedLiftSquaredMultiplier = 0.0f;
};
struct PlaneFlightControllerStall {
    float ForwardSpeedThreshold = 0.0f;
    float TotalSpeedThreshold = 0.0f;
    float LiftForceClamp = 0.0f;
};
struct PlaneFlightControllerEngines {
    // Empty by default, so check the size before indexing.
    std::vector<float> Thrust;
};
struct PlaneFlightControllerStabilization {
    float Duration = 0.0f;
    float TargetPitchDegrees = 0.0f;
    // A straight line from (0, 0) to (1, 1) by default: 0.25 in gives 0.25 out. An empty optional
    // is a separate state that must be tested before use.
    std::optional<Engine::AnimationCurve> Curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float AutoAfterIdleSeconds = 0.0f;
    float AutoDurationSeconds = 0.0f;
    std::optional<Engine::AnimationCurve> AutoCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool LevelWings = false;
    bool AlignToLaunchForward = false;
};
struct PlaneFlightControllerHorizontalInput {
    bool UseXAxisMovementInsteadOfTurning = false;
    float Speed = 0.0f;
    float Acceleration = 0.0f;
    float RollMaxAngle = 0.0f;
    float RollChangeSpeed = 0.0f;
};
struct PlaneFlightControllerPitchEnergyExchange {
    bool UsePitchEnergyExchange = false;
    float DownRate = 0.0f;
    float DownEfficiency = 0.0f;
    float UpRate = 0.0f;
    float UpEfficiency = 0.0f;
};
struct PlaneFlightControllerParams {
    bool FixedRotation = false;
    bool IndividualParts = false;
    float ZRotSpeed = 0.0f;
    float XRotSpeed = 0.0f;
    float LiftMult = 0.0f;
    float DragMult = 0.0f;
    float AngleOfAttackOffsetDegrees = 0.0f;
    std::optional<PlaneFlightControllerLift> Lift = PlaneFlightControllerLift{};
    std::optional<PlaneFlightControllerDrag> Drag = PlaneFlightControllerDrag{};
    std::optional<PlaneFlightControllerStall> Stalling = PlaneFlightControllerStall{};
    std::optional<PlaneFlightControllerEngines> Engines = PlaneFlightControllerEngines{};
    std::optional<PlaneFlightControllerStabilization> Stabilization = PlaneFlightControllerStabilization{};
    std::optional<PlaneFlightControllerHorizontalInput> HorizontalInput =
        PlaneFlightControllerHorizontalInput{};
    std::optional<PlaneFlightControllerPitchEnergyExchange> PitchEnergyExchange =
        PlaneFlightControllerPitchEnergyExchange{};
};
struct PlaneFlightControllerLevelConfig {
    // Find returns null for an absent key but a valid pointer to an empty optional for a key
    // without parameters; test both.
    Utils::SerializableDictionary<int32_t, std::optional<PlaneFlightControllerParams>> Upgrades;
};
struct PlaneFlightControllerConfig {
    // Find compares keys for equality, so an entry stored under Sabana | House (3) is not found by
    // asking for Sabana (1).
    Utils::SerializableDictionary<Data::LevelTheme, std::optional<PlaneFlightControllerLevelConfig>>
        LevelConfigsByTheme;
};

}  // namespace Game::Features::PlaneFlight::Config
