/*
 * Fills the results panel from one Show call, then lets a per-frame Update keep the multiply offer
 * in step with a swinging arrow. Show activates the object, writes the gate multiplier and the
 * coins, and then splits: version 1 only sets its double-coins state, while the other variants
 * also fill the plane picture, distance, bonuses and progress bar. The coin amount stored on the
 * way is what Update multiplies by the arrow's value, until a press on the panel's own multiply
 * button freezes that value. Texts and images a variant lacks are skipped, and an absent manager
 * falls back to a neutral value.
 */
#include "Game/UI/Others/AfterCrashPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Data/LevelData.h"
#include "Game/Features/Collectibles/ICollectibleManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/UI/Buttons/Others/MultiplyCoinsButton.h"
#include "Game/UI/Others/CrashPanelProgressBar.h"
#include "Game/Utils/InvariantNumber.h"
#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "Game/Utils/Others/Utils.h"
#include "Game/qmr/DynamicDifficultySystem.h"
#include "engine/Animation/Animation.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/HorizontalOrVerticalLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::UI::Others {

using Core::Config::ABConfigsHandler;
using Engine::BigInteger;
using Utils::Others::Extensions::ToStringWithLetter;

namespace {

/// "0.#" (one decimal, dropped when zero) or "0.0", rounded half away from zero.
std::string OneDecimal(double value, bool keepZeroDecimal) {
    // Rounding happens before printing because printf would round the binary value by its own
    // rule. For example 2.75 becomes 27.5, then 28, and prints as "2.8".
    const double rounded = std::round(value * 10.0) / 10.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", rounded);
    std::string s = text;
    // Only a trailing ".0" is cut, so 2.0 gives "2" while 2.5 stays "2.5".
    if (!keepZeroDecimal && s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

}  // namespace

// The pointers are borrowed and may be null; the methods below test them at each use.
void AfterCrashPanel::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
    collectibleManager = resolver.Resolve<Features::Collectibles::ICollectibleManager>();
}

// The flag makes a repeated call harmless, as a second subscription would run the handlers twice.
// Which events are taken depends on the variant, so isPanelVersion1 and arrowAnimation must be set
// before this runs.
void AfterCrashPanel::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    if (isPanelVersion1 && persistentDataManager != nullptr)
        persistentDataManager->OnHasPermanentDoubleCoinsChanged.Subscribe(
            this, &AfterCrashPanel::OnHasPermanentDoubleCoinsChanged);
    // This event is shared by the multiply buttons of all panels, so the handler has to check
    // which button was pressed.
    if (arrowAnimation.get() != nullptr)
        Buttons::Others::MultiplyCoinsButton::onRVButtonClicAction.Subscribe(
            this, &AfterCrashPanel::OnMultiplyCoinsButtonRVButtonRewardAction);
}

// Both handlers are removed without repeating the conditions used when subscribing, so a reference
// cleared in between cannot leave an event pointing at this panel.
void AfterCrashPanel::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    if (persistentDataManager != nullptr)
        persistentDataManager->OnHasPermanentDoubleCoinsChanged.Unsubscribe(
            this, &AfterCrashPanel::OnHasPermanentDoubleCoinsChanged);
    Buttons::Others::MultiplyCoinsButton::onRVButtonClicAction.Unsubscribe(
        this, &AfterCrashPanel::OnMultiplyCoinsButtonRVButtonRewardAction);
}

