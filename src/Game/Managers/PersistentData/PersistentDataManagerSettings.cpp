// Settings, tutorials and the small feature counters of the save-game manager.

#include "Game/Managers/PersistentData/PersistentDataManager.h"

#include "Game/Utils/Time/ClockRules.h"
#include "engine/Core/PlayerPrefs.h"

namespace Game::Managers {

// The skill index goes to two places, the save record and the PlayerPrefs key PS_SKILL_INDEX.
// Change it through this method so that the two copies stay equal.
void PersistentDataManager::SetPlayerIndexSkill(int index) {
    _data.playerSkillIndex = index;
    Engine::PlayerPrefs::SetInt("PS_SKILL_INDEX", index);
    Save();
}

// The new value is stored first, because the event carries no argument and a listener has to read
// the state from the manager. Setting the current value again neither notifies nor saves.
void PersistentDataManager::SetAudioOn(bool on) {
    bool old = _data.audioOn;
    _data.audioOn = on;
    if (old == on) return;
    OnAudioOnChanged.Invoke();
    Save();
}

void PersistentDataManager::SetLanguage(std::string language) {
    _data.lastSetLanguage = std::move(language);
    Save();
}

void PersistentDataManager::SetNotificationPermissionAsked() {
    _data.notificationPermissionAsked = true;
    Save();
}

// Writes a different field from SetNotificationPermissionAsked. Both fields are in the save
// layout, and setting one leaves the other as it was.
void PersistentDataManager::SetIsNotificationPermissionAsked(bool value) {
    _data.isNotificationsPermissionAsked = value;
    Save();
}

void PersistentDataManager::SetIsNotificationPermissionGranted(bool value) {
    _data.isNotificationsPermissionGranted = value;
    Save();
}

void PersistentDataManager::PassDragTuto() {
    _data.tutorialData.dragTutoPassed = true;
    Save();
}

void PersistentDataManager::PassUpgradePhase1() {
    _data.tutorialData.upgradePhase1Passed = true;
    Save();
}

void PersistentDataManager::PassUpgradePhase2() {
    _data.tutorialData.upgradePhase2Passed = true;
    Save();
}

void PersistentDataManager::PassJoystickTuto() {
    _data.tutorialData.joystickTutoPassed = true;
    Save();
}

void PersistentDataManager::SetJoystickUsedCount(int count) {
    _data.tutorialData.joystickUsedCount = count;
    Save();
}

void PersistentDataManager::SetIsSurveyAnswered(bool value) {
    _data.isSurveyAnswered = value;
    Save();
}

void PersistentDataManager::SetFlightsCompletedSinceSurveyShown(int count) {
    _data.flightsCompletedSinceSurveyShown = count;
    Save();
}

void PersistentDataManager::SetTimesSurveyShown(int count) {
    _data.timesSurveyShown = count;
    Save();
}

void PersistentDataManager::SetOpenedGameWithPlaneTicketsABOn() {
    _data.hasOpenedGameWithPlaneTicketsABOn = true;
    Save();
}

// Listeners get the old and the new count, after the save. An unchanged count does neither.
void PersistentDataManager::SetFlightsAmountSinceUsedGetAllButton(int count) {
    int old = _data.flightsAmountSinceUsedGetAllButton;
    _data.flightsAmountSinceUsedGetAllButton = count;
    if (old == count) return;
    Save();
    OnFlightsAmountSinceUsedGetAllButtonChanged.Invoke(old, count);
}

// Goes through the setter to share its change check and event: with 4 stored, adding 1 saves and
// reports (4, 5), while adding 0 does nothing.
void PersistentDataManager::AddFlightsAmountSinceUsedGetAllButton(int count) {
    SetFlightsAmountSinceUsedGetAllButton(_data.flightsAmountSinceUsedGetAllButton + count);
}

void PersistentDataManager::IncreaseShopRVCounter() {
    ++_data.RVsShopDailyCounter;
    Save();
}

// Starts a new daily round: the time stamp and the zeroed counter belong together and share one
// save. IncreaseShopRVCounter then counts up from 0.
void PersistentDataManager::ResetShopRVLastTime() {
    _data.RVShopOpenedAlready = true;
    _data.RvShopDailyLastTime = _services.Now();
    _data.RVsShopDailyCounter = 0;
    // The scrolled mark set by ShopScrolledToDailyRV is cleared only while this AB value is on;
    // otherwise it outlasts the round.
    if (_services.GetABValues().shopScrollRefresh) _data.RVAlreadyScrolled = false;
    Save();
}

void PersistentDataManager::ShopScrolledToDailyRV() {
    _data.RVAlreadyScrolled = true;
    Save();
}

void PersistentDataManager::SetRVPlaneTicketsShopButtonUsedBeforeTimerFinishedAmount(int count) {
    _data.rvPlaneTicketsShopButtonUsedBeforeTimerFinishedAmount = count;
    Save();
}

void PersistentDataManager::SetPiggyBankAmount(float amount) {
    _data.piggyBankAmount = amount;
    Save();
}

// Takes a relative amount, unlike SetPiggyBankAmount: 50 stored and 20 retrieved leaves 30. No
// currency is credited here; PayPiggyBankRetrieval does both.
void PersistentDataManager::RetrievePiggyBank(float amount) {
    _data.piggyBankAmount -= amount;
    Save();
}

// Also puts the forced panel state back to 0, but leaves the time of its last change alone, which
// SetForcedPanelState would renew.
void PersistentDataManager::OpenPiggyBank(float amount) {
    _data.piggyBankAmount = amount;
    _data.piggyBankPanelForcedState = 0;
    Save();
}

void PersistentDataManager::IncreaseRVPiggyBankCounter() {
    ++_data.RVsPiggyBankCounter;
    Save();
}

void PersistentDataManager::ResetRVPiggyBankLastTime() {
    _data.RvPiggyBankLastTime = _services.Now();
    _data.RVsPiggyBankCounter = 0;
    Save();
}

void PersistentDataManager::PayPiggyBankRetrieval(float amount, SpecialCurrency currency) {
    // One save for all four, so a kill in between can neither pay twice nor lose the payment.
    _data.RvPiggyBankLastTime = _services.Now();
    _data.RVsPiggyBankCounter = 0;
    // A reference, so the addition below changes the chosen wallet in the record itself. Each
    // currency other than Gems goes to skipits.
    BigInteger& balance = currency == SpecialCurrency::Gems ? _data.gemAmount : _data.skipitsAmount;
    // Copied before the addition, since the event needs the earlier balance and the reference will
    // show the new one.
    BigInteger old = balance;
    // The cast drops the fraction, as the wallets hold whole numbers: 12.7 credits 12.
    balance = balance + BigInteger(static_cast<int64_t>(amount));
    _data.piggyBankAmount -= amount;
    Save();
    // Sent after the save, and skipped when the payment left the balance unchanged, for example an
    // amount of 0.4.
    if (old != balance) OnSpecialCurrencyAmountChanged.Invoke(old, balance, currency);
}

// Stores the state with the moment it was set, in UTC seconds, so its age can be worked out
// without the local time zone.
void PersistentDataManager::SetForcedPanelState(int state) {
    _data.piggyBankPanelForcedState = state;
    _data.piggyBankPanelForcedStateChangedAtUtc = _services.UtcNow().ToUnixSeconds();
    Save();
}

void PersistentDataManager::SetIncomeOfferStartDate(const DateTime& date) {
    _data.incomeOfferStartDate = date;
    Save();
}

bool PersistentDataManager::IsIncomeOfferActive() const {
    PersistentDataABValues ab = _services.GetABValues();
    // The switch comes before the date, so turning the offer off ends it at once even if its
    // stored start would still be running.
    if (!ab.incomeOfferEnabled) return false;
    // A start after now (the clock went back) has ended: it must not run for ever.
    return Utils::Time::ClockRules::IsRunning(_data.incomeOfferStartDate, _services.UtcNow(),
                                              static_cast<double>(ab.incomeOfferDurationSc));
}

void PersistentDataManager::SetGoogleChromePromotionClaimed() {
    _data.isGoogleChromePromotionClaimed = true;
    Save();
}

void PersistentDataManager::IncreaseInviteFriendsCounter() {
    ++_data.inviteFriendsCounter;
    Save();
}

void PersistentDataManager::ResetInviteFriendsLastTime() {
    _data.inviteFriendsLastTime = _services.Now();
    _data.inviteFriendsCounter = 0;
    Save();
}

}  // namespace Game::Managers
