/*
 * Runs the purchase of one boost level, paid by a rewarded video or by gems. The config flag read
 * in UseGems decides which path is open: OnClicked asks for a video, while the gem button takes
 * its own press and calls OnGemsPaid. Both paths meet in GrantUpgrade, which saves the level,
 * repaints and announces it. Subclasses supply the upgrade type and the announcement, and may
 * replace the parts that draw. The managers must be injected before subscribing, or level changes
 * from elsewhere are not followed.
 */
#include "Game/UI/Buttons/Others/BoostUpgradeButton.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/UI/Buttons/Others/GemButton.h"
#include "Game/UI/Others/HUD.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "Game/Utils/Others/Utils.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "platform/Haptics/Haptics.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::UI::Buttons::Others {

namespace {
// Read from the config on each call and not cached, so the click, the display and the state after
// a purchase all follow its current value.
bool UseGems() {
    return Core::Config::ABConfigsHandler::gemConfig.useGems;
}
}  // namespace

void BoostUpgradeButton::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    myAnalyticsManager = resolver.Resolve<Managers::Analytics::MyAnalyticsManager>();
}

std::string BoostUpgradeButton::LevelText(int level) {
    // Stored levels count from 0 and shown ones from 1: level 0 reads LVL 1, level 4 reads LVL 5.
    return "LVL " + std::to_string(level + 1);
}

void BoostUpgradeButton::Start() {
    UpdateView();
    SetBuyButtonType();
}

void BoostUpgradeButton::ShowBuyButtons(bool gems) {
    if (Engine::GameObject* strip = videoStripObject.get()) strip->SetActive(!gems);
    if (GemButton* gem = gemButton.get()) {
        gem->gameObject()->SetActive(gems);
        gem->ToggleEnabled(gems);
    }
}

void BoostUpgradeButton::SetBuyButtonType() {
    const bool gems = UseGems();
    ShowBuyButtons(gems);
    GemButton* gem = gemButton.get();
    if (gem == nullptr) return;
    if (gems && persistentDataManager != nullptr) {
        // A price of 0, the default of StartingGemPrice, keeps the price the gem button already
        // has.
        const int price = StartingGemPrice(persistentDataManager->GetCurrentLevelUpgradeLevel(Type()));
        if (price > 0) gem->SetCurrentPrice(price);
    }
}

// Each of the three subscriptions has its own guard, so repeated calls add no duplicates, and a
// call made after a missing manager or button has been set adds just what is still absent.
void BoostUpgradeButton::SubscribeToEvents() {
    if (!_listening && persistentDataManager != nullptr) {
        _listening = true;
        persistentDataManager->OnUpgradeLevelChanged.Subscribe(
            this, [this](Managers::Upgrades::UpgradeType) { UpdateView(); });
    }
    if (GemButton* gem = gemButton.get(); gem != nullptr && !_gemListening) {
        _gemListening = true;
        gem->rewardAction.Subscribe(this, [this] { OnGemsPaid(); });
    }
    if (_click.active()) return;
    if (Engine::UI::Button* b = button.get()) _click = b->onClick.Subscribe([this] { OnClicked(); });
}

void BoostUpgradeButton::UnsubscribeFromEvents() {
    _click.Reset();
    if (GemButton* gem = gemButton.get(); gem != nullptr && _gemListening)
        gem->rewardAction.Unsubscribe(this);
    // Cleared even if the gem button is gone, so a later SubscribeToEvents can attach to a new
    // one.
    _gemListening = false;
    if (_listening && persistentDataManager != nullptr)
        persistentDataManager->OnUpgradeLevelChanged.Unsubscribe(this);
    _listening = false;
}

void BoostUpgradeButton::UpdateView() {
    if (persistentDataManager == nullptr) return;
    const int level = persistentDataManager->GetCurrentLevelUpgradeLevel(Type());
    // Any negative level means locked. _isLocked keeps its initial true until a save-game manager
    // is available to read from.
    _isLocked = level < 0;
    ShowLevel(level, _isLocked);
}

std::string BoostUpgradeButton::BuyText(bool locked) {
    return Platform::PublisherSdk::PublisherSdk::Get().Localization().GetLocalizedText(
        locked ? "Capital.Unlock" : "Capital.Upgrade");
}

void BoostUpgradeButton::ShowLevel(int level, bool locked) {
    if (Engine::UI::Text* text = levelText.get()) {
        // The text is set even when locked: level -1 produces LVL 0, which stays unseen because
        // the next line hides the object.
        text->SetText(LevelText(level));
        text->gameObject()->SetActive(!locked);
    }
    if (Engine::UI::Image* lock = lockIconImage.get()) lock->gameObject()->SetActive(locked);
    // White is the neutral tint, so an unlocked icon shows its own colours.
    if (Engine::UI::Image* icon = iconImage.get())
        icon->SetColor(locked ? iconLockedColor : Engine::Color::white());
    if (Engine::UI::Text* text = buttonText.get()) text->SetText(BuyText(locked));
}

