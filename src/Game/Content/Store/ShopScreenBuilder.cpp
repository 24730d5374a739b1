/*
 * Turns the shop's JSON content into a hidden, scrolling canvas and hands the parts that change at
 * run time to a ShopHandler. Build loads the content, makes the header and the scroll column, then
 * adds the sections from top to bottom, so the order of calls is the order on screen. The A/B
 * config flags are read once, while building, and decide which sections exist at all. Section and
 * ProductCard are the shared bricks; the ticket shop uses ProductCard too. Navigation is wired
 * last, through static press events, and only when the content could be loaded.
 */
#include "Game/Content/Store/ShopScreenBuilder.h"

#include <string>

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Content/Store/PilotOfferBuilder.h"
#include "Game/Content/Store/PromotionOfferBuilder.h"
#include "Game/Content/Store/TicketShopScreenBuilder.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Others/Others/FreeChestRV.h"
#include "Game/Others/Others/GemRVTimer.h"
#include "Game/Shop/ShopButtons.h"
#include "Game/Shop/ShopHandler.h"
#include "Game/Signals/RestorePurchasesPressedSignal.h"
#include "Game/UI/Buttons/Others/NavigationButton.h"
#include "Game/UI/Buttons/Others/PurchaseIAPProductButton.h"
#include "Game/UI/Navigation/NavigationController.h"
#include "Game/UI/Others/SliderWithBackground.h"
#include "Game/qmr/ChestTierDataConfig.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Content::Store {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UI::RectTransform;
using ProductButton = UI::Buttons::Others::PurchaseIAPProductButton;
using W = Screens::ScreenWidgets;

// These are the class's public constants, so a colour changed in the header reaches the cards here
// as well.
constexpr Color kCard = ShopScreenBuilder::CardColor;
constexpr Color kInk = ShopScreenBuilder::InkColor;
constexpr Color kBuy = ShopScreenBuilder::BuyColor;

}  // namespace

// The rect hangs from its top centre with a fixed width of 1000. Its own position stays at zero
// because the column's layout group places it, so the height is what decides where the following
// sections land.
RectTransform* ShopScreenBuilder::Section(RectTransform* content, const std::string& name,
                                          const std::string& title, float height) {
    GameObject* go = GameObject::Create(name, content);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {1000, height});
    W::Label(name + "Title", rt, W::At({0.5f, 1.0f}, {0, -40}, {960, 70}, Color::white(), 52), W::L(title));
    return rt;
}

// Callers reach the parts through the returned component: its game object is the whole card and
// rewardText is the reward label. The product must be a JSON object, because value() throws on
// anything else; a missing key just leaves its text empty.
UI::Buttons::Others::PurchaseIAPProductButton* ShopScreenBuilder::ProductCard(
    Engine::UI::RectTransform* section, const nlohmann::json& product, int index, int count) {
    const std::string suffix = product.value("suffix", "");
    const float width = count >= 3 ? 300.0f : 440.0f;
    // The row is centred on the section with gaps of 24. Three cards are 300 wide at x = -324, 0
    // and 324; two are 440 wide at x = -232 and 232; a single one sits at 0.
    const float x = (static_cast<float>(index) - (static_cast<float>(count) - 1.0f) / 2.0f) * (width + 24.0f);
    Engine::UI::Image* card = W::Panel(
        "Pack_" + suffix, section, W::At({0.5f, 1.0f}, {x, -110}, {width, 310}, kCard, 48, "UI/RoundedRect"));
    auto* title =
        W::Label("Title", card->transform(), W::At({0.5f, 1.0f}, {0, -45}, {width - 20, 60}, kInk, 40),
                 W::L(product.value("title", "")));
    title->outlineWidth = 0.0f;
    auto* reward = W::Label("RewardText", card->transform(),
                            W::At({0.5f, 0.5f}, {0, 20}, {width - 20, 70}, Color(0.95f, 0.6f, 0.1f, 1), 56),
                            product.value("reward", ""));
    Engine::UI::Button* buy =
        W::Button("BuyButton", card->transform(),
                  W::At({0.5f, 0.0f}, {0, 25}, {width - 60, 90}, kBuy, 44, "UI/RoundedRect"), "...",
                  W::At({0.5f, 0.5f}, {0, 0}, {width - 80, 80}, Color::white(), 44));
    auto* purchase = card->gameObject()->AddComponent<ProductButton>();
    purchase->productIdSuffix = suffix;
    purchase->button = buy;
    purchase->rewardText = reward;
    // The price is written into the buy button's own label, which reads "..." until then. The
    // label is looked up among the button's children, so a second text added to the button before
    // this line could be picked up instead.
    purchase->priceText = buy->GetComponentInChildren<Engine::UI::Text>();
    return purchase;
}

