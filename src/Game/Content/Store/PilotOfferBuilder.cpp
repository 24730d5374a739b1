/*
 * Adds two sections to the shop's column, one with the offer card and its gem button, the other
 * with a locked placeholder. Both are handed to the ShopHandler, the first through its section
 * list, the second through two fields of its own. Neither section is shown or hidden here: that
 * choice is left to the handler.
 */
#include "Game/Content/Store/PilotOfferBuilder.h"

#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Content/Store/ShopScreenBuilder.h"
#include "Game/Shop/ShopHandler.h"
#include "Game/UI/Buttons/Others/GemCostButton.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Store {

using Engine::Color;
using W = Screens::ScreenWidgets;

namespace {

constexpr Color kCard = ShopScreenBuilder::CardColor;
constexpr Color kInk = ShopScreenBuilder::InkColor;
const Color kGemButton(0.55f, 0.35f, 0.9f, 1.0f);

// The box is 1.5 times the font size high, so size 48 gets 72 units. The lines at -30 and -110 are
// 80 apart, which keeps the two boxes from overlapping.
Engine::UI::Text* CardLine(const std::string& name, Engine::Transform* card, float y, float size,
                           const std::string& text) {
    Engine::UI::Text* line =
        W::Label(name, card, W::At({0.0f, 1.0f}, {40, y}, {520, size * 1.5f}, kInk, size), text);
    line->outlineWidth = 0.0f;
    return line;
}

}  // namespace

void PilotOfferBuilder::BuildSections(Engine::UI::RectTransform* content, Shop::ShopHandler& handler) {
    Engine::UI::RectTransform* offer =
        ShopScreenBuilder::Section(content, "Section_Pilot", "Shop.SectionPilot", 330.0f);
    Engine::UI::Image* card =
        W::Panel("PilotCard", offer, W::At({0.5f, 1.0f}, {0, -100}, {940, 210}, kCard, 48, "UI/RoundedRect"));
    CardLine("PilotName", card->transform(), -30, 48, W::L("Shop.PilotName"));
    CardLine("PilotSkill", card->transform(), -110, 34, W::L("Shop.PilotSkill"));

    // The button's own label stays empty, because its texts are the separate price and state
    // labels made below.
    Engine::UI::Button* buy =
        W::Button("PilotGemButton", card->transform(),
                  W::At({1.0f, 0.5f}, {-30, -10}, {300, 110}, kGemButton, 44, "UI/RoundedRect"), "", {});
    Engine::GameObject* go = buy->gameObject();
    // The button reads its labels when it wakes: they are in place before it does.
    go->SetActive(false);
    Engine::UI::Image* gem = W::Panel("PilotGemIcon", buy->transform(),
                                      W::At({0.5f, 0.5f}, {55, 0}, {70, 70}, Color::white(), 48, "Game/Gem"));
    gem->raycastTarget = false;
    auto* cost = go->AddComponent<UI::Buttons::Others::GemCostButton>();
    cost->button = buy;
    cost->priceText = W::Label("PilotGemPrice", buy->transform(),
                               W::At({0.5f, 0.5f}, {-35, 0}, {110, 90}, Color::white(), 56), "");
    cost->stateText = W::Label("PilotGemState", buy->transform(),
                               W::At({0.5f, 0.5f}, {0, 0}, {280, 90}, Color::white(), 48), "");
    cost->gemIcon = gem->gameObject();
    cost->materialTarget = buy->GetComponent<Engine::UI::Image>();
    // The button wakes here, with its component's fields all filled; a field assigned after this
    // line would come too late for that first read.
    go->SetActive(true);
    // The whole section is registered, not just the card, so whatever the handler does to it
    // covers the title too.
    handler.characterSectionObjectsList.emplace_back(offer->gameObject());

    Engine::UI::RectTransform* locked =
        ShopScreenBuilder::Section(content, "Section_PilotLocked", "Shop.SectionPilot", 330.0f);
    // The label is shifted 60 to the right to leave room for the lock: its 760 wide box starts 150
    // units into the 940 wide card.
    Engine::UI::Button* placeholder = W::Button(
        "PilotLocked", locked,
        W::At({0.5f, 1.0f}, {0, -100}, {940, 210}, Color(0.55f, 0.57f, 0.62f, 1), 48, "UI/RoundedRect"),
        W::L("Shop.PilotLocked"), W::At({0.5f, 0.5f}, {60, 0}, {760, 100}, Color::white(), 44));
    W::Panel("PilotLockIcon", placeholder->transform(),
             W::At({0.0f, 0.5f}, {60, 0}, {100, 100}, Color::white(), 48, "Game/Lock"))
        ->raycastTarget = false;
    handler.levelShopUpgradeButton = placeholder;
    // The section's title goes with the placeholder.
    handler.extraHideOnUnlock = locked->gameObject();
}

}  // namespace Game::Content::Store
