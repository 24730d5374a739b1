/*
 * Sells one type of upgrade and keeps the card's look in step with the wallet, the upgrade level
 * and the game state. Events lead to UpdateCard, which settles the free offer first, then the
 * payment buttons, and from those the pressable state, the icons and the texts. A purchase comes
 * in through coins, a rewarded video or gems, and all three end in GetUpgrade, which raises the
 * level. Services arrive through Inject and must be there before Start, which makes the first
 * subscription; later enables subscribe again. Cards also talk to each other, so that the latest
 * coin buyer is the one that may offer a free upgrade.
 */
#include "Game/UI/Others/UpgradeCard.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameStates/IGameStateMachine.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "Game/Signals/IncomeTierUpgradedSignal.h"
#include "Game/Signals/PlaneTierUpgradedSignal.h"
#include "Game/Signals/SlingshotTierUpgradedSignal.h"
#include "Game/UI/Buttons/Others/GemButton.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/UI/Buttons/Others/UpgradeCardButton.h"
#include "Game/UI/Others/HUD.h"
#include "Game/UI/Others/TierLevelIcon.h"
#include "Game/UI/Popups/TinyMessage/TinyMessageUtils.h"
#include "Game/UI/Upgrades/UpgradeCardViewV2.h"
#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "Game/Utils/Others/Utils.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"
#include "platform/Haptics/Haptics.h"

namespace Game::UI::Others {

using Halvorn::SignalHub::SignalHub;
using Managers::Analytics::MyAnalyticsManager;
using ABConfigsHandler = Core::Config::ABConfigsHandler;

const char* UpgradeCard::TypeName(UpgradeType type) {
    return Managers::Upgrades::UpgradeTypeName(type);
}

// The name is part of a saved preferences key, so changing what TypeName returns would start the
// purchase count again from 0.
std::string UpgradeCard::UpgradeCountKey(UpgradeType type) {
    return std::string("UpgradeCount") + TypeName(type);
}

void UpgradeCard::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
    myAnalyticsManager = resolver.Resolve<MyAnalyticsManager>();
    gameStateMachine = resolver.Resolve<Core::GameStates::IGameStateMachine>();
    uiFrame = resolver.Resolve<Halvorn::UIFramework::UIFrame>();
    remoteConfigsManager = resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>();
}

void UpgradeCard::Awake() {
    // A signal that comes before Start is ignored, as Start does its own first reset. This
    // listener is not among those OnDisable removes, so it is added once here and not on every
    // enable.
    SignalHub::Get<Signals::GameplaySetupSignal>().AddListener(this, [this] {
        if (_isInitialized) ResetCard();
    });
}

void UpgradeCard::Start() {
    Subscribe();
    // Icons are collected in child order, which is also the order in which UpdateTierIcons lights
    // them.
    _tierLevelIconsList.clear();
    if (Engine::Transform* parent = tierLevelIconsParent.get()) {
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* icon = parent->GetChild(i)->gameObject()->GetComponent<TierLevelIcon>())
                _tierLevelIconsList.push_back(icon);
    }
    const int steps = upgradesManager != nullptr ? upgradesManager->GetStepsTiersCount() : 5;
    // A row of five is left as it was built. With 3 steps, icons 0 to 2 stay active and the rest
    // are hidden.
    if (steps != 5)
        for (size_t i = 0; i < _tierLevelIconsList.size(); ++i)
            _tierLevelIconsList[i]->gameObject()->SetActive(static_cast<int>(i) < steps);
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) group->SetInteractable(true);
    // Shake returns to this position before each new shake, so it is taken before any shake can
    // move the card.
    _initialPosition = transform()->localPosition();
    // On a replay from the hangar the card hides itself and skips the reset.
    if (persistentDataManager != nullptr && persistentDataManager->ReplayingLevelFromHangar()) {
        gameObject()->SetActive(false);
    } else {
        ResetCard();
    }
    // Set last, because OnEnable and the setup signal both take it as proof that the services,
    // icons and position are ready.
    _isInitialized = true;
}

void UpgradeCard::OnEnable() {
    GameBehaviour::OnEnable();
    // The first time, Start subscribes: builders and the container set the services after the
    // component was added.
    if (_isInitialized) Subscribe();
}

