// GameplayHandler: the flight's coins (base reward, difficulty bonus, gate multiplier), spreading
// them over the flag pole, flying them to the coin counter and the collect choice.

#include <cmath>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/Config/EconomyConfig.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/Currency/ICurrencyManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "Game/Objects/CurrencyObject.h"
#include "Game/Signals/CollectCoinsPressedSignal.h"
#include "Game/UI/Others/AfterCrashPanel.h"
#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "Game/qmr/DynamicDifficultySystem.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Screen.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"

namespace Game::Handlers {

using Engine::BigInteger;
using Engine::Vector3;
using Managers::Analytics::MyAnalyticsManager;

BigInteger GameplayHandler::GetCurrencyAmountToAddAtCurrentDistance() {
    float offer = 0.0f;
    if (persistentDataManager != nullptr && persistentDataManager->IsIncomeOfferActive())
        offer = Core::Config::ABConfigsHandler::incomeOfferPopup.multiplier *
                static_cast<float>(GetFlightDistance());
    double reward = 0.0;
    auto economy = remoteConfigs != nullptr ? remoteConfigs->EconomyConfig() : nullptr;
    if (economy && formulaCalculator != nullptr)
        reward = formulaCalculator->GetValue(economy->LevelRewardFormula);
    const double v = static_cast<double>(offer) + reward;
    // The fraction is dropped toward zero. An infinite or NaN sum has no integer value, so it
    // becomes 0 before it can reach BigInteger.
    BigInteger base = std::isfinite(v) ? BigInteger(std::trunc(v)) : BigInteger(0);
    // Clamped before the bonus, so the difficulty system is handed a base of zero or more.
    if (base < BigInteger(0)) base = BigInteger(0);
    if (auto* difficulty = dynamicDifficultySystem.get())
        base += difficulty->GetCoinsBasedOnCurrentLevel(base);
    return base;
}

// Works in whole thousandths, so a large amount keeps all its digits instead of passing through
// floating point. A positive m multiplies and a negative m divides by its size; zero, infinity and
// NaN return the amount unchanged. For m = -2, k is 500 and 101 coins become (50500 + 500) / 1000
// = 51.
BigInteger GameplayHandler::ApplyGateMultiplicator(const BigInteger& amount, float m) {
    if (m == 0.0f || !std::isfinite(m)) return amount;
    const double thousandths =
        m > 0.0f ? static_cast<double>(m) * 1000.0 : 1000.0 / std::abs(static_cast<double>(m));
    const BigInteger k = BigInteger::RoundHalfToEven(thousandths);
    // Integer division drops the remainder, so adding 500 first rounds a non-negative amount to
    // the nearest coin: 101 at 1.5 gives 152000 / 1000 = 152.
    return (amount * k + BigInteger(500)) / BigInteger(1000);
}

// Takes its arguments by value because the routine goes on running after its caller's expression
// has ended. It credits nothing: the coins it lists are paid when FlyCoinsToCounterRoutine lands
// them.
Engine::Routine GameplayHandler::SpreadCoinsRoutine(BigInteger amount, Vector3 spawn, Vector3 centre) {
    if (currencyManager == nullptr || amount <= BigInteger(0)) co_return;
    std::vector<Objects::CurrencyObject*> created;
    co_await currencyManager->SpawnCurrencyObjectsGroupCircleRoutine(
        created, amount, spawn, centre, Engine::Quaternion::identity(), nullptr, 2.5f, 7.5f, 0.5f, false);
    // Appends, so coins from several spreads gather in the list until the next fly clears it.
    for (Objects::CurrencyObject* coin : created) currencyObjectsReferenceList.emplace_back(coin);
}

// Pays coin by coin as each one lands, adding to both the saved balance and flown. The tween
// callbacks write through flown's address, so the caller must keep that variable alive until this
// routine has finished.
Engine::Routine GameplayHandler::FlyCoinsToCounterRoutine(BigInteger& flown) {
    // When set, each landing passes false to AddCoinsAmount and a single Save follows the wait.
    // Otherwise each landing passes true and the closing Save is skipped.
    const bool saveOnce = Core::Config::ABConfigsHandler::oGOptimizationConfig.enabled;
    // The counter sits at the top of the screen: the coins fly to a point just in front of the camera there.
    Vector3 target = transform()->position();
    if (Engine::Camera* camera = mainCamera.get() ? mainCamera.get() : Engine::Camera::main())
        target =
            camera->ScreenToWorldPoint(Vector3{static_cast<float>(Engine::Screen::width()) * 0.5f,
                                               static_cast<float>(Engine::Screen::height()) * 0.93f, 3.0f});
    BigInteger* total = &flown;
    Managers::PersistentDataManager* data = persistentDataManager;
    for (auto& ref : currencyObjectsReferenceList) {
        Objects::CurrencyObject* coin = ref.get();
        if (coin == nullptr) continue;  // gone before the fly: not credited
        // Both tweens of a coin share this duration and the delay below, so it finishes shrinking
        // just as it reaches the counter.
        const float t = Engine::Random::Range(0.4f, 0.75f);
        const float w = Engine::Random::Range(0.0f, 0.7f);
        Engine::Transform* ct = coin->transform();
        Engine::Tweening::Tweens::Scale(ct, 0.0f, t)
            .SetEase(Engine::Tweening::Ease::InBack)
            .SetDelay(w)
            .SetLink(coin->gameObject());
        // The callback runs later, when the coin may already be gone, so it holds a reference it
        // can test for null rather than a bare pointer.
        Engine::Ref<Objects::CurrencyObject> keep(coin);
        Engine::Tweening::Tweens::Move(ct, target, t)
            .SetEase(Engine::Tweening::Ease::OutSine)
            .SetDelay(w)
            .SetLink(coin->gameObject())
            .OnComplete([keep, total, data, saveOnce] {
                Objects::CurrencyObject* c = keep.get();
                if (c == nullptr) return;
                const BigInteger value = c->GetValue();
                *total += value;
                if (data != nullptr) data->AddCoinsAmount(value, !saveOnce);
                c->gameObject()->SetActive(false);
                Engine::Object::Destroy(c->gameObject());
            });
    }
    // The callbacks carry their own references, so the list can be emptied while the coins are
    // still in the air. A later fly then starts without them and cannot pay them twice.
    currencyObjectsReferenceList.clear();
    // The slowest coin waits 0.7 s and flies 0.75 s, landing at 1.45 s at the latest. Raising
    // either random range means raising this wait too, or the save and the total would come before
    // the last landings.
    co_await Engine::WaitForSeconds{1.5f};
    if (saveOnce && persistentDataManager != nullptr) persistentDataManager->Save();
}

void GameplayHandler::OnPressedCollectCoinsButton() {
    if (!_crashSequenceFinished || _collecting) return;
    // Set before the routine starts, so a second press during the animation is dropped. It is not
    // cleared here because the collect ends in a scene reload.
    _collecting = true;
    StartRoutine(CollectRoutine());
}

Engine::Routine GameplayHandler::CollectRoutine() {
    auto* panel = afterCrashPanel.get();
    if (panel != nullptr) panel->ToggleInteractable(false);
    if (auto* button = collectCoinsButton.get()) {
        Engine::Tweening::Tweens::Scale(button->transform(), 1.2f, 0.15f).SetLink(button->gameObject());
        co_await Engine::WaitForSeconds{0.15f};
        // The first wait lets the button finish growing; this one holds it at full size for a
        // moment before it shrinks.
        co_await Engine::WaitForSeconds{0.2f};
    }
    // Fetched again, since the button may have been destroyed during the waits.
    if (auto* button = collectCoinsButton.get())
        Engine::Tweening::Tweens::Scale(button->transform(), 0.0f, 0.25f)
            .SetEase(Engine::Tweening::Ease::OutSine)
            .SetLink(button->gameObject());
    if (panel != nullptr) panel->Hide();
    BigInteger flown;
    co_await FlyCoinsToCounterRoutine(flown);
    // Counts the coins that landed rather than the amount first spread, so the analytics and the
    // log agree with what was credited.
    _lastCollectedCoins = flown;
    if (myAnalyticsManager != nullptr)
        myAnalyticsManager->OnItemTransaction(MyAnalyticsManager::GameItemType::Coin, flown.ToDouble(),
                                              MyAnalyticsManager::PlacementType::DistanceEarning);
    Engine::Debug::Log("[GameplayHandler] collected " + flown.ToString() + " coins");
    co_await Engine::WaitForSeconds{0.35f};
    ReloadActiveScene();
    Halvorn::SignalHub::SignalHub::Get<Signals::CollectCoinsPressedSignal>().Dispatch(
        Signals::CollectCoinsPressType::Single);
}

void GameplayHandler::ReloadActiveScene() {
    if (transitionsManager != nullptr)
        transitionsManager->PlayTransitionOutAndGoToScene(ActiveScenePath(), false);
    else
        Engine::Debug::LogError("[GameplayHandler] no transitions manager to reload the level");
}

}  // namespace Game::Handlers
