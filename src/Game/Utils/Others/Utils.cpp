/*
 * Computes distances, angles, random picks and short number texts, copies objects, and starts ads
 * through the publisher SDK. Some helpers build on others: the angle range test normalises its
 * inputs first, and the random directions share a normaliser that returns zero for near-zero
 * vectors. The ad routine goes through TryToWatchRewardVideo and waits on flags set by the
 * completion, so the reward is granted from the routine, not from the callback.
 */
#include "Game/Utils/Others/Utils.h"

#include <array>
#include <charconv>
#include <cmath>
#include <memory>

#include "Game/Utils/Others/CurrentCulture.h"
#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Math/Quaternion.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Utils::Others::Utils {

namespace {

// Indexed by the digit count divided by 3, rounded up. Slots 0 and 1 are both empty because up to
// 3 digits need no suffix; the last slot, 12, covers 34 to 36 digits.
constexpr std::array<std::string_view, 13> kSuffixes = {"",   "",  "K",  "M", "B", "T", "Q",
                                                        "QQ", "S", "SS", "O", "N", "D"};

Engine::Vector3 NormalizedOrZero(Engine::Vector3 v) {
    float length = v.magnitude();
    // Very short vectors become zero, which avoids dividing by a length at or near 0.
    return length <= 1e-5f ? Engine::Vector3::zero() : v / length;
}

Engine::Vector2 NormalizedOrZero(Engine::Vector2 v) {
    float length = v.magnitude();
    return length <= 1e-5f ? Engine::Vector2(0.0f, 0.0f) : v / length;
}

std::string StripClones(std::string name) {
    // The search restarts after each removal, so "Plane(Clone)(Clone)" becomes "Plane". 7 is the
    // length of the marker.
    for (size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
    return name;
}

}  // namespace

std::string GetSuffixLetterForDigitsAmount(int digitsAmount, int maxDigitsWithoutSuffixLetter) {
    if (digitsAmount <= maxDigitsWithoutSuffixLetter) return "";
    // 7 digits give 2.33, rounded up to 3, which is "M"; an index past the table falls back to
    // "Z".
    int index = static_cast<int>(std::ceil(static_cast<float>(digitsAmount) / 3.0f));
    return index >= 0 && index < static_cast<int>(kSuffixes.size())
               ? std::string(kSuffixes[static_cast<size_t>(index)])
               : std::string("Z");
}

float GetDistanceBetweenTwoPoints(Engine::Vector3 a, Engine::Vector3 b, bool useX, bool useY, bool useZ) {
    Engine::Vector3 d = a - b;
    if (!useX) d.x = 0.0f;
    if (!useY) d.y = 0.0f;
    if (!useZ) d.z = 0.0f;
    return d.magnitude();
}

float GetHorizontalDistanceBetweenTwoPoints(Engine::Vector3 originPoint, Engine::Vector3 targetPoint) {
    return GetDistanceBetweenTwoPoints(originPoint, targetPoint, true, false, true);
}

float GetVerticalDistanceBetweenTwoPoints(Engine::Vector3 originPoint, Engine::Vector3 targetPoint) {
    return GetDistanceBetweenTwoPoints(originPoint, targetPoint, false, true, false);
}

float GetAngleBetweenTwoPoints(Engine::Vector3 pointA, Engine::Vector3 pointB) {
    // x is passed before y, so the angle is measured from +y: a step of (1, 0) gives 90 and (0, 1)
    // gives 0. The z coordinates are ignored.
    return std::atan2(pointB.x - pointA.x, pointB.y - pointA.y) * 57.29578f;
}

Engine::Vector3 EulerAnglesToDirection(Engine::Vector3 eulerAngles) {
    return Engine::Quaternion::Euler(eulerAngles) * Engine::Vector3::forward();
}

float NormalizeAngleBetween0And360(float angle) {
    // fmod keeps the sign of its input, so -450 gives -90 here and the next step lifts it to 270.
    float r = std::fmod(angle, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360 in a float; this turns it into 0
    // and keeps the upper end exclusive.
    return r >= 360.0f ? r - 360.0f : r;
}

float GetNegativeAngleToPositive(float angle) {
    // The inner remainder lies between -360 and 360, so adding 360 makes it non-negative before
    // the outer one: -90 becomes 270, and 90 stays 90.
    return std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
}

float GetPositiveAngleToNegative(float angle) {
    return std::fmod(angle, 360.0f) - 360.0f;
}

bool AngleIsBetweenTwoAngles(float angle, float angleA, float angleB) {
    angle = NormalizeAngleBetween0And360(angle);
    angleA = NormalizeAngleBetween0And360(angleA);
    angleB = NormalizeAngleBetween0And360(angleB);
    if (angleA < angleB) return angleA <= angle && angle <= angleB;
    // The range crosses 0 here. From 350 to 10, both 355 and 5 pass while 180 fails. Equal bounds
    // accept the whole circle.
    return angle <= angleB || angle >= angleA;
}

float GetPercentageBetweenTwoValues(float valueA, float valueB, float valueBetweenValues, bool) {
    // Avoids a division by zero. The bounds may also descend: from 10 to 0, a value of 4 gives -6
    // / -10, or 0.6.
    if (valueA == valueB) return 0.0f;
    float t = (valueBetweenValues - valueA) / (valueB - valueA);
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

bool PositionIsInBoundsBorder(Engine::Vector3 p, const Engine::Bounds& bounds) {
    Engine::Vector3 mn = bounds.min(), mx = bounds.max();
    auto near = [](float a, float b) { return std::abs(a - b) <= 0.001f; };
    return near(p.x, mn.x) || near(p.x, mx.x) || near(p.y, mn.y) || near(p.y, mx.y) || near(p.z, mn.z) ||
           near(p.z, mx.z);
}

std::string GetFloatMultiplierText(float multiplier) {
    char buffer[64];
    if (multiplier < 1000.0f) {
        // to_chars ignores the locale and writes a point, so the culture's separator is swapped in
        // below. It adds no terminating null, hence the string built from both ends.
        auto end = std::to_chars(buffer, buffer + sizeof buffer, multiplier).ptr;
        std::string text(buffer, end);
        char separator = CurrentCulture::DecimalSeparator();
        for (char& c : text)
            if (c == '.') c = separator;
        return text;
    }
    // The whole part, exactly, however large the float.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, std::trunc(static_cast<double>(multiplier)),
                             std::chars_format::fixed, 0)
                   .ptr;
    return Extensions::ToStringWithLetterOfDecimalText(
        std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

bool ProbabilityPasses(float probability) {
    // The comparison is inclusive, so a probability of 1 passes for any draw up to 1.
    return probability >= Engine::Random::value();
}

bool CoinTossPasses() {
    return Engine::Random::value() <= 0.5f;
}

Engine::Vector3 GetRandomDirection() {
    return NormalizedOrZero(Engine::Random::insideUnitSphere());
}

Engine::Vector3 GetRandomHorizontalDirection() {
    Engine::Vector3 d = GetRandomDirection();
    // Dropping y shortens the vector, so it is normalised again. A direction pointing almost
    // straight up or down comes out as zero.
    d.y = 0.0f;
    return NormalizedOrZero(d);
}

Engine::Vector3 GetRandomVerticalDirection() {
    Engine::Vector3 d = GetRandomDirection();
    // Only z is dropped, so the result lies in the x-y plane and can still lean sideways.
    d.z = 0.0f;
    return NormalizedOrZero(d);
}

Engine::Vector2 GetRandomPositionOnCircleBorder(float radius, float offset) {
    Engine::Vector2 d = NormalizedOrZero(Engine::Random::insideUnitCircle());
    // With radius 10 and offset 2, the point lands between 8 and 12 from the centre; a draw too
    // short to normalise gives the centre itself.
    return d * (radius + Engine::Random::Range(-offset, offset));
}

Engine::Vector2 GetRandomPositionInCircle(float radius) {
    return Engine::Random::insideUnitCircle() * radius;
}

Engine::GameObject* InstantiateUIElement(const Engine::GameObject* original, Engine::Transform* parent,
                                         Engine::Vector2 localPosition) {
    Engine::GameObject* copy = Engine::Object::Instantiate(original, parent, false);
    if (copy != nullptr)
        copy->transform()->SetLocalPosition(Engine::Vector3(localPosition.x, localPosition.y, 0.0f));
    return copy;
}

std::vector<Engine::GameObject*> InstantiateTList(const Engine::GameObject* original, int amount,
                                                  Engine::Transform* parent) {
    std::vector<Engine::GameObject*> copies;
    // Copies that come back null are left out, so the list can be shorter than amount; zero or a
    // negative amount gives an empty list.
    for (int i = 0; i < amount; ++i)
        if (Engine::GameObject* copy = Engine::Object::Instantiate(original, parent, false))
            copies.push_back(copy);
    return copies;
}

bool ObjectIsTemplate(const Engine::GameObject* object) {
    // Null does not count as a template; an invalid scene or one with an empty name does.
    return object != nullptr && (!object->scene().IsValid() || object->scene().name().empty());
}

bool ObjectsHaveSameTemplateName(const Engine::GameObject* a, const Engine::GameObject* b) {
    // A null never matches, not even another null.
    if (a == nullptr || b == nullptr) return false;
    return StripClones(a->name()) == StripClones(b->name());
}

bool IsConnectedToTheInternet() {
    return Platform::PublisherSdk::PublisherSdk::Get().IsConnected();
}

void SendCustomEvent(std::string_view eventName, const nlohmann::json& properties) {
    Platform::PublisherSdk::PublisherSdk::Get().Analytics().TrackCustomEvent(eventName, properties, "custom");
}

bool TryToWatchRewardVideo(std::function<void(bool)> onComplete, std::string_view rvType,
                           std::function<void(bool)> onWillShowVideo) {
    auto& sdk = Platform::PublisherSdk::PublisherSdk::Get();
    auto& ads = sdk.Ads();
    // The rewarded video has priority, and premium players are not offered the interstitial
    // fallback.
    if (ads.IsRewardedVideoAvailable(false)) {
        ads.ShowRewardedVideo(rvType, std::move(onComplete));
        return true;
    }
    if (!sdk.IsPremium() && ads.IsInterstitialAvailable(false)) {
        ads.ShowInterstitial(std::move(onComplete), true, {});
        return true;
    }
    // Reached only when no ad was started. onComplete is then not called, so callers must rely on
    // the returned false.
    if (onWillShowVideo) onWillShowVideo(false);
    return false;
}

Engine::Routine TryToWatchRVToDoRewardActionRoutine(std::string rvType, std::function<void()> rewardAction,
                                                    std::function<void(bool)> onWillShowVideo) {
    // Shared with the completion, which may come after this routine was stopped.
    struct Flags {
        // Starts true before the ad is requested, so a completion that arrives during the call
        // still ends the wait below.
        bool watchingVideo = true;
        bool watchedEntireVideo = false;
    };
    auto flags = std::make_shared<Flags>();
    bool shown = TryToWatchRewardVideo(
        [flags](bool watched) {
            flags->watchingVideo = false;
            flags->watchedEntireVideo = watched;
        },
        rvType, std::move(onWillShowVideo));
    // No completion will come when nothing was shown, so without this exit the loop would wait
    // forever.
    if (!shown) co_return;
    while (flags->watchingVideo) co_await Engine::NextFrame();
    // Runs inside the routine, so stopping the routine during the ad means no reward is given.
    if (flags->watchedEntireVideo && rewardAction) rewardAction();
}

}  // namespace Game::Utils::Others::Utils