void UpgradeCard::Subscribe() {
    // Start and OnEnable both come here, and the flag keeps the listeners from being added twice.
    if (_subscribed) return;
    _subscribed = true;
    using Engine::BigInteger;
    if (persistentDataManager != nullptr) {
        persistentDataManager->OnCoinsAmountChanged.Subscribe(
            this, [this](const BigInteger&, const BigInteger&) { UpdateCard(); });
        // The event reports changes of every upgrade type, so the card filters for its own.
        persistentDataManager->OnUpgradeLevelChanged.Subscribe(this, [this](UpgradeType type) {
            if (type == upgradeType) UpdateCard();
        });
    }
    // This event and the next are shared by all cards, so their handlers compare the sender with
    // this card.
    Buttons::Others::UpgradeCardButton::onPressed.Subscribe(this, &UpgradeCard::OnCardButtonPressed);
    onEnabledShouldCheckForEnableFreeUpgrade.Subscribe(this, &UpgradeCard::OnOtherCardMarked);
    if (auto* rv = rvButton.get()) {
        rv->rewardAction.Subscribe(this, &UpgradeCard::OnRVReward);
        rv->onClickUnavailableAd.Subscribe(this, [this] { Shake(); });
    }
    if (auto* gem = gemButton.get()) gem->rewardAction.Subscribe(this, &UpgradeCard::OnGemReward);
    SignalHub::Get<Signals::SlingshotTierUpgradedSignal>().AddListener(this, &UpgradeCard::OnTierSequence);
    SignalHub::Get<Signals::PlaneTierUpgradedSignal>().AddListener(this, &UpgradeCard::OnTierSequence);
    SignalHub::Get<Signals::IncomeTierUpgradedSignal>().AddListener(this, &UpgradeCard::OnTierSequence);
    SignalHub::Get<Signals::GameStateChangedSignal>().AddListener(this, &UpgradeCard::OnGameStateChanged);
}

void UpgradeCard::OnDisable() {
    // Everything added in Subscribe has to be removed here; a listener added there needs its
    // counterpart in this block.
    if (_subscribed) {
        _subscribed = false;
        if (persistentDataManager != nullptr) {
            persistentDataManager->OnCoinsAmountChanged.Unsubscribe(this);
            persistentDataManager->OnUpgradeLevelChanged.Unsubscribe(this);
        }
        Buttons::Others::UpgradeCardButton::onPressed.Unsubscribe(this);
        onEnabledShouldCheckForEnableFreeUpgrade.Unsubscribe(this);
        if (auto* rv = rvButton.get()) {
            rv->rewardAction.Unsubscribe(this);
            rv->onClickUnavailableAd.Unsubscribe(this);
        }
        if (auto* gem = gemButton.get()) gem->rewardAction.Unsubscribe(this);
        SignalHub::Get<Signals::SlingshotTierUpgradedSignal>().RemoveListener(this,
                                                                              &UpgradeCard::OnTierSequence);
        SignalHub::Get<Signals::PlaneTierUpgradedSignal>().RemoveListener(this, &UpgradeCard::OnTierSequence);
        SignalHub::Get<Signals::IncomeTierUpgradedSignal>().RemoveListener(this,
                                                                           &UpgradeCard::OnTierSequence);
        SignalHub::Get<Signals::GameStateChangedSignal>().RemoveListener(this,
                                                                         &UpgradeCard::OnGameStateChanged);
    }
    GameBehaviour::OnDisable();
}

// The window's own active flag is the record of a running offer. A card without a window can never
// have one.
bool UpgradeCard::FreeUpgradeIsEnabled() const {
    const Engine::GameObject* window = freeUpgradeWindow.get();
    return window != nullptr && window->activeSelf();
}

bool UpgradeCard::HasEnoughCoinsForUpgrade() const {
    if (upgradesManager == nullptr || persistentDataManager == nullptr) return false;
    const auto price = upgradesManager->GetCurrentLevelUpgradePrice(upgradeType);
    // Exactly the price is enough: 100 coins cover a price of 100. A missing price counts as not
    // affordable.
    return price && persistentDataManager->GetCoinsAmount() >= *price;
}

bool UpgradeCard::CanBuyUpgrade() const {
    return FreeUpgradeIsEnabled() || HasEnoughCoinsForUpgrade();
}

// Both flags are cleared before UpdateCard runs, or an old mark could reopen the offer that was
// just closed.
void UpgradeCard::ResetCard() {
    _hasUsedRVFreeUpgrade = false;
    _shouldCheckForEnableFreeUpgrade = false;
    if (auto* gem = gemButton.get()) gem->Setup();
    ToggleFreeUpgrade(false);
    UpdateCard();
}

// When several gem offers are allowed at once, the answer is false whatever the other cards show,
// which lifts the limit of one offer at a time.
bool UpgradeCard::AnyUpgradeButtonHasEnabledFreeUpgrade() const {
    if (ABConfigsHandler::gemConfig.multipleGemUpgrades) return false;
    for (UpgradeCard* card : Engine::GameObject::FindObjectsOfType<UpgradeCard>())
        if (card->_hasEnabledFreeUpgrade) return true;
    return false;
}

