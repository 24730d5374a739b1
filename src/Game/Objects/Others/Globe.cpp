/*
 * Shows level pins on a globe and turns the globe so that a chosen pin faces world back (-z). The
 * pins are collected once from the children of levelPointsParent, then shown or flagged by the
 * player's progress. The turning methods share GetTargetEulerAnglesForLevelPoint, which tries the
 * turn on the real transform and restores it. Levels are matched to pins by scene path, so a level
 * without a pin gives an empty result that callers must handle.
 */
#include "Game/Objects/Others/Globe.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Others/Others/LevelPoint.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Math/Mathf.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Objects::Others {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Tweening::Tweens;

void Globe::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

// The higher of the two progress sources wins, and a missing source counts as level 0.
int Globe::ProgressLevelIndex(Managers::Scenes::IScenesManager* scenes,
                              const Managers::PersistentDataManager* data) {
    const int counterLevel = scenes != nullptr ? scenes->GetLevelIndexWithCurrentLevelCounter() : 0;
    const int unlocked = data != nullptr ? data->CurrentLevelIndex() : 0;
    return std::max(counterLevel, unlocked);
}

void Globe::Awake() {
    CollectLevelPoints();
}

void Globe::CollectLevelPoints() {
    Engine::Transform* parent = levelPointsParent.get();
    // The flag is set only once a parent exists, so if Awake comes too early the call in Start
    // tries again, while a second successful pass cannot add the pins twice. Only direct children
    // are looked at.
    if (_collected || parent == nullptr) return;
    _collected = true;
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* point = parent->GetChild(i)->gameObject()->GetComponent<LevelPoint>())
            levelPointsList.emplace_back(point);
}

void Globe::Start() {
    CollectLevelPoints();
    ActivateUnlockedLevelPoints();
    ToggleAllLevelPointsTilt(false, 0.0f);
}

void Globe::ActivateUnlockedLevelPoints() {
    const int progress = ProgressLevelIndex();
    for (const auto& ref : levelPointsList) {
        LevelPoint* point = ref.get();
        if (point == nullptr || !point->levelData) continue;
        const int index = scenesManager != nullptr
                              ? scenesManager->GetLevelIndexWithLevelScenePath(point->levelData->scenePath)
                              : 0;
        // With progress 3, pins 0 to 3 are visible and 0 to 2 carry a flag: the level now being
        // played is shown but not yet flagged.
        point->gameObject()->SetActive(index <= progress);
        if (index < progress) point->ShowFlagImmediate();
    }
}

void Globe::ToggleAllLevelPointsTilt(bool on, float seconds) {
    for (const auto& ref : levelPointsList)
        if (LevelPoint* point = ref.get()) point->DoTogglePinTiltTween(on, seconds);
}

void Globe::UntiltTiltedPins() {
    for (const auto& ref : levelPointsList)
        if (LevelPoint* point = ref.get(); point != nullptr && point->PinIsTilted())
            point->DoTogglePinTiltTween(false, LevelPoint::TILT_PIN_DEFAULT_SECONDS);
}

// The index refers to the default level list, not to the order of the pins. If two pins share a
// scene path, the first one collected is returned.
Globe::LevelPoint* Globe::GetLevelPointWithLevelIndex(int levelIndex) const {
    if (scenesManager == nullptr) return nullptr;
    const auto& levels = scenesManager->DefaultLevelDatasList();
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size()) || !levels[levelIndex])
        return nullptr;
    const std::string& path = levels[static_cast<size_t>(levelIndex)]->scenePath;
    for (const auto& ref : levelPointsList)
        if (LevelPoint* point = ref.get();
            point != nullptr && point->levelData && point->levelData->scenePath == path)
            return point;
    return nullptr;
}