// Applies the configured look once. The colour step is a swap, so running it a second time would
// put the original look back.
void AfterCrashPanel::Start() {
    if (Engine::GameObject* offer = permanentDoubleCoinsOfferWindow.get())
        offer->SetActive(ABConfigsHandler::permanentDoubleCoinsConfig.showOffer);
    // The button order and colour options concern only the other variants.
    if (isPanelVersion1) return;
    const auto& config = ABConfigsHandler::afterCrashPanelConfig;
    if (auto* layout = buttonsLayout.get(); layout != nullptr && config.reverseButtons)
        layout->SetReverseArrangement(true);
    if (config.reverseColors) {
        Engine::UI::Image* rv = rvButton.get();
        Engine::UI::Image* go = continueButton.get();
        // Both images are needed for a swap; with one missing, neither is touched. The first
        // image's sprite and colour are saved before being overwritten, and the text pair below
        // follows the same pattern.
        if (rv != nullptr && go != nullptr) {
            auto sprite = rv->sprite();
            const Engine::Color colour = rv->color();
            rv->SetSprite(go->sprite());
            rv->SetColor(go->color());
            go->SetSprite(std::move(sprite));
            go->SetColor(colour);
        }
        Engine::UI::Text* a = rvText.get();
        Engine::UI::Text* b = continueText.get();
        if (a != nullptr && b != nullptr) {
            const Engine::Color colour = a->color();
            const Engine::Color outline = a->outlineColor;
            a->SetColor(b->color());
            a->outlineColor = b->outlineColor;
            b->SetColor(colour);
            b->outlineColor = outline;
        }
    }
}

// The object is activated first, then the parts common to all variants are filled, and version 1
// leaves early. SetupCoins must run here because Update multiplies the amount it stores.
void AfterCrashPanel::Show(const BigInteger& coinsAmount, int flightDistance, bool reachedNewRecord,
                           float gateCountMultiplicator) {
    _shown = true;
    gameObject()->SetActive(true);
    SetupMultiplicators(gateCountMultiplicator);
    SetupCoins(coinsAmount);
    // Presses count only once the panel has faded in.
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) group->SetInteractable(false);
    Utils::Others::Extensions::FadeInAndEnableInteractable(canvasGroup.get(), 0.5f);
    ShowCoinsImage();
    // Once the variant settled which of its buttons stand: what the player is offered.
    InvokeActionNextFrame([this] { Engine::Debug::Log("[AfterCrashPanel] " + ShownText()); });
    if (isPanelVersion1) {
        UpdatePermanentDoubleCoinsRelatedSettings();
        return;
    }
    if (Engine::UI::Image* image = planeImage.get()) {
        auto level = scenesManager != nullptr ? scenesManager->GetActiveSceneLevelData() : nullptr;
        std::shared_ptr<Engine::UI::Sprite> sprite;
        // The library is asked whether it has the picture before it is fetched, so a level without
        // one leaves the pointer null.
        if (level && Engine::UI::SpriteLibrary::Has(level->Get3DPlaneSprite()))
            sprite = Engine::UI::SpriteLibrary::Get(level->Get3DPlaneSprite());
        // Levels without a rendered plane picture keep the panel's own.
        if (sprite) image->SetSprite(std::move(sprite));
    }
    SetupTexts(flightDistance, reachedNewRecord);
    if (CrashPanelProgressBar* bar = progressBar.get()) {
        // A source that was never set counts as 0, so the bar can be used without either of them.
        const float p = progressSource ? progressSource() : 0.0f;
        const float finish = finishLineDistanceSource ? finishLineDistanceSource() : 0.0f;
        // This flight's own distance stands in as the best when the stored one cannot be looked
        // up.
        float best = static_cast<float>(flightDistance);
        if (persistentDataManager != nullptr && scenesManager != nullptr)
            best = persistentDataManager->GetLevelCurrentBestDistance(scenesManager->GetActiveScenePath());
        bar->SetPercentage(p);
        bar->SetDistanceText(flightDistance);
        bar->SetBestDistance(p, best, finish, reachedNewRecord);
    }
}

// Joins the coin text and the names of the buttons found under the panel with commas. With the
// text 500 and no button found, the result is: shows "500" coins with no button.
std::string AfterCrashPanel::ShownText() const {
    std::string line = "shows ";
    const Engine::UI::Text* coins = coinText.get();
    line += "\"" + (coins != nullptr ? coins->text() : std::string()) + "\" coins with";
    bool any = false;
    for (const Engine::UI::Button* button :
         gameObject()->GetComponentsInChildren<Engine::UI::Button>(false)) {
        line += (any ? ", " : " ") + button->gameObject()->name();
        any = true;
    }
    if (!any) line += " no button";
    return line;
}

