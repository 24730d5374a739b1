#pragma once
// Utils: the static helpers for geometry, angles, percentages, random picks, object copies and
// the rewarded-video flow with its interstitial fallback. A namespace, so several headers can add
// to it. Angles are degrees; positions and directions world-space metres unless said otherwise.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/Utils/Others/UtilsTypes.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Math/Bounds.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"

namespace Engine {
class Terrain;
class Camera;
class MeshCollider;
namespace UI {
class Canvas;
}  // namespace UI
}  // namespace Engine

namespace Game::Managers {
class PersistentDataManager;
}  // namespace Game::Managers

namespace Game::Utils::Others::Utils {

inline constexpr std::string_view EMISSION_COLOR_SHADER_PROPERTY_NAME = "_EmissionColor";
inline constexpr std::string_view EMISSION_SHADER_PROPERTY_NAME = "_EMISSION";
inline constexpr std::string_view NEW_LINE_CHARACTER = "\n";
inline constexpr int DIGIT_GROUP_DEFAULT_LENGTH = 3;
/// World units per second squared; a gravity vector is a direction times this.
inline constexpr float GRAVITY_MAGNITUDE = 40.0f;
inline constexpr std::string_view WATER_LAYER_NAME = "Water";
/// Starts empty; kept for the records that carry it.
inline std::string LevelStartedString;

/// "" up to maxDigitsWithoutSuffixLetter digits; else the suffix of ceil(digits / 3): "K" for 5
/// and 6 digits, "M" for 7 to 9, ... "D" for 34 to 36, "Z" from 37 on.
std::string GetSuffixLetterForDigitsAmount(int digitsAmount, int maxDigitsWithoutSuffixLetter);

// ---- geometry and numbers ------------------------------------------------------------------

float GetDistanceBetweenTwoPoints(Engine::Vector3 pointA, Engine::Vector3 pointB, bool useX, bool useY,
                                  bool useZ);
/// Over x and z: the game's flight distance.
float GetHorizontalDistanceBetweenTwoPoints(Engine::Vector3 originPoint, Engine::Vector3 targetPoint);
float GetVerticalDistanceBetweenTwoPoints(Engine::Vector3 originPoint, Engine::Vector3 targetPoint);
inline Engine::Vector3 GetVectorBetween2Points(Engine::Vector3 originPoint, Engine::Vector3 targetPoint) {
    return targetPoint - originPoint;
}
inline Engine::Vector3 GetPositionBetween2Positions(Engine::Vector3 a, Engine::Vector3 b) {
    return (a + b) * 0.5f;
}
/// Angle of the direction from a to b, from +y towards +x, in (-180, 180].
float GetAngleBetweenTwoPoints(Engine::Vector3 pointA, Engine::Vector3 pointB);
/// (0, 0, 1) turned by the rotation of the Euler angles.
Engine::Vector3 EulerAnglesToDirection(Engine::Vector3 eulerAngles);
/// Into [0, 360).
float NormalizeAngleBetween0And360(float angle);
float GetNegativeAngleToPositive(float angle);
/// (angle rem 360) - 360: in [-360, 0) for an angle in [0, 360).
float GetPositiveAngleToNegative(float angle);
/// angleA ≤ angle ≤ angleB on the circle, wrapping through 0 when angleA ≥ angleB.
bool AngleIsBetweenTwoAngles(float angle, float angleA, float angleB);
/// (value - a) / (b - a) limited to [0, 1] (whatever the last argument); 0 when a equals b.
float GetPercentageBetweenTwoValues(float valueA, float valueB, float valueBetweenValues,
                                    bool clampPercentageBetweenZeroAndOne);
/// Some coordinate lies within 0.001 (inclusive) of the box's minimum or maximum on its axis.
bool PositionIsInBoundsBorder(Engine::Vector3 position, const Engine::Bounds& bounds);
inline float MetersPerSecondToKilometersPerHour(float metersPerSecond) {
    return metersPerSecond / 1000.0f * 3600.0f;
}
inline float KilometersPerHourToMetersPerSecond(float kilometersPerHour) {
    return kilometersPerHour * 1000.0f / 3600.0f;
}
inline float BytesToMegabytes(int64_t bytes) {
    return static_cast<float>(static_cast<double>(bytes) / 1048576.0);
}
/// Below 1000 the float's shortest text in the current culture (1.5, 2, 12.25); from 1000 on the
/// short text of its integer part.
std::string GetFloatMultiplierText(float multiplier);
inline float GetLaunchSpeedMultiplierAtSlingshotUpgradeLevel(
    float slingshotUpgradeLevel, float minLaunchSpeedMultiplier,
    float extraLaunchSpeedMultiplierPerSlingshotLevel) {
    return slingshotUpgradeLevel * extraLaunchSpeedMultiplierPerSlingshotLevel + minLaunchSpeedMultiplier;
}

// ---- random picks (the engine's shared stream) --------------------------------------------

bool ProbabilityPasses(float probability);
bool CoinTossPasses();
Engine::Vector3 GetRandomDirection();
Engine::Vector3 GetRandomHorizontalDirection();
Engine::Vector3 GetRandomVerticalDirection();
Engine::Vector2 GetRandomPositionOnCircleBorder(float radius, float offset);
Engine::Vector2 GetRandomPositionInCircle(float radius);

// ---- physics and cameras (UtilsScene.cpp) --------------------------------------------------

/// Whether the point lies inside the (closed) mesh of the collider: a ray along +z, back faces
/// included, leaves it through a back face first. A point on the border of the collider's box
/// counts as outside. The back-face setting of the queries is restored.
bool PositionIsInsideMeshCollider(Engine::Vector3 position, const Engine::MeshCollider* meshCollider);
/// The ray's hits sorted by straight distance from origin (stable); the first whose collider has
/// a T on its object or an active ancestor; an empty hit (no collider) when none has.
template <class T>
Engine::RaycastHit GetFirstRaycastHitWithComponent(Engine::Vector3 origin, Engine::Vector3 direction,
                                                   float maxDistance);
/// A world position seen by the camera of a camera-space canvas, as the main camera sees it: the
/// canvas camera's screen point, un-projected by the main camera at the canvas's distance from
/// its camera. The position unchanged without a main camera.
Engine::Vector3 ScreenSpaceCameraPositionToWorldPosition(Engine::Vector3 screenSpaceCameraPosition,
                                                         const Engine::Camera* screenSpaceCamera,
                                                         const Engine::UI::Canvas* screenSpaceCanvas);
/// The reverse from any world camera; only x and y.
Engine::Vector2 WorldPositionToScreenSpaceCameraPosition(Engine::Vector3 worldPosition,
                                                         const Engine::Camera* worldCamera,
                                                         const Engine::Camera* screenSpaceCamera,
                                                         const Engine::UI::Canvas* screenSpaceCanvas);
/// The permanent double-coins offer may show: its A/B record says so and the player has not
/// bought permanent double coins.
bool ShouldShowPermanentDoubleCoinsOfferWindow(const Managers::PersistentDataManager& persistentDataManager);
/// Gives the terrain a deep copy of its data and rebuilds the collider on its object (or its
/// parent's, where the level keeps it) from that copy; false without a terrain or data.
bool CloneTerrainData(Engine::Terrain* terrain);

// ---- objects and platform ------------------------------------------------------------------

/// A copy of template under parent (local values kept) at local position (x, y, 0).
Engine::GameObject* InstantiateUIElement(const Engine::GameObject* original, Engine::Transform* parent,
                                         Engine::Vector2 localPosition);
/// amount copies under parent, in creation order.
std::vector<Engine::GameObject*> InstantiateTList(const Engine::GameObject* original, int amount,
                                                  Engine::Transform* parent);
/// The object belongs to no loaded scene: a template rather than a scene object.
bool ObjectIsTemplate(const Engine::GameObject* object);
/// The names are equal once every "(Clone)" is removed from both.
bool ObjectsHaveSameTemplateName(const Engine::GameObject* a, const Engine::GameObject* b);
bool IsConnectedToTheInternet();
/// Always false: the game has no editor.
inline bool IsInEditorAndNotPlaying() {
    return false;
}
/// A custom analytics event (type "custom", no context) through the publisher SDK.
void SendCustomEvent(std::string_view eventName, const nlohmann::json& properties);

/// Shows a rewarded video, or for a non-premium player an interstitial when no video is there
/// (pacing ignored); otherwise calls onWillShowVideo(false) and reports false. onComplete gets
/// whether the ad was watched to its end.
bool TryToWatchRewardVideo(std::function<void(bool)> onComplete, std::string_view rvType,
                           std::function<void(bool)> onWillShowVideo = {});
/// A routine for the calling component: shows the ad as above and runs rewardAction on the frame
/// after the ad reported it was watched to its end; an ad closed early, or no ad, gives nothing.
Engine::Routine TryToWatchRVToDoRewardActionRoutine(std::string rvType, std::function<void()> rewardAction,
                                                    std::function<void(bool)> onWillShowVideo = {});

template <class T>
Engine::RaycastHit GetFirstRaycastHitWithComponent(Engine::Vector3 origin, Engine::Vector3 direction,
                                                   float maxDistance) {
    std::vector<Engine::RaycastHit> hits = Engine::Physics::RaycastAll(origin, direction, maxDistance);
    std::stable_sort(
        hits.begin(), hits.end(), [origin](const Engine::RaycastHit& a, const Engine::RaycastHit& b) {
            return Engine::Vector3::Distance(origin, a.point) < Engine::Vector3::Distance(origin, b.point);
        });
    for (const Engine::RaycastHit& hit : hits)
        if (hit.collider != nullptr && hit.collider->template GetComponentInParent<T>() != nullptr)
            return hit;
    return {};
}

}  // namespace Game::Utils::Others::Utils