// Finds the target by turning the globe for real, because the pin's world position follows it, and
// puts the remembered rotation back before returning. An early return added between those steps
// would leave the globe turned.
std::optional<Vector3> Globe::GetTargetEulerAnglesForLevelPoint(int levelIndex) {
    LevelPoint* point = GetLevelPointWithLevelIndex(levelIndex);
    if (point == nullptr) return std::nullopt;
    Engine::Transform* t = transform();
    const Quaternion remembered = t->rotation();
    // Pitch and roll are dropped so that the trial starts upright; the current yaw is kept.
    t->SetEulerAngles(Vector3(0.0f, remembered.eulerAngles().y, 0.0f));

    Vector3 d = point->transform()->position() - t->position();
    d.y = 0.0f;
    // First a yaw brings the pin in front. For a pin offset of (3, 4, 0) the flattened direction
    // needs 90 degrees, which moves the pin to (0, 4, -3). A pin straight above or below the
    // centre has no horizontal direction, so the yaw is skipped.
    if (d.sqrMagnitude() > 1e-12f) {
        const float angle = Vector3::SignedAngle(d, Vector3::back(), Vector3::up());
        t->Rotate(Vector3::up(), angle, Engine::Space::World);
    }
    const Vector3 d2 = point->transform()->position() - t->position();
    // The position is read again after the yaw. What remains is a tilt, here from (0, 4, -3) to
    // (0, 0, -5); doing the yaw first keeps sideways roll out of it.
    t->SetRotation(Quaternion::FromToRotation(d2, Vector3::back()) * t->rotation());

    const Vector3 result = t->eulerAngles();
    t->SetRotation(remembered);
    return result;
}

// A quaternion and its negative describe the same rotation, hence the absolute value. A dot of
// 0.7071 gives 90 degrees; differences below about 0.16 degrees are returned as 0.
float Globe::AngleBetween(Quaternion a, Quaternion b) {
    const float dot = std::fabs(Quaternion::Dot(a, b));
    if (dot > 0.999999f) return 0.0f;
    return 2.0f * std::acos(std::min(dot, 1.0f)) * Engine::Mathf::Rad2Deg;
}

float Globe::GetRotTimeForLevelPoint(int levelIndex) {
    std::optional<Vector3> target = GetTargetEulerAnglesForLevelPoint(levelIndex);
    if (!target) return 0.0f;
    const float degrees = AngleBetween(transform()->rotation(), Quaternion::Euler(*target));
    // Time grows with the angle, but a small turn still takes MinRotSeconds. Only a level without
    // a pin gives 0.
    return std::max(degrees / DegreesPerSecond, MinRotSeconds);
}

void Globe::SetRotationToLevelPoint(int levelIndex) {
    std::optional<Vector3> target = GetTargetEulerAnglesForLevelPoint(levelIndex);
    if (!target) {
        Engine::Debug::LogWarning("[Globe] no pin for level index " + std::to_string(levelIndex) +
                                  "; no turn");
        return;
    }
    transform()->SetEulerAngles(*target);
}

// Both lookups come before any pin is moved, so a failed call changes nothing and returns an empty
// tween. An unlock turn lasts as long as its angle demands, other turns take the fixed
// ShortTurnSeconds.
Engine::Tweening::Tween Globe::DoRotateLevelPointForwardTween(int levelIndex, bool unlock) {
    LevelPoint* point = GetLevelPointWithLevelIndex(levelIndex);
    std::optional<Vector3> target = GetTargetEulerAnglesForLevelPoint(levelIndex);
    if (point == nullptr || !target) {
        Engine::Debug::LogWarning("[Globe] no pin for level index " + std::to_string(levelIndex) +
                                  "; no turn");
        return {};
    }
    UntiltTiltedPins();
    point->DoTogglePinTiltTween(false, LevelPoint::TILT_PIN_DEFAULT_SECONDS);
    const float seconds = unlock ? GetRotTimeForLevelPoint(levelIndex) : ShortTurnSeconds;
    return Tweens::Rotate(transform(), *target, seconds, Engine::Tweening::RotateMode::Fast)
        .SetEase(Engine::Tweening::Ease::InOutQuad);
}

}  // namespace Game::Objects::Others
