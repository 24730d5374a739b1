// GameplayHandler: the after-crash choices beyond a plain collect: doubling or multiplying the
// flight's coins after a video, and the doubled collect of an owner of permanent double coins. Each
// adds a second batch of coins over the flag pole, flies everything to the counter and reloads.

#include <cmath>
#include <string>

#include "Game/Features/Collectibles/ICollectibleManager.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Signals/CollectCoinsPressedSignal.h"
#include "Game/UI/Buttons/Others/RewardRelayButtons.h"
#include "Game/UI/Others/AfterCrashPanel.h"
#include "Game/UI/WorldSpaceUIHolders/DistanceCounterLabel.h"
#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"

namespace Game::Handlers {

using Engine::BigInteger;
using Engine::Vector3;
using Managers::Analytics::MyAnalyticsManager;

BigInteger GameplayHandler::MultipliedCoins(const BigInteger& b, float multiplier) {
    if (!std::isfinite(multiplier) || multiplier <= 0.0f) return b;
    // The exact product of the float and the whole amount (no 32-bit or single-precision step, so
    // a large purse is multiplied as well as a small one), rounded to the nearest, halves to even.
    int exponent = 0;
    const float fraction = std::frexp(multiplier, &exponent);
    const BigInteger mantissa(static_cast<long long>(std::ldexp(fraction, 24)));
    exponent -= 24;
    const BigInteger product = b * mantissa;
    if (exponent >= 0) return product * BigInteger::Pow(BigInteger(2), exponent);
    const BigInteger denominator = BigInteger::Pow(BigInteger(2), -exponent);
    BigInteger quotient = product / denominator;
    const BigInteger twice = (product % denominator) * BigInteger(2);
    if (twice > denominator || (twice == denominator && quotient % BigInteger(2) != BigInteger(0)))
        quotient += BigInteger(1);
    return quotient;
}

bool GameplayHandler::BeginChoice() {
    if (!_crashSequenceFinished || _collecting) return false;
    _collecting = true;
    return true;
}

void GameplayHandler::OnDoubleCoinsReward() {
    if (!BeginChoice()) return;
    StartRoutine(ExtraCoinsRoutine(ExtraChoice::Double, 2.0f, nullptr));
}

void GameplayHandler::OnMultiplyCoinsReward(float multiplier) {
    if (!BeginChoice()) return;
    StartRoutine(ExtraCoinsRoutine(ExtraChoice::Multiply, multiplier, nullptr));
}

void GameplayHandler::OnCollectX2Pressed(Engine::UI::Button* pressed) {
    if (!BeginChoice()) return;
    StartRoutine(ExtraCoinsRoutine(ExtraChoice::CollectX2, 2.0f, pressed));
}

void GameplayHandler::ShowLabelAmount(const BigInteger& amount, int iconIndex) {
    auto* label = distanceCounterLabel.get();
    if (label == nullptr) return;
    label->Show();
    label->SetText("<sprite=" + std::to_string(iconIndex) + "> " +
                   Utils::Others::Extensions::ToStringWithLetter(amount));
    Engine::Transform* t = label->transform();
    const Vector3 scale = t->localScale();
    t->SetLocalScale(Vector3::zero());
    Engine::Tweening::Tweens::Scale(t, scale, 1.0f)
        .SetEase(Engine::Tweening::Ease::OutElastic)
        .SetLink(label->gameObject());
}

Engine::Routine GameplayHandler::ExtraCoinsRoutine(ExtraChoice choice, float multiplier,
                                                   Engine::UI::Button* pressed) {
    auto* panel = afterCrashPanel.get();
    if (panel != nullptr) panel->ToggleInteractable(false);
    if (choice == ExtraChoice::CollectX2) {
        if (pressed != nullptr)
            Engine::Tweening::Tweens::Scale(pressed->transform(), 1.2f, 0.25f)
                .SetEase(Engine::Tweening::Ease::OutSine)
                .SetLink(pressed->gameObject());
        co_await Engine::WaitForSeconds{0.2f};
    } else {
        co_await Engine::WaitForSeconds{0.2f};
        if (auto* button = collectCoinsButton.get()) {
            Engine::Tweening::Tweens::Scale(button->transform(), 0.0f, 0.25f)
                .SetEase(Engine::Tweening::Ease::OutSine)
                .SetLink(button->gameObject());
            co_await Engine::WaitForSeconds{0.25f};
        }
    }
    if (panel != nullptr) panel->Hide();

    // b: the flight's coins again (a fresh draw of the difficulty bonus), with the pickups except
    // for the doubled collect; the player gets the crash payout plus the extra batch.
    BigInteger b = GetCurrencyAmountToAddAtCurrentDistance();
    if (choice != ExtraChoice::CollectX2 && collectibleManager != nullptr)
        b += collectibleManager->CollectedCoinAmount();
    const BigInteger total =
        choice == ExtraChoice::Multiply ? MultipliedCoins(b, multiplier) : b * BigInteger(2);
    const BigInteger extra = total - b;
    ShowLabelAmount(total);

    Engine::GameObject* pole = flagPole.get();
    const Vector3 polePosition = pole != nullptr ? pole->transform()->position() : PlaneForwardmostPoint();
    co_await SpreadCoinsRoutine(extra, polePosition, polePosition + Vector3{0.0f, 10.0f, 0.0f});
    co_await Engine::WaitForSeconds{0.5f};

    BigInteger flown;
    co_await FlyCoinsToCounterRoutine(flown);
    _lastCollectedCoins = flown;
    if (myAnalyticsManager != nullptr) {
        myAnalyticsManager->OnItemTransaction(MyAnalyticsManager::GameItemType::Coin, b.ToDouble(),
                                              MyAnalyticsManager::PlacementType::DistanceEarning);
        myAnalyticsManager->OnItemTransaction(MyAnalyticsManager::GameItemType::Coin, extra.ToDouble(),
                                              MyAnalyticsManager::PlacementType::DistanceEarningRV);
    }
    Engine::Debug::Log("[GameplayHandler] collected " + flown.ToString() + " coins (" + extra.ToString() +
                       " added by the choice, shown as " + total.ToString() + ")");
    co_await Engine::WaitForSeconds{0.35f};
    ReloadActiveScene();
    if (choice == ExtraChoice::Double)
        Halvorn::SignalHub::SignalHub::Get<Signals::CollectCoinsPressedSignal>().Dispatch(
            Signals::CollectCoinsPressType::Double);
}

}  // namespace Game::Handlers