void BoostUpgradeButton::ShowInteractable(bool on) {
    if (Engine::UI::Image* shine = buttonShineImage.get()) shine->SetEnabled(on);
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) {
        if (on)
            Utils::Others::Extensions::FadeInAndEnableInteractable(group, 0.5f);
        else
            Utils::Others::Extensions::FadeOutAndDisableInteractable(group, 0.5f, false);
    }
}

// Points the copied references at the clone's own parts instead of the original's. The listening
// flags start false because the clone has made no subscriptions yet; it must subscribe for itself.
void BoostUpgradeButton::OnCloned(const Engine::CloneMap& map) {
    map.Remap(button);
    map.Remap(canvasGroup);
    map.Remap(levelText);
    map.Remap(buttonText);
    map.Remap(lockIconImage);
    map.Remap(iconImage);
    map.Remap(buttonShineImage);
    map.Remap(gemButton);
    map.Remap(videoStripObject);
    _listening = false;
    _gemListening = false;
}

void BoostUpgradeButton::OnClicked() {
    // With gems the gem button takes the press and the payment.
    if (!_canUpgrade || UseGems()) return;
    // The video's answer can come after this button is gone, so the callback holds a Ref and
    // checks it instead of capturing this.
    Engine::Ref<BoostUpgradeButton> self(this);
    bool asked = Utils::Others::Utils::TryToWatchRewardVideo(
        [self](bool watched) {
            // An answer of false, meaning the video was not watched, grants nothing and leaves the
            // button usable.
            if (BoostUpgradeButton* b = self.get(); b != nullptr && watched) b->OnVideoWatched();
        },
        Type() == Managers::Upgrades::UpgradeType::Rocket ? "rocket_upgrade" : "golden_wings_upgrade", {});
    // False here means no video was started, which is separate from one that was shown but not
    // watched; subclasses can react through OnVideoUnavailable.
    if (!asked) {
        Engine::Debug::Log("[Upgrades] no video to pay for the boost upgrade right now");
        OnVideoUnavailable();
    }
}

void BoostUpgradeButton::OnVideoWatched() {
    // A second video finishing after the first purchase of this load buys nothing.
    if (!_canUpgrade) return;
    GrantUpgrade();
    ReportVideoPurchase();
}

// The two boosts use different analytics calls: the rocket goes through OnCardItemTransaction with
// its upgrade type, any other type is reported as one golden wings item.
void BoostUpgradeButton::ReportVideoPurchase() {
    using Analytics = Managers::Analytics::MyAnalyticsManager;
    if (myAnalyticsManager == nullptr) return;
    if (Type() == Managers::Upgrades::UpgradeType::Rocket)
        myAnalyticsManager->OnCardItemTransaction(Type(), Analytics::BuyType::RV);
    else
        myAnalyticsManager->OnItemTransaction(Analytics::GameItemType::GoldenWings, 1.0,
                                              Analytics::PlacementType::GoldenWingsRV);
}

void BoostUpgradeButton::OnGemsPaid() {
    using Analytics = Managers::Analytics::MyAnalyticsManager;
    // Read before the gem button raises it after this call.
    const int paid = gemButton ? gemButton->CurrentPrice() : 0;
    GrantUpgrade();
    if (myAnalyticsManager == nullptr) return;
    const bool rocket = Type() == Managers::Upgrades::UpgradeType::Rocket;
    // A gem purchase is reported as two transactions: the boost gained, then the gems spent as a
    // negative amount. A price of 5 gives +1 boost and -5 gems.
    myAnalyticsManager->OnItemTransaction(
        rocket ? Analytics::GameItemType::Rocket : Analytics::GameItemType::GoldenWings, 1.0,
        rocket ? Analytics::PlacementType::RocketGem : Analytics::PlacementType::GoldenWingsGem);
    myAnalyticsManager->OnItemTransaction(
        Analytics::GameItemType::Gem, -static_cast<double>(paid),
        rocket ? Analytics::PlacementType::Rocket : Analytics::PlacementType::GoldenWings);
}

void BoostUpgradeButton::GrantUpgrade() {
    if (persistentDataManager == nullptr) {
        Engine::Debug::LogWarning("[Upgrades] boost upgrade skipped: no save-game manager");
        return;
    }
    // Locked is -1: the first level bought unlocks the boost at level 0.
    persistentDataManager->AddCurrentLevelUpgradeLevel(Type(), 1);
    if (UI::Others::HUD::hapticsEnabled)
        Platform::Haptics::Haptics::PlayPreset(Platform::Haptics::HapticPatterns::Selection);
    // Paid by video: one level per level load; the next scene brings a fresh button. Gems keep it
    // usable.
    _canUpgrade = UseGems();
    ShowInteractable(_canUpgrade);
    Utils::Others::Extensions::DoPunchSequence(transform(), 0.25f, 0.2f);
    // Called directly, so the new level shows even when the button is not subscribed to level
    // changes. The subclass hook and the announcement follow, once the lock state and texts are
    // current.
    UpdateView();
    OnUpgradedView();
    AnnounceUpgrade();
}

}  // namespace Game::UI::Buttons::Others
