/*
 * Open instantiates the template and hands the properties to Setup, which stores the callback and
 * link and fills the reward labels. The answer button runs Answer, which sets didAnswer and swaps
 * in the claim button. The close and claim buttons both run Close, so didAnswer alone decides what
 * the caller is told.
 */
#include "UI/Popups/Survey/SurveyPopup.h"

#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "platform/Browser/UrlOpener.h"

namespace UI::Popups::Survey {

namespace {

// Gives null for None and for a value outside the listed cases; Setup takes null as the sign to
// hide that reward's label.
const char* RewardName(Game::Data::InventoryType type) {
    switch (type) {
        case Game::Data::InventoryType::Coins:
            return "coins";
        case Game::Data::InventoryType::Gems:
            return "gems";
        case Game::Data::InventoryType::SkipIts:
            return "skipits";
        case Game::Data::InventoryType::None:
            break;
    }
    return nullptr;
}

}  // namespace

SurveyPopup* SurveyPopup::Open(SurveyPopupProperties properties) {
    if (!Engine::Templates::IsRegistered(TemplateName)) {
        Halvorn::Utility::LogWrapper::GameLog::LogWarning("Survey", "No survey popup in this build");
        // Both failure paths still call OnClosed with false, so a caller waiting for the popup to
        // end is not left hanging. The callback runs before Open returns null.
        if (properties.OnClosed) properties.OnClosed(false);
        return nullptr;
    }
    Engine::GameObject* root = Engine::Templates::Instantiate(TemplateName, nullptr, false);
    auto* popup = root != nullptr ? root->GetComponent<SurveyPopup>() : nullptr;
    if (popup == nullptr) {
        if (properties.OnClosed) properties.OnClosed(false);
        return nullptr;
    }
    popup->Setup(std::move(properties));
    return popup;
}

void SurveyPopup::OnEnable() {
    GameBehaviour::OnEnable();
    if (auto* b = closeButton.get()) b->onClick.Subscribe(this, [this] { Close(); });
    if (auto* b = answerSurveyButton.get()) b->onClick.Subscribe(this, [this] { Answer(); });
    if (auto* b = claimRewardsButton.get()) b->onClick.Subscribe(this, [this] { Close(); });
}

void SurveyPopup::OnDisable() {
    // The subscriptions were made with this object as their key, so each enable has to be matched
    // by this removal, or a later enable would add to them.
    for (auto* b : {closeButton.get(), answerSurveyButton.get(), claimRewardsButton.get()})
        if (b != nullptr) b->onClick.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void SurveyPopup::Setup(SurveyPopupProperties properties) {
    _onClosed = std::move(properties.OnClosed);
    _url = std::move(properties.SurveyUrl);
    didAnswer = false;
    if (auto* b = answerSurveyButton.get()) b->gameObject()->SetActive(true);
    if (auto* b = claimRewardsButton.get()) b->gameObject()->SetActive(false);
    // Walks the labels, not the rewards: with three labels and two rewards the third label is
    // hidden, and rewards beyond the last label are not shown. A Coins reward of 50 reads "+50
    // coins".
    for (size_t i = 0; i < rewardUiElements.size(); ++i) {
        auto* element = rewardUiElements[i].get();
        if (element == nullptr) continue;
        const char* name =
            i < properties.RewardsData.size() ? RewardName(properties.RewardsData[i].Type) : nullptr;
        element->gameObject()->SetActive(name != nullptr);
        if (name == nullptr) continue;
        std::string label = "+";
        label += std::to_string(properties.RewardsData[i].Amount);
        label += ' ';
        label += name;
        element->SetText(label);
    }
}

void SurveyPopup::Answer() {
    // An empty link leaves the popup as it was, with the answer button still showing and didAnswer
    // false.
    if (_url.empty()) return;
    if (!Platform::Browser::UrlOpener::OpenUrl(_url)) return;  // a link that is not https is not answered
    didAnswer = true;
    if (auto* b = answerSurveyButton.get()) b->gameObject()->SetActive(false);
    if (auto* b = claimRewardsButton.get()) b->gameObject()->SetActive(true);
}

void SurveyPopup::Close() {
    // The callback is moved to a local and the member cleared, so a second Close reports nothing.
    // The answer is copied too, which means nothing is read from this object after Destroy.
    std::function<void(bool)> onClosed = std::move(_onClosed);
    _onClosed = nullptr;
    bool answered = didAnswer;
    Engine::Object::Destroy(gameObject());
    if (onClosed) onClosed(answered);
}

}  // namespace UI::Popups::Survey