// The shown flag drops before the event fires, so a listener that asks isShown() already gets
// false, although the fade has not yet begun.
void AfterCrashPanel::Hide() {
    _shown = false;
    onAboutToHide.Invoke();
    Utils::Others::Extensions::FadeOutAndDisableInteractable(canvasGroup.get(), 0.25f, true);
}

void AfterCrashPanel::ToggleInteractable(bool on) {
    Utils::Others::Extensions::ToggleInteractable(canvasGroup.get(), on);
}

// Values between 0 and 1 are shown as the divisor they amount to: 0.5 becomes 1 / 0.5 and gives
// "%2.0", with the zero decimal kept. Negative values are taken as divisors already, so -3 shows
// the percent sign and 3. Everything else, including 0 and 1, gets an X. The divides pointer may
// be null; otherwise it is always written.
std::string AfterCrashPanel::MultiplicatorText(float m, bool* divides) {
    if (divides != nullptr) *divides = false;
    if (m > 0.0f && m < 1.0f) {
        if (divides != nullptr) *divides = true;
        return std::string(1, '%').append(OneDecimal(1.0 / static_cast<double>(m), true));
    }
    if (m < 0.0f) {
        if (divides != nullptr) *divides = true;
        return std::string(1, '%').append(Utils::InvariantNumber::Format(std::fabs(m)));
    }
    return std::string(1, 'X').append(Utils::InvariantNumber::Format(m));
}