void UpgradeCard::UpdateCard() {
    const bool enoughCoins = HasEnoughCoinsForUpgrade();
    // Only the engine type can be maxed, and only with its config enabled. The flag is refreshed
    // before the rest of the method because the offer, buttons, icons and texts depend on it.
    _isMaxed = ABConfigsHandler::engineMaxUpgradeConfig.enabled && upgradeType == UpgradeType::Engine &&
               upgradesManager != nullptr && upgradesManager->IsCurrentEngineTierUpgradeAtMax();
    if (_isMaxed) {
        ToggleFreeUpgrade(false);
    } else if (!FreeUpgradeIsEnabled()) {
        // An offer opens when three things hold: this card is marked by a coin purchase, the coins
        // no longer cover the next price, and no card has an offer that rules it out.
        if (_shouldCheckForEnableFreeUpgrade && !enoughCoins && !AnyUpgradeButtonHasEnabledFreeUpgrade())
            ToggleFreeUpgrade(true);
    } else if (_hasUsedRVFreeUpgrade) {
        ToggleFreeUpgrade(false);
    }
    if (auto* card = upgradeCardButton.get()) card->ToggleEnabled(true);
    // Both payment buttons are switched off first, then at most one comes back on, chosen by
    // useGems. This must happen before UpdatePressable, which reads their enabled state.
    if (auto* rv = rvButton.get()) rv->ToggleEnabled(false);
    if (auto* gem = gemButton.get()) gem->ToggleEnabled(false);
    if (FreeUpgradeIsEnabled() && !_isMaxed) {
        if (ABConfigsHandler::gemConfig.useGems) {
            if (auto* gem = gemButton.get()) gem->ToggleEnabled(true);
        } else if (auto* rv = rvButton.get()) {
            rv->ToggleEnabled(true);
        }
    }
    UpdatePressable();
    UpdateTierIcons();
    UpdateView();
}

// A maxed card or a running tier sequence blocks the card outright. Lack of coins blocks it too,
// unless a payment button is enabled or isNewUi is set. Whatever passes these tests is pressable
// in the Idle state alone, and not without a state machine.
void UpgradeCard::UpdatePressable() {
    const auto* rv = rvButton.get();
    const auto* gem = gemButton.get();
    const bool paymentEnabled = (rv != nullptr && rv->enabled()) || (gem != nullptr && gem->enabled());
    bool pressable;
    if (_isMaxed || _isUpgradeSequencePlaying)
        pressable = false;
    else if (!HasEnoughCoinsForUpgrade() && !paymentEnabled && !isNewUi)
        pressable = false;
    else
        pressable = gameStateMachine != nullptr && gameStateMachine->Is(Core::GameStates::GameState::Idle);
    TogglePressable(pressable);
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) group->SetInteractable(pressable);
}

void UpgradeCard::UpdateTierIcons() {
    if (_isMaxed) {
        for (TierLevelIcon* icon : _tierLevelIconsList) icon->ToggleOn(true);
        return;
    }
    // The row is cleared first, so icons lit for an earlier tier do not remain when the level
    // moves into the next one.
    for (TierLevelIcon* icon : _tierLevelIconsList) icon->ToggleOn(false);
    if (upgradesManager == nullptr) return;
    int level = upgradesManager->GetCurrentLevelUpgradeLevel(upgradeType);
    int tier = upgradesManager->GetCurrentLevelUpgradeTier(upgradeType);
    // In this case level and tier are both replaced by the persistent values. They have to come
    // from the same source, since their difference is taken below.
    if (upgradeType == UpgradeType::Slingshot && !ABConfigsHandler::upgradesUiImprovementsConfig.enabled &&
        persistentDataManager != nullptr) {
        level = persistentDataManager->SlingshotLevel();
        tier = upgradesManager->GetUpdateTierPersistent(UpgradeType::Slingshot);
    }
    // A steps count past the icon row, or not positive, lights what the row holds.
    const int last = level - tier * upgradesManager->GetStepsTiersCount();
    // Level 12 in tier 2 with 5 steps gives last = 12 - 2 * 5 = 2, so icons 0, 1 and 2 light up.
    // The first level of a tier gives 0 and lights one icon.
    for (int i = 0; i <= last && i < static_cast<int>(_tierLevelIconsList.size()); ++i)
        _tierLevelIconsList[i]->ToggleOn(true);
}

