/*
 * Builds piles of coin objects from the decimal digits of an amount, animates them out to a
 * circle, and passes currency credits on to the persistent data. The spawn routine calls
 * CreateCurrencyObjectsList for the coins, then places each with CirclePosition and starts its
 * tweens. The coin templates come from the scene and the data manager from Inject; without
 * templates no pile is made, and without the data manager credits have no effect.
 */
#include "Game/Managers/Currency/CurrencyManager.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Objects/CurrencyObject.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Managers::Currency {

namespace {
using Objects::CurrencyObject;

/// "1" followed by zeros zeros: the value text of 10 to that power.
std::string OneFollowedByZeros(int zeros) {
    // For zeros = 3 this makes "0000" and then "1000". Working in text means a large exponent
    // cannot overflow an integer type.
    std::string text(static_cast<size_t>(zeros) + 1, '0');
    text[0] = '1';
    return text;
}
namespace Tw = Engine::Tweening;
}  // namespace

void CurrencyManager::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<PersistentDataManager>();
}

std::vector<CurrencyObject*> CurrencyManager::CreateCurrencyObjectsList(
    const Engine::BigInteger& currencyAmount, Engine::Vector3 createPosition,
    Engine::Quaternion createRotation, Engine::Transform* parent) {
    std::vector<CurrencyObject*> created;
    // The digit loop below expects text without a sign, so negative amounts leave here.
    if (currencyAmount.Sign() < 0) {
        Engine::Debug::LogWarning("[CurrencyManager] no pile for the negative amount " +
                                  currencyAmount.ToString());
        return created;
    }
    const auto& templates = currencyObjectTemplatesList;
    // The loop below takes a remainder by the template count, so an empty list must not reach it.
    if (templates.empty()) {
        Engine::Debug::LogError("[CurrencyManager] no coin templates; no pile for " +
                                currencyAmount.ToString());
        return created;
    }
    const std::string digits = currencyAmount.ToString();
    // The exponent of the leading digit: "250" has three digits, so n is 2, and the digit at a
    // position stands for 10 to the power n - position.
    const int n = static_cast<int>(digits.size()) - 1;
    // Up to 9999 every digit counts; above, the three leading digits carry the pile.
    const int firstUsed = n < 4 ? n : 2;
    const int count = static_cast<int>(templates.size());
    // Runs from the lowest used digit to the leading one. 250 gives five coins of 10, then two of
    // 100. 12345 has n = 4 and firstUsed = 2, so it gives three coins of 100, two of 1000 and one
    // of 10000; the final 45 adds none. An amount of 0 gives an empty pile.
    for (int position = firstUsed; position >= 0; --position) {
        const int exponent = n - position;
        const int digit = digits[static_cast<size_t>(position)] - '0';
        // Exponents beyond the last template wrap round to the first ones: with four templates,
        // exponent 5 uses template 1.
        const Engine::Template& source = templates[static_cast<size_t>(exponent % count)];
        for (int k = 0; k < digit; ++k) {
            Engine::GameObject* object =
                Engine::Templates::Instantiate(source.name(), createPosition, createRotation, parent);
            CurrencyObject* coin =
                object != nullptr ? object->GetComponentInChildren<CurrencyObject>(true) : nullptr;
            // The object is destroyed because nothing would be returned to track it; the pile is
            // then one coin short.
            if (coin == nullptr) {
                Engine::Debug::LogError("[CurrencyManager] the coin template '" + source.name() +
                                        "' builds no CurrencyObject");
                if (object != nullptr) Engine::Object::Destroy(object);
                continue;
            }
            // A wrapped template stands for a smaller value, so the coin is given its real one:
            // exponent 5 sets "100000".
            if (exponent >= count) coin->SetValue(OneFollowedByZeros(exponent));
            // Raised after the value is set, so listeners see the final one, and before the caller
            // receives the list.
            _createdCurrencyObject.Invoke(coin);
            created.push_back(coin);
        }
    }
    return created;
}