// Without the container nothing is written. When the gates are disabled the container is hidden,
// yet its text is still filled in.
void AfterCrashPanel::SetupMultiplicators(float gateCountMultiplicator) {
    Engine::GameObject* container = multiplicatorContainer.get();
    if (container == nullptr) return;
    container->SetActive(ABConfigsHandler::mathGatesConfig.enabled);
    Engine::UI::Text* text = multiplicatorText.get();
    if (text == nullptr) return;
    bool divides = false;
    text->SetText(MultiplicatorText(gateCountMultiplicator, &divides));
    if (divides) text->SetColor(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

// Amounts below 500 take picture 0, below 2000 picture 1, below 6000 picture 2, and the rest
// picture 3. The lower bounds are inclusive: 499 gives 0 and 500 gives 1. With two pictures, 6000
// gives min(3, 1) = 1.
int AfterCrashPanel::CoinSpriteIndex(const BigInteger& amount, int count) {
    // A count of 0 also ends here, which keeps count - 1 below from becoming -1. The caller must
    // still test for an empty list before indexing.
    if (count < 2 || amount < BigInteger(500)) return 0;
    int index = 3;
    if (amount < BigInteger(2000))
        index = 1;
    else if (amount < BigInteger(6000))
        index = 2;
    // A list of two or three pictures takes its last one for the bigger piles.
    return std::min(index, count - 1);
}

// Returns null for an empty list, and SetupCoins then keeps the picture the image already has.
AfterCrashPanel::SpritePtr AfterCrashPanel::GetCoinSpriteForCoinsAmount(const BigInteger& amount) const {
    if (coinSprites.empty()) return nullptr;
    return coinSprites[static_cast<size_t>(CoinSpriteIndex(amount, static_cast<int>(coinSprites.size())))];
}

void AfterCrashPanel::SetupCoins(const BigInteger& amount) {
    if (Engine::UI::Image* image = coinImage.get())
        if (auto sprite = GetCoinSpriteForCoinsAmount(amount)) image->SetSprite(std::move(sprite));
    if (Engine::UI::Text* text = coinText.get()) text->SetText(ToStringWithLetter(amount));
    // Kept as the exact number, since the text above is shortened and Update needs the full amount
    // for its multiplication.
    coinAmount = amount;
}

// Pops the coin picture up from nothing. The scale is set to zero first because the tween starts
// from the current scale, and the OutBack ease overshoots full size briefly before settling.
void AfterCrashPanel::ShowCoinsImage() {
    Engine::UI::Image* image = coinImage.get();
    if (image == nullptr) return;
    Engine::Transform* t = image->transform();
    t->SetLocalScale(Engine::Vector3::zero());
    Engine::Tweening::Tweens::Scale(t, 1.0f, 0.5f)
        .SetEase(Engine::Tweening::Ease::OutBack)
        .SetLink(image->gameObject());
}

// The offer's multiplier is added to b, not multiplied with it: b = 1.5 with an offer of 2 shows
// "X3.5". A b of exactly 1 means no upgrade bonus, so that 1 is taken off again: with an offer of
// 2, 1 + 2 - 1 shows "X2". Without an offer this would leave 0, which the lower limit lifts to
// "X1".
std::string AfterCrashPanel::IncomeMultiplierText(float b, bool offerActive, float offerMultiplier) {
    const float a = offerActive ? b + offerMultiplier : b;
    float shown = b == 1.0f ? a - 1.0f : a;
    shown = std::max(shown, 1.0f);
    return std::string(1, 'X').append(OneDecimal(static_cast<double>(shown), false));
}

void AfterCrashPanel::SetupTexts(int flightDistance, bool /*reachedNewRecord*/) {
    if (Engine::UI::Text* text = distanceReachedTxt.get()) text->SetText(std::to_string(flightDistance));
    if (Engine::UI::Text* text = multiplierTxt.get()) {
        // The fallback of 1 is the very value IncomeMultiplierText treats as no bonus.
        const float b = upgradesManager != nullptr ? upgradesManager->GetCurrentIncomeMultiplier() : 1.0f;
        const bool offer = persistentDataManager != nullptr && persistentDataManager->IsIncomeOfferActive();
        text->SetText(IncomeMultiplierText(b, offer, ABConfigsHandler::incomeOfferPopup.multiplier));
    }
    // Other bonuses are the difficulty system's last coins plus the coins collected in flight;
    // without a collectible manager only the first part is shown.
    if (Engine::UI::Text* text = otherBonusesTxt.get()) {
        BigInteger bonus = qmr::DynamicDifficultySystem::GetLastCoinsBasedOnCurrentLevel();
        if (collectibleManager != nullptr) bonus += collectibleManager->CollectedCoinAmount();
        text->SetText(ToStringWithLetter(bonus));
    }
}

// Derives the whole state from the data manager each time, so it can be run again at any moment.
// Show calls it, and so does the ownership event while the panel is up. Without a manager there is
// no offer and nothing is owned.
void AfterCrashPanel::UpdatePermanentDoubleCoinsRelatedSettings() {
    const bool offer =
        persistentDataManager != nullptr &&
        Utils::Others::Utils::ShouldShowPermanentDoubleCoinsOfferWindow(*persistentDataManager);
    if (Engine::UI::Image* background = backgroundImage.get()) {
        const SpritePtr& sprite = offer ? withPermanentDoubleCoinsOfferWindowBackgorundSprite
                                        : withoutPermanentDoubleCoinsOfferWindowBackgorundSprite;
        if (sprite) background->SetSprite(sprite);
    }
    const bool owned = persistentDataManager != nullptr && persistentDataManager->HasPermanentDoubleCoins();
    // The x2 button and the default buttons exclude each other: an owner collects doubled coins
    // through the first, everyone else chooses among the second.
    if (Engine::UI::Button* x2 = collectX2Button.get()) x2->gameObject()->SetActive(owned);
    if (Engine::GameObject* buttons = defaultButtonsContainer.get()) buttons->SetActive(!owned);
}

// The event's argument is ignored because the update reads ownership from the manager again.
void AfterCrashPanel::OnHasPermanentDoubleCoinsChanged(bool /*owned*/) {
    UpdatePermanentDoubleCoinsRelatedSettings();
}

// Converts any angle to the range above -180 up to 180, then looks only at the distance from the
// centre. An arrow at 352 degrees becomes -8, so 8, and pays 1.5; 357.5 becomes 2.5 and still pays
// 2. maxAngle must not be negative, since std::clamp needs its lower bound at or below its upper
// one.
float AfterCrashPanel::ArrowValue(float angleDegrees, float maxAngle) {
    float angle = std::fmod(angleDegrees, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    if (angle > 180.0f) angle -= 360.0f;
    // With the default limit of 15 the clamp does not change the band. A limit of 8.5 or less
    // would make the 1.2 band unreachable.
    const float alpha = std::fabs(std::clamp(angle, -maxAngle, maxAngle));
    if (alpha <= 2.5f) return 2.0f;
    if (alpha <= 8.5f) return 1.5f;
    return 1.2f;
}

// Once the bar is stopped, or when there is no arrow, the last stored boost is returned, so Update
// keeps writing the same value back.
float AfterCrashPanel::GetArrowCenteredValue() const {
    if (powerbar_stopped) return boost_amount;
    const Engine::Transform* arrow = arrowUI.get();
    if (arrow == nullptr) return boost_amount;
    return ArrowValue(arrow->localEulerAngles().z, maxAngleRotation);
}

// Multiplies by the boost in whole tenths, so a large amount never passes through a double. A
// boost of 1.5 becomes 15: an amount of 1 gives 15, quotient 1 and remainder 5, an exact half on
// an odd quotient, so 2. An amount of 3 gives 45, quotient 4 and remainder 5, and the even 4
// stays.
BigInteger AfterCrashPanel::MultipliedAmount(float boost, const BigInteger& amount) {
    // Full precision: boost has one decimal at most, so work in tenths.
    const BigInteger tenths = BigInteger::RoundHalfToEven(static_cast<double>(boost) * 10.0);
    const BigInteger product = amount * tenths;
    BigInteger quotient = product / BigInteger(10);
    const BigInteger remainder = product - quotient * BigInteger(10);
    const BigInteger twice = remainder * BigInteger(2);
    if (twice > BigInteger(10) || (twice == BigInteger(10) && quotient % BigInteger(2) != BigInteger(0)))
        quotient += BigInteger(1);
    return quotient;
}

// Only layouts with an arrow animation do any work here. The boost is read once per frame and
// handed to both the text and the button, so the amount shown and the multiplier on the button
// agree.
void AfterCrashPanel::Update() {
    if (arrowAnimation.get() == nullptr) return;
    boost_amount = GetArrowCenteredValue();
    if (Engine::UI::Text* text = x2Txt.get())
        text->SetText(ToStringWithLetter(MultipliedAmount(boost_amount, coinAmount)));
    if (auto* button = multiplyCoinsButton.get()) button->multiplier = boost_amount;
}

// Freezes the boost at the value the last Update stored, which is also the one the button carries.
// Presses on another panel's button are ignored.
void AfterCrashPanel::OnMultiplyCoinsButtonRVButtonRewardAction(
    Buttons::Others::MultiplyCoinsButton* button) {
    if (button != multiplyCoinsButton.get()) return;
    if (Engine::Animation* animation = arrowAnimation.get()) animation->Stop();
    powerbar_stopped = true;
}

// Points the widget references at the clone's own children; a widget reference added to the class
// needs a line here too, or the clone would drive the original's widget.
void AfterCrashPanel::OnCloned(const Engine::CloneMap& map) {
    map.Remap(canvasGroup);
    map.Remap(coinText);
    map.Remap(multiplicatorContainer);
    map.Remap(multiplicatorText);
    map.Remap(coinImage);
    map.Remap(backgroundImage);
    map.Remap(defaultButtonsContainer);
    map.Remap(collectX2Button);
    map.Remap(permanentDoubleCoinsOfferWindow);
    map.Remap(planeImage);
    map.Remap(distanceReachedTxt);
    map.Remap(multiplierTxt);
    map.Remap(x2Txt);
    map.Remap(otherBonusesTxt);
    map.Remap(arrowAnimation);
    map.Remap(arrowUI);
    map.Remap(multiplyCoinsButton);
    map.Remap(buttonsLayout);
    map.Remap(rvButton);
    map.Remap(continueButton);
    map.Remap(rvText);
    map.Remap(continueText);
    map.Remap(progressBar);
    // The clone has no subscriptions of its own yet. A copied true would make SubscribeToEvents
    // return at once and leave it deaf.
    _subscribed = false;
    _shown = false;
}

}  // namespace Game::UI::Others