void UpgradeCard::UpdateView() {
    if (upgradesManager == nullptr) return;
    // A V2 view takes over the whole display, and the texts and colours below are left untouched.
    if (Upgrades::UpgradeCardViewV2* v2 = viewV2.get()) {
        v2->UpdateView(*this);
        return;
    }
    // Levels count from zero inside the game and from one on the card.
    if (Engine::UI::Text* text = levelText.get())
        text->SetText("LVL " + std::to_string(upgradesManager->GetCurrentLevelUpgradeLevel(upgradeType) + 1));
    if (Engine::UI::Text* text = priceText.get()) {
        const auto price = upgradesManager->GetCurrentLevelUpgradePrice(upgradeType);
        if (_isMaxed)
            text->SetText("MAX");
        else
            text->SetText("<sprite=0> " +
                          (price ? Utils::Others::Extensions::ToStringWithLetter(*price) : "-"));
        // Covered also includes a free offer and the maxed state, so neither is greyed out for
        // lack of coins.
        const bool covered = CanBuyUpgrade() || _isMaxed;
        Engine::UI::Image* button = upgradeButtonImage.get();
        if (button != nullptr) button->SetColor(covered ? upgradeButtonColor : upgradeButtonGreyColor);
        // A price the wallet does not cover reads red (on a greyed button it stays white).
        text->SetColor(covered || button != nullptr ? Engine::Color::white()
                                                    : Engine::Color(1, 0.3f, 0.3f, 1));
    }
}

void UpgradeCard::TogglePressable(bool pressable) {
    _pressable = pressable;
    Engine::UI::CanvasGroup* group = upgradeWindowCanvasGroup.get();
    if (group == nullptr) return;
    // The old fade is stopped so that two tweens do not write the same alpha. The new one starts
    // from the alpha reached so far, which avoids a jump.
    if (_fade.IsActive()) _fade.Kill();
    Engine::Ref<Engine::UI::CanvasGroup> target(group);
    _fade = Engine::Tweening::Tweens::To([target] { return target ? target->alpha() : 1.0f; },
                                         [target](float a) {
                                             if (auto* g = target.get()) g->SetAlpha(a);
                                         },
                                         pressable ? 1.0f : 0.75f, 0.25f)
                .SetLink(this);
}

void UpgradeCard::ToggleFreeUpgrade(bool on) {
    if (Engine::GameObject* window = freeUpgradeWindow.get()) window->SetActive(on);
    // The report goes out when the offer turns from off to on, not on repeated calls. The old
    // state is needed for this test, so the field is updated after it.
    if (on && !_hasEnabledFreeUpgrade)
        InvokeActionNextFrame([this] {
            if (myAnalyticsManager != nullptr) myAnalyticsManager->LogNotEnoughCoins();
        });
    _hasEnabledFreeUpgrade = on;
}

void UpgradeCard::OnCardButtonPressed(Buttons::Others::UpgradeCardButton* pressed) {
    if (pressed != upgradeCardButton.get()) return;
    if (_isMaxed) {
        ShowToast("Upgrades.Message.MaxLevelReached");
        Shake();
    } else if (FreeUpgradeIsEnabled()) {
        // The window's payment buttons act instead.
    } else if (HasEnoughCoinsForUpgrade()) {
        // The mark is set before the coins are spent, so an UpdateCard that follows the purchase
        // can open the offer. With 100 coins, a price of 80 and a next price of 90, the 20 coins
        // left no longer suffice and the offer may appear.
        _shouldCheckForEnableFreeUpgrade = true;
        // Other subscribed cards drop their mark on this call, which leaves this one as the
        // candidate.
        onEnabledShouldCheckForEnableFreeUpgrade.Invoke(this);
        // The stand-in platform answers as the phones without the impact presets do.
        if (HUD::hapticsEnabled)
            Platform::Haptics::Haptics::PlayPreset(Platform::Haptics::HapticPatterns::Selection);
        BuyWithCoins();
    } else {
        if (myAnalyticsManager != nullptr) myAnalyticsManager->LogNotEnoughCoins();
        ShowToast("Upgrades.Message.NoCoins");
        Shake();
    }
}

void UpgradeCard::OnOtherCardMarked(UpgradeCard* card) {
    // The event reaches its sender as well, and without this test the card would erase the mark it
    // has just set.
    if (card != this) _shouldCheckForEnableFreeUpgrade = false;
}

void UpgradeCard::OnTierSequence(bool playing) {
    // The state is stored because later calls of UpdatePressable, started by other events, must
    // still respect a running sequence.
    _isUpgradeSequencePlaying = playing;
    UpdatePressable();
}