Engine::Vector3 CurrencyManager::CirclePosition(Engine::Vector3 center, float radius, int i, int count) {
    // count must not be zero. With a count of 4, i = 0 lands straight ahead of the centre and i =
    // 1, a quarter turn on, lands to its right.
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
    return center + radius * (std::sin(angle) * Engine::Vector3::right() +
                              std::cos(angle) * Engine::Vector3::forward());
}

Engine::Routine CurrencyManager::SpawnCurrencyObjectsGroupCircleRoutine(
    std::vector<CurrencyObject*>& currencyObjectsReferenceList, Engine::BigInteger currencyAmount,
    Engine::Vector3 currencyObjectsSpawnPosition, Engine::Vector3 currencyObjectsMoveCenterPosition,
    Engine::Quaternion currencyObjectsSpawnRotation, Engine::Transform* spawnParent, float minCircleRadius,
    float maxCircleRadius, float moveCurrencyObjectsSeconds, bool spawnSequentially) {
    // Held by handle: a coin may be destroyed while the routine waits between two of them.
    std::vector<Engine::Ref<CurrencyObject>> pile;
    for (CurrencyObject* coin : CreateCurrencyObjectsList(currencyAmount, currencyObjectsSpawnPosition,
                                                          currencyObjectsSpawnRotation, spawnParent))
        pile.emplace_back(coin);
    const int count = static_cast<int>(pile.size());
    for (int i = 0; i < count; ++i) {
        Engine::Ref<CurrencyObject> coin = pile[static_cast<size_t>(i)];
        // A coin destroyed during an earlier wait is skipped, while i and count stay as they were,
        // so the remaining coins keep their places on the circle.
        if (!coin) continue;
        Engine::Transform* t = coin->transform();
        // Starts from nothing so that the tween has a size to grow from.
        t->SetLocalScale(Engine::Vector3::zero());
        Tw::Tweens::Scale(t, 1.0f, 1.0f).SetEase(Tw::Ease::OutElastic);
        const float radius = Engine::Random::Range(minCircleRadius, maxCircleRadius);
        Tw::Tween move =
            Tw::Tweens::Move(t, CirclePosition(currencyObjectsMoveCenterPosition, radius, i, count),
                             moveCurrencyObjectsSeconds)
                .SetEase(Tw::Ease::OutSine);
        // One full turn a second about the y axis, repeated without end; linear easing keeps the
        // speed even where one turn meets the next.
        Tw::Tweens::LocalRotate(t, Engine::Vector3(0.0f, 360.0f, 0.0f), 1.0f, Tw::RotateMode::LocalAxisAdd)
            .SetEase(Tw::Ease::Linear)
            .SetLoops(-1);
        // The list receives a plain pointer, which is not cleared when the coin is destroyed,
        // unlike the handle in pile.
        currencyObjectsReferenceList.push_back(coin.get());
        if (spawnSequentially) {
            // Eight coins wait seven times 0.05 s, 0.35 s in all, and then for the last coin's
            // move, so the routine does not end while that move is running.
            if (i == count - 1)
                co_await move.WaitForCompletion();
            else
                co_await Engine::WaitForSeconds(0.05f);
        }
    }
    // The moves all started together with one duration, so a single wait covers them. An empty
    // pile waits here too, whereas in sequential mode it ends at once.
    if (!spawnSequentially) co_await Engine::WaitForSeconds(moveCurrencyObjectsSeconds);
}

void CurrencyManager::AddShopCurrency(int amount) {
    if (Core::Config::ABConfigsHandler::gemConfig.useGems)
        AddGems(Engine::BigInteger(amount));
    else
        AddSkipits(amount);
}

void CurrencyManager::AddSkipits(int amount) {
    if (persistentDataManager != nullptr) persistentDataManager->AddSkipits(Engine::BigInteger(amount));
}

void CurrencyManager::AddGems(const Engine::BigInteger& amount) {
    if (persistentDataManager != nullptr) persistentDataManager->AddGems(amount);
}

}  // namespace Game::Managers::Currency