namespace {

// The daily free chests: a counter, the next-day countdown and a video button.
void BuildFreeChest(RectTransform* content, Shop::ShopHandler& handler) {
    RectTransform* rt =
        ShopScreenBuilder::Section(content, "Section_FreeChest", "Shop.SectionFreeChest", 300.0f);
    Engine::UI::Image* card = W::Panel(
        "FreeChestCard", rt, W::At({0.5f, 1.0f}, {0, -100}, {940, 180}, kCard, 48, "UI/RoundedRect"));
    // The component sits on the card and gets its tiers, labels and button from here. Both texts
    // start empty, so nothing is shown in them until they are first written.
    auto* chest = card->gameObject()->AddComponent<Game::Others::Others::FreeChestRV>();
    chest->chestTiers = qmr::ChestTierDataConfig::ListFromResource("Store/ChestTiers");
    chest->adCounter = W::Label("FreeChestCounter", card->transform(),
                                W::At({0.0f, 0.5f}, {120, 0}, {200, 90}, kInk, 56), "");
    chest->adCounter->outlineWidth = 0.0f;
    Engine::UI::Button* watch =
        W::Button("FreeChestWatch", card->transform(),
                  W::At({1.0f, 0.5f}, {-220, 0}, {380, 110}, kBuy, 44, "UI/RoundedRect"),
                  W::L("Shop.FreeChestWatch"), W::At({0.5f, 0.5f}, {0, 0}, {360, 100}, Color::white(), 40));
    chest->rvButton = watch;
    Engine::UI::Text* countdown = W::Label("FreeChestCountdown", card->transform(),
                                           W::At({0.5f, 0.5f}, {-60, 0}, {260, 80}, kInk, 44), "");
    countdown->outlineWidth = 0.0f;
    chest->timerCounter = countdown;
    // The countdown label is also its own container, so switching the container off hides the text
    // with it.
    chest->counterContainer = countdown->gameObject();
    // The video's answer arrives after the tap, when the shop may already be gone. The callback
    // therefore holds a Ref instead of a bare pointer, and reports the video only if the component
    // still exists and the video was watched.
    Engine::Ref<Game::Others::Others::FreeChestRV> chestRef(chest);
    watch->onClick.Subscribe(chest, [chestRef] {
        Platform::PublisherSdk::PublisherSdk::Get().Ads().ShowRewardedVideo(
            "freeChest", [chestRef](bool watched) {
                if (auto* c = chestRef.get(); c != nullptr && watched) c->OnChestVideoWatched();
            });
    });
    // The handler receives the whole section, title included, so hiding it leaves no heading
    // behind.
    handler.RVFreeChestObjectList.emplace_back(rt->gameObject());
}

// The free gem video: once per cooldown, a countdown and a filling bar while it waits.
void BuildFreeGems(RectTransform* content) {
    RectTransform* rt =
        ShopScreenBuilder::Section(content, "Section_FreeGems", "Shop.SectionFreeGems", 300.0f);
    Engine::UI::Image* card =
        W::Panel("FreeGemsCard", rt, W::At({0.5f, 1.0f}, {0, -100}, {940, 180}, kCard, 48, "UI/RoundedRect"));
    W::Panel("FreeGemsIcon", card->transform(),
             W::At({0.0f, 0.5f}, {110, 0}, {120, 120}, Color::white(), 48, "Game/Gem"))
        ->raycastTarget = false;
    Engine::UI::Button* watch =
        W::Button("FreeGemsWatch", card->transform(),
                  W::At({1.0f, 0.5f}, {-240, 0}, {420, 120}, kBuy, 44, "UI/RoundedRect"), "", {});
    GameObject* go = watch->gameObject();
    go->SetActive(false);  // wired before it wakes
    auto* timer = go->AddComponent<Game::Others::Others::GemRVTimer>();
    timer->timerKey = "ShopGemRV";
    timer->button = watch;
    timer->rvText =
        W::Label("Caption", watch->transform(), W::At({0.5f, 0.5f}, {0, 0}, {400, 100}, Color::white(), 40),
                 W::L("Shop.FreeGemsWatch"));
    timer->timerText = W::Label("Countdown", watch->transform(),
                                W::At({0.5f, 0.5f}, {0, 14}, {400, 70}, Color::white(), 48), "");
    // The bar has two layers of the same 340 by 22 size, so a full fill covers its back exactly.
    // Neither takes touches, which leaves the whole area to the button.
    Engine::UI::Image* back = W::Panel("BarBack", watch->transform(),
                                       W::At({0.5f, 0.0f}, {0, 22}, {340, 22}, Color(0, 0, 0, 0.35f), 48));
    back->raycastTarget = false;
    Engine::UI::Image* fill =
        W::Panel("BarFill", back->transform(),
                 W::At({0.5f, 0.5f}, {0, 0}, {340, 22}, Color(0.45f, 0.85f, 1.0f, 1), 48));
    fill->raycastTarget = false;
    // The Filled type lets a fill amount cut the picture off part way, as a progress bar needs,
    // without resizing its rect.
    fill->SetType(Engine::UI::Image::Type::Filled);
    auto* slider = back->gameObject()->AddComponent<UI::Others::SliderWithBackground>();
    slider->slideBackground = back->gameObject();
    slider->slideFill = fill;
    timer->progressSlider = slider;
    // Anything else the timer needs must be set above this line, since activation is what lets it
    // start.
    go->SetActive(true);
}

// Ties bar and shop together by position in the bar: 0 opens the shop, 1 is home, and 1 and 2 both
// close the shop. Reordering the bar's buttons changes what these subscriptions do.
void WireNavigation(Levels::LevelSceneReferences& refs) {
    NavigationController* nav = refs.navigationController.get();
    // A level without a bar, or with fewer than three buttons, gets no wiring at all. This also
    // makes the fixed indices 0 to 2 below valid.
    if (nav == nullptr || nav->navigationButtons.size() < 3) return;
    Engine::Ref<NavigationController> navRef(nav);
    if (auto* shop = nav->navigationButtons[0].get())
        shop->OnSelected.Subscribe(nav, [] { Shop::OpenShopButton::onPressed.Invoke(false); });
    // Choosing another place in the bar closes the shop through the same event as its close
    // button, so there is one way to close it.
    for (size_t i = 1; i < 3; ++i)
        if (auto* other = nav->navigationButtons[i].get())
            other->OnSelected.Subscribe(nav, [] { Shop::CloseShopButton::onPressed.Invoke(); });
    // The shop's own close button brings the bar back home.
    Shop::CloseShopButton::onPressed.Subscribe(nav, [navRef] {
        // Both the controller and the button count are checked again when the event fires, because
        // either may have changed since the wiring.
        NavigationController* n = navRef.get();
        if (n != nullptr && n->navigationButtons.size() > 1) n->Select(n->navigationButtons[1].get());
    });
}

}  // namespace