void UpgradeCard::OnGameStateChanged(Core::GameStates::GameState, Core::GameStates::GameState) {
    // The states passed in are not needed, as UpdatePressable asks the state machine itself.
    UpdatePressable();
}

void UpgradeCard::OnRVReward() {
    // Set before GetUpgrade, so that an UpdateCard run in response to the new level already sees
    // the video as used and closes the offer.
    _hasUsedRVFreeUpgrade = true;
    GetUpgrade();
    if (myAnalyticsManager != nullptr)
        myAnalyticsManager->OnCardItemTransaction(upgradeType, MyAnalyticsManager::BuyType::RV);
}

void UpgradeCard::OnGemReward() {
    // No payment is taken here: GetUpgrade grants the level, and the lines below just report the
    // purchase and the gem amount as a negative number.
    GetUpgrade();
    if (myAnalyticsManager == nullptr) return;
    myAnalyticsManager->OnCardItemTransaction(upgradeType, MyAnalyticsManager::BuyType::GEM);
    if (auto* gem = gemButton.get())
        myAnalyticsManager->OnGemItemTransactionToCard(-gem->CurrentPrice(), upgradeType);
}

// The managers are used without null checks because the caller has already passed
// HasEnoughCoinsForUpgrade, which fails when either is missing.
void UpgradeCard::BuyWithCoins() {
    // The price is fetched before the level rises, since afterwards the same query would concern
    // the next level.
    const auto price = upgradesManager->GetCurrentLevelUpgradePrice(upgradeType);
    if (!price) return;
    persistentDataManager->AddCoinsAmount(-*price, true);
    if (myAnalyticsManager != nullptr)
        myAnalyticsManager->OnCoinItemTransactionToCard(-price->ToDouble(), upgradeType);
    GetUpgrade();
    if (myAnalyticsManager != nullptr)
        myAnalyticsManager->OnCardItemTransaction(upgradeType, MyAnalyticsManager::BuyType::COIN);
}

// Shared last step of all purchases. It trusts the caller to have settled the payment and checks
// neither coins nor the offer.
void UpgradeCard::GetUpgrade() {
    if (audioManager != nullptr) audioManager->PlaySound("Collect1", 1.0f, false);
    const std::string path = scenesManager != nullptr ? scenesManager->GetActiveScenePath() : std::string();
    // The level is raised before newLevel is read below, so the view, the event and the log
    // describe the state after the purchase.
    if (persistentDataManager != nullptr) persistentDataManager->AddUpgradeLevel(upgradeType, 1, path);
    Utils::Others::Extensions::DoPunchSequence(transform(), 0.25f, 0.2f);
    if (Upgrades::UpgradeCardViewV2* v2 = viewV2.get()) v2->OnUpgraded(*this);
    const std::string key = UpgradeCountKey(upgradeType);
    // The count is taken before it is increased, so the first purchase of a type is sent as
    // step_position 0 and stored as 1.
    const int count = Engine::PlayerPrefs::GetInt(key, 0);
    const int level = scenesManager != nullptr ? scenesManager->GetLevelIndexWithLevelScenePath(path) : 0;
    const int newLevel =
        upgradesManager != nullptr ? upgradesManager->GetCurrentLevelUpgradeLevel(upgradeType) : 0;
    // Level and step_name are sent counting from one: an upgrade that reaches internal level 4 is
    // reported as 5.
    Utils::Others::Utils::SendCustomEvent("funnel", {{"funnel_name", TypeName(upgradeType)},
                                                     {"level", level + 1},
                                                     {"step_position", count},
                                                     {"step_name", newLevel + 1}});
    Engine::PlayerPrefs::SetInt(key, count + 1);
    Engine::Debug::Log(std::string("[UpgradeCard] bought ") + TypeName(upgradeType) + " level " +
                       std::to_string(newLevel));
}

void UpgradeCard::Shake() {
    if (_shake.IsActive()) _shake.Kill();
    // A shake stopped halfway leaves the card off its place. Without this return, quick repeated
    // presses would make it drift.
    transform()->SetLocalPosition(_initialPosition);
    _shake =
        Engine::Tweening::Tweens::ShakePosition(transform(), 0.75f, Engine::Vector3(30.0f, 30.0f, 0.0f), 10)
            .SetLink(this);
}

void UpgradeCard::ShowToast(const std::string& key) {
    Popups::TinyMessage::TinyMessageUtils::ShowLocalizedIfEnabled(uiFrame, remoteConfigsManager, key);
}

}  // namespace Game::UI::Others
