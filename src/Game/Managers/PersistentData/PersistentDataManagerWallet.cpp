// The wallet of the save-game manager: coins (with the live-event wallets), gems, skipits,
// plane tickets and the permanent double coins.

#include <cmath>
#include <limits>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "engine/Core/Debug.h"

namespace Game::Managers {

namespace {

// A single-precision result as a 32-bit integer: NaN gives 0, out-of-range values the nearest
// end of the range.
int SaturatingInt(float value) {
    if (std::isnan(value)) return 0;
    // The float nearest to 2147483647 is 2147483648, so this test catches all that is too big; the
    // next float down, 2147483520, fits an int. Without the checks the cast would be undefined.
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

// Picks the wallet that coin reads and writes use. Outside an event, or with another coin mode, it
// is the normal one. Changing _isEvent or coinMode switches wallets without moving any coins.
Engine::BigInteger& PersistentDataManager::ActiveCoinWallet() {
    if (_isEvent) {
        switch (_data.eventData.coinMode) {
            case CoinType::GenericEvent:
                return _data.globalEventCoinsAmount;
            case CoinType::SpecificEvent:
                return _data.eventData.eventCoinsAmount;
            default:
                break;
        }
    }
    return _data.coinsAmount;
}

const Engine::BigInteger& PersistentDataManager::ActiveCoinWallet() const {
    // Casting const away works because the other overload only picks a reference and writes
    // nothing; the result becomes const again on return.
    return const_cast<PersistentDataManager*>(this)->ActiveCoinWallet();
}

Engine::BigInteger PersistentDataManager::GetCoinsAmount() const {
    return ActiveCoinWallet();
}

// With saveData false the wallet changes and listeners are told, but nothing is saved. An
// unchanged amount skips both steps.
void PersistentDataManager::SetCoinsAmount(BigInteger amount, bool saveData) {
    BigInteger& wallet = ActiveCoinWallet();
    // A copy, because the wallet reference shows the new amount after the next line.
    BigInteger old = wallet;
    wallet = amount;
    if (old == amount) return;
    OnCoinsAmountChanged.Invoke(old, amount);
    if (saveData) Save();
}

void PersistentDataManager::AddCoinsAmount(const BigInteger& addAmount, bool saveData) {
    SetCoinsAmount(GetCoinsAmount() + addAmount, saveData);
}

// Sends the current amount as both old and new, since SetCoinsAmount stays silent when nothing
// changes.
void PersistentDataManager::RefreshCoinText() {
    BigInteger current = GetCoinsAmount();
    OnCoinsAmountChanged.Invoke(current, current);
}

void PersistentDataManager::SetSkipits(BigInteger amount) {
    BigInteger old = _data.skipitsAmount;
    _data.skipitsAmount = amount;
    if (old == amount) return;
    OnSpecialCurrencyAmountChanged.Invoke(old, amount, SpecialCurrency::Skipits);
    Save();
}

void PersistentDataManager::AddSkipits(const BigInteger& amount) {
    SetSkipits(_data.skipitsAmount + amount);
    // Only reports a negative balance; by now it has been stored and announced.
    if (_data.skipitsAmount < 0)
        Engine::Debug::LogError("skipitsAmount < 0; Check Cohort and Persistent Data");
}

void PersistentDataManager::SetGems(BigInteger amount) {
    BigInteger old = _data.gemAmount;
    _data.gemAmount = amount;
    if (old == amount) return;
    OnSpecialCurrencyAmountChanged.Invoke(old, amount, SpecialCurrency::Gems);
    Save();
}

void PersistentDataManager::AddGems(const BigInteger& amount) {
    SetGems(_data.gemAmount + amount);
}

void PersistentDataManager::SetPlaneTicketsAmount(BigInteger amount) {
    BigInteger old = _data.planeTicketsAmount;
    _data.planeTicketsAmount = amount;
    if (old == amount) return;
    OnPlaneTicketsAmountChanged.Invoke(old, amount);
    // Uses SaveIfAllowed where the other currencies call Save.
    SaveIfAllowed();
}

void PersistentDataManager::AddPlaneTickets(const BigInteger& amount) {
    SetPlaneTicketsAmount(_data.planeTicketsAmount + amount);
}

// A higher speed shortens the time, and fractions round up: 10 at speed 3 gives 4. A positive time
// at speed 0 becomes infinite and ends as the largest int.
int PersistentDataManager::GetNewRechargeTime(float rechargeTime) const {
    return SaturatingInt(std::ceil(rechargeTime / _data.fillTicketsSpeed));
}

// Rounds up as well: 5 tickets at a factor of 1.5 give 7.5, so 8.
int PersistentDataManager::GetNewMaxTickets(int maxTickets) const {
    return SaturatingInt(std::ceil(_data.ticketsCapacityFactor * static_cast<float>(maxTickets)));
}

void PersistentDataManager::SetFillTicketsSpeed(float speed) {
    _data.fillTicketsSpeed = speed;
    Save();
}

void PersistentDataManager::SetTicketsCapacityFactor(float factor) {
    _data.ticketsCapacityFactor = factor;
    Save();
}

void PersistentDataManager::SetHasPermanentDoubleCoins(bool on) {
    bool old = _data.hasPermanentDoubleCoins;
    _data.hasPermanentDoubleCoins = on;
    if (old == on) return;
    Save();
    OnHasPermanentDoubleCoinsChanged.Invoke(on);
}

}  // namespace Game::Managers