// Returns the handler on the canvas root, or null when the content cannot be used; callers must
// check for null.
Shop::ShopHandler* ShopScreenBuilder::Build(Levels::LevelSceneReferences& refs) {
    std::optional<nlohmann::json> data = Engine::Resources::Load(ContentPath);
    // This test comes before any object is created, so a failure leaves no half-built canvas and
    // no navigation subscriptions.
    if (!data || !data->is_object()) {
        Engine::Debug::LogError(std::string("[Shop] ") + ContentPath +
                                ".json is missing or not an object; no shop");
        return nullptr;
    }
    GameObject* root = W::Canvas("ShopCanvas", SortingOrder);
    auto* group = root->AddComponent<Engine::UI::CanvasGroup>();
    // The shop starts invisible and lets touches through to the level, yet its objects stay active
    // so their components can run. Opening it means changing this group.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    auto* handler = root->AddComponent<Shop::ShopHandler>();
    handler->shopCanvasGroup = group;
    handler->indexShop = data->value("indexShop", 0);
    // Entries that are not integers are dropped, and later ones move up: [100, "x", 300] gives 100
    // and 300, so the second price is 300.
    if (data->contains("coinPrices") && (*data)["coinPrices"].is_array())
        for (const auto& price : (*data)["coinPrices"])
            if (price.is_number_integer()) handler->coinPrices.push_back(price.get<int>());

    W::Stretch("Background", root->transform())
        ->gameObject()
        ->AddComponent<Engine::UI::Image>()
        ->SetColor(Color(0.09f, 0.13f, 0.26f, 1.0f));
    W::Label("ShopTitle", root->transform(), W::At({0.5f, 1.0f}, {0, -150}, {900, 110}, Color::white(), 84),
             W::L("Shop.Title"));
    Engine::UI::Button* close = W::Button(
        "ShopClose", root->transform(),
        W::At({1.0f, 1.0f}, {-100, -150}, {120, 120}, Color(0.85f, 0.3f, 0.3f, 1), 48, "UI/RoundedRect"), "X",
        W::At({0.5f, 0.5f}, {0, 0}, {100, 100}, Color::white(), 64));
    close->gameObject()->AddComponent<Shop::CloseShopButton>()->button = close;

    // The sections scroll between the title and the navigation bar.
    GameObject* viewportGo = GameObject::Create("ShopScroll", root->transform());
    auto* viewport = viewportGo->AddComponent<RectTransform>();
    // Stretched over the canvas, 620 shorter and moved down by 40, the viewport leaves 310 + 40 =
    // 350 free at the top and 310 - 40 = 270 at the bottom.
    viewport->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {0, -620});
    // The fully transparent image gives the viewport a surface to drag on where no card lies.
    viewportGo->AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0));
    viewportGo->AddComponent<Engine::UI::RectMask2D>();
    auto* scroll = viewportGo->AddComponent<Engine::UI::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = Engine::UI::ScrollRect::MovementType::Clamped;
    GameObject* contentGo = GameObject::Create("Content", viewport);
    auto* content = contentGo->AddComponent<RectTransform>();
    // The height of 1300 is only a start value, since the fitter below replaces it with the
    // column's real height. The pivot at the top makes the content grow downwards and keeps its
    // upper edge in place.
    content->Set({0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 0}, {0, 1300});
    auto* column = contentGo->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->SetSpacing(30.0f);
    column->SetChildAlignment(Engine::UI::TextAnchor::UpperCenter);
    // The layout only positions the sections and leaves their sizes as Section set them. Heights
    // of 300, 300 and 440 with two gaps of 30 make a column of 1100.
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    contentGo->AddComponent<Engine::UI::ContentSizeFitter>()->SetVerticalFit(
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    handler->shopScrollRect = scroll;

    // The free chests come first: the shop may open scrolled to them.
    if (Core::Config::ABConfigsHandler::freeRVShopConfig.enabled) BuildFreeChest(content, *handler);
    // This flag also picks the product lists below, so it is kept apart from the timer's switch:
    // with the gem timer disabled, gem products are still sold.
    const bool gems = Core::Config::ABConfigsHandler::gemConfig.useGems;
    if (gems && !Core::Config::ABConfigsHandler::gemConfig.disableGemTimer) BuildFreeGems(content);
    for (const auto& section : data->value("sections", nlohmann::json::array())) {
        if (!section.is_object()) continue;
        const std::string kind = section.value("kind", "");
        // With gems on, a section's gemProducts replace its products; a section without that list
        // keeps its normal one. The lists are not merged, and an empty gemProducts does not fall
        // back to products.
        nlohmann::json products = section.value(
            gems && section.contains("gemProducts") ? "gemProducts" : "products", nlohmann::json::array());
        // Skipping here, before the section is created, avoids a title over an empty row.
        if (!products.is_array() || products.empty()) continue;
        using Core::Config::ABConfigsHandler;
        if (kind == "coins" && !ABConfigsHandler::coinIAPConfig.coinIAPs) continue;
        // One enabled upgrade is enough to keep the section. Both cards are then built, and the
        // handler gets each one separately.
        if (kind == "ticketUpgrades" && !ABConfigsHandler::x2SpeedTicketsConfig.enabled &&
            !ABConfigsHandler::increaseTicketsCapacityConfig.enabled)
            continue;
        RectTransform* rt =
            ShopScreenBuilder::Section(content, "Section_" + kind, section.value("title", ""), 440.0f);
        std::vector<ProductButton*> buttons;
        for (size_t i = 0; i < products.size(); ++i)
            buttons.push_back(
                ProductCard(rt, products[i], static_cast<int>(i), static_cast<int>(products.size())));
        // The handler's list follows the file's order and ends with two empty references: three
        // packs give five entries. Code that walks it must accept an empty one.
        if (kind == "coins") {
            for (ProductButton* b : buttons) handler->coinIAPButtons.emplace_back(b);
            // Only the packs with a base amount show one; the last two of the list in the design never
            // do, so the list gets two empty places to keep every real pack's amount shown.
            handler->coinIAPButtons.emplace_back();
            handler->coinIAPButtons.emplace_back();
        } else if (kind == "tickets") {
            // For ticket packs the handler needs only the reward labels, in the file's order.
            for (ProductButton* b : buttons) handler->ticketPackLabels.emplace_back(b->rewardText.get());
        } else if (kind == "ticketUpgrades" && buttons.size() >= 2) {
            // The order in the file carries the meaning: the first product is the speed card, the
            // second the capacity card. With fewer than two products neither field is set.
            handler->x2SpeedCard = buttons[0]->gameObject();
            handler->increaseCapacityCard = buttons[1]->gameObject();
            TicketShopScreenBuilder::ShowCapacities(*buttons[1]);
        } else if (kind == "noAds") {
            handler->noAdsSectionObjectsList.emplace_back(rt->gameObject());
        }
    }
    // These offers come after the loop so that they stand below the file's sections, whatever the
    // file lists.
    PilotOfferBuilder::BuildSections(content, *handler);
    PromotionOfferBuilder::BuildSection(content);
    RectTransform* restoreSection = ShopScreenBuilder::Section(content, "Section_Restore", "", 180.0f);
    Engine::UI::Button* restore = W::Button(
        "RestorePurchases", restoreSection,
        W::At({0.5f, 0.5f}, {0, 0}, {600, 110}, Color(0.35f, 0.45f, 0.7f, 1), 44, "UI/RoundedRect"),
        W::L("Settings.RestorePurchases"), W::At({0.5f, 0.5f}, {0, 0}, {560, 100}, Color::white(), 44));
    // The button only dispatches a signal, so the shop does not depend on whatever performs the
    // restore.
    restore->onClick.Subscribe(handler, [] {
        Halvorn::SignalHub::SignalHub::Get<Signals::RestorePurchasesPressedSignal>().Dispatch();
    });
    WireNavigation(refs);
    return handler;
}

}  // namespace Game::Content::Store
