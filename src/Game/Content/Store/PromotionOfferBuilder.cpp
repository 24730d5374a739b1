/*
 * Adds the partner offer to the shop's column: a card with a message, coin and ticket counters, an
 * open button and a claimed label. The reward component sits on the section's own object and is
 * given the counters, the button and the label. A press on the button does not go through that
 * component: it raises the shop's close event and then calls the publisher SDK directly.
 */
#include "Game/Content/Store/PromotionOfferBuilder.h"

#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Content/Store/ShopScreenBuilder.h"
#include "Game/Others/Others/PartnerPromotionExtraReward.h"
#include "Game/Shop/ShopButtons.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Content::Store {

using Engine::Color;
using W = Screens::ScreenWidgets;

Others::Others::PartnerPromotionExtraReward* PromotionOfferBuilder::BuildSection(
    Engine::UI::RectTransform* content) {
    constexpr Color card = ShopScreenBuilder::CardColor, ink = ShopScreenBuilder::InkColor;
    Engine::UI::RectTransform* rt =
        ShopScreenBuilder::Section(content, "Section_Partner", "Shop.SectionPartner", 330.0f);
    auto* reward = rt->gameObject()->AddComponent<Others::Others::PartnerPromotionExtraReward>();
    Engine::UI::Image* box =
        W::Panel("PartnerCard", rt, W::At({0.5f, 1.0f}, {0, -100}, {940, 210}, card, 48, "UI/RoundedRect"));
    Engine::UI::Text* message =
        W::Label("PartnerMessage", box->transform(), W::At({0.0f, 1.0f}, {30, -20}, {560, 60}, ink, 36),
                 W::L("Shop.PartnerMessage"));
    message->outlineWidth = 0.0f;
    W::Panel("PartnerCoinIcon", box->transform(),
             W::At({0.0f, 0.0f}, {40, 30}, {90, 90}, Color::white(), 48, "Game/Coin"))
        ->raycastTarget = false;
    // Both counters start with empty text; the amounts are not known here, and the component holds
    // the labels to fill in.
    reward->coinsCounter =
        W::Label("PartnerCoins", box->transform(),
                 W::At({0.0f, 0.0f}, {140, 40}, {180, 70}, Color(0.95f, 0.6f, 0.1f, 1), 56), "");
    W::Panel("PartnerTicketIcon", box->transform(),
             W::At({0.0f, 0.0f}, {330, 30}, {90, 90}, Color::white(), 48, "Game/Ticket"))
        ->raycastTarget = false;
    reward->ticketsCounter =
        W::Label("PartnerTickets", box->transform(),
                 W::At({0.0f, 0.0f}, {430, 40}, {140, 70}, Color(0.95f, 0.6f, 0.1f, 1), 56), "");
    Engine::UI::Button* open = W::Button(
        "PartnerOpen", box->transform(),
        W::At({1.0f, 0.5f}, {-30, -10}, {300, 110}, ShopScreenBuilder::BuyColor, 44, "UI/RoundedRect"),
        W::L("Shop.PartnerOpen"), W::At({0.5f, 0.5f}, {0, 0}, {300, 100}, Color::white(), 44));
    // The handler captures nothing: the event and the SDK are both reached through static members,
    // so it depends on no object built here.
    open->onClick.Subscribe(open, [] {
        // The reward comes as a chest over the level: the shop steps aside for it.
        Shop::CloseShopButton::onPressed.Invoke();
        Platform::PublisherSdk::PublisherSdk::Get().ShowPromotion();
    });
    reward->offerObject = open->gameObject();
    // The label has the same anchor, offset and width as the open button, so only one of them
    // should be visible at a time. The section starts with the button showing and the label
    // hidden, and the component holds both objects to swap them.
    Engine::UI::Text* claimed =
        W::Label("PartnerClaimed", box->transform(), W::At({1.0f, 0.5f}, {-30, -10}, {300, 100}, ink, 44),
                 W::L("Shop.PartnerClaimed"));
    claimed->outlineWidth = 0.0f;
    reward->claimedObject = claimed->gameObject();
    claimed->gameObject()->SetActive(false);
    return reward;
}

}  // namespace Game::Content::Store
