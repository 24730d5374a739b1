/*
 * Redraws one upgrade card from its current state and plays the label that follows a purchase.
 * UpdateView asks the card and its managers again on each call and pushes texts, sprites and
 * colours into the widgets, skipping those that are not assigned; the one result it keeps is
 * whether the card can be bought. OnUpgraded is the separate path after a purchase: it decides
 * whether a label is due and starts PowerIncrementRoutine, which parents the label under the spawn
 * point. OnDisable relies on that parenting to find what an interrupted routine left behind.
 */
#include "Game/UI/Upgrades/UpgradeCardViewV2.h"

#include <string>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/UI/Others/UpgradeCard.h"
#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "Game/Utils/Others/ExtensionsTweens.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::UI::Upgrades {

using Managers::Upgrades::UpgradeType;

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (Engine::GameObject* g = go.get(); g != nullptr && g->activeSelf() != on) g->SetActive(on);
}

// A sprite that is not assigned leaves the image with the one it already shows, rather than
// blanking it.
void SetSprite(const Engine::Ref<Engine::UI::Image>& image, const UpgradeCardViewV2::Sprite& sprite) {
    if (Engine::UI::Image* i = image.get(); i != nullptr && sprite != nullptr) i->SetSprite(sprite);
}

}  // namespace

void UpgradeCardViewV2::Inject(Engine::Resolver& resolver) {
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
}

void UpgradeCardViewV2::UpdateView(const Others::UpgradeCard& card) {
    const UpgradeType type = card.upgradeType;
    if (Engine::UI::Text* value = upgradeValueText.get();
        value != nullptr && (type == UpgradeType::Slingshot || type == UpgradeType::Engine))
        value->gameObject()->SetActive(false);
    // The maxed branch returns before the level and price are read, so those texts and
    // _defaultState keep what the last ordinary draw gave them.
    if (card.IsMaxed()) {
        SetActive(maxLevelButtonObject, true);
        SetActive(maxLevelCircleObject, true);
        SetSprite(titleImage, maxLevelTitleSprite);
        if (Engine::UI::Image* title = titleImage.get()) title->SetColor(Engine::Color::white());
        return;
    }
    SetActive(maxLevelButtonObject, false);
    SetActive(maxLevelCircleObject, false);
    Managers::PersistentDataManager* data = card.persistentDataManager;
    if (Engine::UI::Text* text = levelText.get()) {
        // Levels are counted from 0 in the data and from 1 on the card, so a stored 0 is drawn as
        // "1". Slingshot and engine use the level on the map, income its own displayed level; with
        // no data manager the text is "0".
        int level = 0;
        if (data != nullptr && (type == UpgradeType::Slingshot || type == UpgradeType::Engine))
            level = data->GetUpgradeLevelOnMap(type) + 1;
        else if (data != nullptr && type == UpgradeType::Income)
            level = data->GetDisplayingUpgradeLevel(UpgradeType::Income) + 1;
        text->SetText(std::to_string(level));
    }
    if (Engine::UI::Text* text = priceText.get()) {
        // Without an upgrades manager, or when it returns no price, a dash stands after the sprite
        // tag.
        const auto price = card.upgradesManager != nullptr
                               ? card.upgradesManager->GetCurrentLevelUpgradePrice(type)
                               : std::nullopt;
        std::string shown = "<sprite=0> ";
        shown += price ? Utils::Others::Extensions::ToStringWithLetter(*price) : "-";
        text->SetText(shown);
    }
    // One answer drives every sprite and colour below, so the button, title, circle and price
    // texts cannot disagree within a draw.
    _defaultState = card.CanBuyUpgrade();
    SetSprite(upgradeButtonImage, _defaultState ? upgradeButtonDefaultSprite : upgradeButtonGreySprite);
    SetSprite(titleImage, _defaultState ? defaultCurrencyTitleSprite : notEnoughCurrencyTitleSprite);
    SetSprite(levelCircleImage, _defaultState ? defaultCurrencyCircleSprite : notEnoughCurrencyCircleSprite);
    // Puts the tint back, since the maxed branch sets the title to white.
    if (Engine::UI::Image* title = titleImage.get()) title->SetColor(titleColor);
    if (Engine::UI::Text* text = priceText.get())
        text->SetColor(_defaultState ? Engine::Color::white() : notEnoughCurrencyPriceColor);
    if (Engine::UI::Text* text = priceStaticText.get())
        text->SetColor(_defaultState ? Engine::Color::white() : notEnoughCurrencyPriceStaticTextColor);
}

// Runs once the level has been granted, so the tier question is about the new level: the first
// level of a tier shows no label.
void UpgradeCardViewV2::OnUpgraded(Others::UpgradeCard& card) {
    if (card.upgradeType != UpgradeType::Slingshot || card.upgradesManager == nullptr) return;
    if (card.upgradesManager->UpgradeLevelIsFirstInTier(UpgradeType::Slingshot)) return;
    if (incrementTextAnimationSpawnPoint.get() == nullptr || incrementAnimationTextTemplate.get() == nullptr)
        return;
    std::string text = "+ ";
    text += Platform::PublisherSdk::PublisherSdk::Get().Localization().GetLocalizedText("Upgrades.Power");
    StartRoutine(PowerIncrementRoutine(std::move(text)));
}

Engine::Routine UpgradeCardViewV2::PowerIncrementRoutine(std::string text) {
    using Engine::Tweening::Tweens;
    // The spawn point becomes the label's parent, which OnDisable depends on.
    Engine::GameObject* label = Engine::Object::Instantiate(incrementAnimationTextTemplate.get(),
                                                            incrementTextAnimationSpawnPoint.get());
    label->SetActive(true);
    if (auto* t = label->GetComponent<Engine::UI::Text>()) t->SetText(text);
    label->transform()->SetLocalScale(Engine::Vector3::one());
    Tweens::PunchScale(label->transform(), Engine::Vector3(0.75f, 0.75f, 0.75f), 0.5f, 1, 1.0f)
        .SetLink(label);
    if (audioManager != nullptr) audioManager->PlaySound("Popup1");
    // The punch lasts 0.5 s but the wait only 0.3 s, so the flight begins while the label is still
    // settling. With a move point the label lives about 0.3 + 0.35 = 0.65 s; without one it goes
    // right after the wait.
    co_await Engine::WaitForSeconds{0.3f};
    if (Engine::Transform* target = incrementTextAnimationMovePoint.get()) {
        co_await Tweens::Move(label->transform(), target->position(), 0.35f)
            .SetEase(Engine::Tweening::Ease::InBack)
            .SetLink(label)
            .WaitForCompletion();
    }
    Destroy(label);
    if (Engine::UI::Image* icon = mainIconImage.get())
        Utils::Others::Extensions::DoPunchSequence(icon->transform(), 0.3f, 0.25f);
    if (audioManager != nullptr) audioManager->PlaySound("Select1");
}

// Counts down so that removing a child cannot shift the indexes still to be visited.
void UpgradeCardViewV2::OnDisable() {
    // Labels of a show cut short go with it.
    if (Engine::Transform* point = incrementTextAnimationSpawnPoint.get())
        for (int i = point->childCount() - 1; i >= 0; --i) Destroy(point->GetChild(i)->gameObject());
    GameBehaviour::OnDisable();
}

}  // namespace Game::UI::Upgrades
