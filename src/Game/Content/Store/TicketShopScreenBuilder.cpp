/*
 * Builds the ticket shop as a hidden pop-up from the same content file as the main shop, reusing
 * its product cards. Build registers the badge template, loads the content, makes the canvas and
 * its box, fills one row with packs and one with upgrades, and then adds the video button and the
 * ticket counter's tap. Along the way it stores the cards, labels and groups in
 * PlaneTicketsShopCanvas, which works with them afterwards. The template has to be registered
 * before the video button asks for it.
 */
#include "Game/Content/Store/TicketShopScreenBuilder.h"

#include <string>

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Content/Store/ShopScreenBuilder.h"
#include "Game/Others/Others/TimerListener.h"
#include "Game/Shop/IShopTicketUpgradesService.h"
#include "Game/UI/Buttons/Others/ClosePlaneTicketsShopButton.h"
#include "Game/UI/Buttons/Others/PurchaseIAPProductButton.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/UI/Buttons/Others/RVPlaneTicketsShopButton.h"
#include "Game/UI/Canvases/PlaneTicketsShopCanvas.h"
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"
#include "Game/UI/Others/RVSkipitIcon.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Templates.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::Content::Store {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UI::RectTransform;
using W = Screens::ScreenWidgets;

const Color kInk(0.15f, 0.15f, 0.22f, 1.0f);
const Color kVideo(0.95f, 0.55f, 0.15f, 1.0f);

// Returns a copy of the products of the first section of this kind, or an empty array when there
// is none, so callers can go by size alone. It reads "products" whether or not gems are in use.
nlohmann::json SectionProducts(const nlohmann::json& shop, const std::string& kind) {
    for (const auto& section : shop.value("sections", nlohmann::json::array()))
        if (section.is_object() && section.value("kind", "") == kind)
            return section.value("products", nlohmann::json::array());
    return nlohmann::json::array();
}

// A row has the 1000 by 440 size of a section in the main shop, so ProductCard places its cards
// here just as it does there.
RectTransform* Row(RectTransform* box, const std::string& name, float y) {
    RectTransform* rt = W::Rect(name, box, W::At({0.5f, 1.0f}, {0, y}, {1000, 440}));
    return rt;
}

// Puts the video, timer and ticket components together on one button object and links them to each
// other. The amount label is the one part that goes to the canvas instead.
void BuildVideoButton(RectTransform* box, UI::Canvases::PlaneTicketsShopCanvas& canvas) {
    Engine::UI::Button* watch = W::Button(
        "TicketsVideo", box, W::At({0.5f, 0.0f}, {0, 230}, {600, 130}, kVideo, 46, "UI/RoundedRect"), "", {});
    GameObject* go = watch->gameObject();
    auto* group = go->AddComponent<Engine::UI::CanvasGroup>();
    Engine::UI::Image* icon =
        W::Panel("VideoIcon", watch->transform(),
                 W::At({0.0f, 0.5f}, {70, 0}, {80, 80}, Color::white(), 48, "Game/Video"));
    icon->raycastTarget = false;
    auto* rv = go->AddComponent<UI::Buttons::Others::RVButton>();
    rv->button = watch;
    rv->videoIconImage = icon;
    rv->rvType = "PlaneTicketsShop";
    rv->canUseSkipits = true;
    canvas.ticketsAmountGUIAds = W::Label("TicketsVideoAmount", watch->transform(),
                                          W::At({0.5f, 0.5f}, {-10, 0}, {160, 90}, Color::white(), 60), "");
    W::Panel("TicketIcon", watch->transform(),
             W::At({0.5f, 0.5f}, {90, 0}, {80, 80}, Color::white(), 48, "Game/Ticket"))
        ->raycastTarget = false;
    auto* timer = go->AddComponent<Game::Others::Others::TimerListener>();
    // The id ties the timer to its saved state; under another id a recharge already running would
    // not be found.
    timer->timerPersistentDataId = TicketShopScreenBuilder::TimerId;
    auto* button = go->AddComponent<UI::Buttons::Others::RVPlaneTicketsShopButton>();
    button->canvasGroup = group;
    // The skipit badge sits on the button's top-right corner.
    button->rvSkipitIconParent =
        W::Rect("SkipitBadgeParent", watch->transform(), W::At({1.0f, 1.0f}, {10, 20}, {0, 0}))->transform();
    // The badge's top-right corner falls on the parent's point: it is 80 wide and high and centred
    // at -40, -40, so it spans -80 to 0 both ways. That puts the corner 10 to the right of the
    // button's corner and 20 above it.
    button->rvSkipitIconTemplate = Engine::Template(TicketShopScreenBuilder::SkipitBadgeTemplate);
    button->rvButton = rv;
    button->timerListener = timer;
    button->remainingRVsText = W::Label("TicketsVideoUses", watch->transform(),
                                        W::At({1.0f, 0.5f}, {-60, 0}, {100, 60}, Color::white(), 40), "");
    // Both recharge texts are children of the box, not of the button, so fading the button's
    // canvas group leaves them readable.
    button->fullRechargeTimeText = W::Label("TicketsVideoRecharge", box,
                                            W::At({0.5f, 0.0f}, {0, 130}, {600, 60}, Color::white(), 40), "");
    button->oneByOneRechargeTimeText = W::Label(
        "TicketsVideoOneByOne", box, W::At({0.5f, 0.0f}, {0, 80}, {600, 50}, Color::white(), 36), "");
}

// Makes the level's ticket counter open this shop. The counter is optional; without one the shop
// is simply not reachable by that tap.
void WireTicketCounter(Levels::LevelSceneReferences& refs, UI::Canvases::PlaneTicketsShopCanvas& canvas) {
    UI::CurrencyCounters::CurrencyCounter* counter = refs.planeTicketsCounter.get();
    if (counter == nullptr) return;
    GameObject* go = counter->gameObject();
    // The counter gets a transparent image so that the new button has an area to be tapped without
    // changing how the counter looks.
    go->AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0));
    auto* open = go->AddComponent<Engine::UI::Button>();
    // Counter and shop are separate objects, so the handler holds a Ref and does nothing once the
    // shop is gone.
    Engine::Ref<UI::Canvases::PlaneTicketsShopCanvas> canvasRef(&canvas);
    open->onClick.Subscribe(go, [canvasRef] {
        if (auto* shop = canvasRef.get()) {
            shop->Toggle(true);
            // The cards are refreshed on each opening by this tap, so they do not keep the state
            // of an earlier visit.
            shop->RefreshIAPTicketCards();
        }
    });
}

}  // namespace

void TicketShopScreenBuilder::RegisterTemplates() {
    // Build can run again with another level, and this check keeps the first registration.
    if (Engine::Templates::IsRegistered(SkipitBadgeTemplate)) return;
    // This registers a recipe and creates nothing yet; each run of it makes a new badge of its
    // own.
    Engine::Templates::Register(SkipitBadgeTemplate, [] {
        GameObject* root = GameObject::Create("RVSkipitIcon");
        root->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-40, -40},
                                                 {80, 80});
        auto* image = root->AddComponent<Engine::UI::Image>();
        image->SetSprite(Engine::UI::SpriteLibrary::Get("Game/Skipit"));
        image->raycastTarget = false;
        auto* badge = root->AddComponent<UI::Others::RVSkipitIcon>();
        badge->skipitImage = image;
        return root;
    });
}

// Replaces the reward text that came from the content file, so it must run after ProductCard. The
// font drops from 56 to 40 to fit the longer line, and a card without a reward label is left as it
// is.
void TicketShopScreenBuilder::ShowCapacities(UI::Buttons::Others::PurchaseIAPProductButton& capacityCard) {
    if (Engine::UI::Text* text = capacityCard.rewardText.get()) {
        text->SetFontSize(40.0f);
        text->SetText(Shop::ShopTicketUpgradesService::CapacityCardText());
    }
}

// Returns null, with nothing built, when the content is missing or not an object.
UI::Canvases::PlaneTicketsShopCanvas* TicketShopScreenBuilder::Build(Levels::LevelSceneReferences& refs) {
    RegisterTemplates();
    std::optional<nlohmann::json> data = Engine::Resources::Load(ShopScreenBuilder::ContentPath);
    if (!data || !data->is_object()) {
        Engine::Debug::LogError(std::string("[Shop] ") + ShopScreenBuilder::ContentPath +
                                ".json is missing or not an object; no ticket shop");
        return nullptr;
    }
    GameObject* root = W::Canvas("PlaneTicketsShopCanvas", SortingOrder);
    auto* group = root->AddComponent<Engine::UI::CanvasGroup>();
    // Hidden and open to touches passing through, but still active, so the shop can be shown later
    // by changing this group.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    auto* canvas = root->AddComponent<UI::Canvases::PlaneTicketsShopCanvas>();
    canvas->canvasGroup = group;

    W::Stretch("Dim", root->transform())
        ->gameObject()
        ->AddComponent<Engine::UI::Image>()
        ->SetColor(Color(0, 0, 0, 0.6f));
    Engine::UI::Image* boxImage = W::Panel(
        "Box", root->transform(),
        W::At({0.5f, 0.5f}, {0, 0}, {1100, 1500}, Color(0.09f, 0.13f, 0.26f, 1.0f), 48, "UI/RoundedRect"));
    auto* box = boxImage->gameObject()->GetComponent<RectTransform>();
    W::Label("Title", box, W::At({0.5f, 1.0f}, {0, -90}, {900, 100}, Color::white(), 76),
             W::L("TicketsShop.Title"));
    W::Label("Message", box, W::At({0.5f, 1.0f}, {0, -180}, {980, 70}, Color(0.8f, 0.9f, 1.0f, 1), 44),
             W::L("TicketsShop.Message"));
    Engine::UI::Button* close = W::Button(
        "Close", box,
        W::At({1.0f, 1.0f}, {-80, -80}, {110, 110}, Color(0.85f, 0.3f, 0.3f, 1), 48, "UI/RoundedRect"), "X",
        W::At({0.5f, 0.5f}, {0, 0}, {100, 100}, Color::white(), 60));
    close->gameObject()->AddComponent<UI::Buttons::Others::ClosePlaneTicketsShopButton>()->button = close;

    nlohmann::json packs = SectionProducts(*data, "tickets");
    RectTransform* packRow = Row(box, "Packs", -240);
    // The table maps a pack's place in the file to its label on the canvas, so the file must list
    // the small, medium and large pack in that order.
    Engine::Ref<Engine::UI::Text>* amounts[] = {
        &canvas->ticketsAmountGUISmall, &canvas->ticketsAmountGUIMedium, &canvas->ticketsAmountGUILarge};
    // The limit of 3 matches the table above. The count passed on is 3 even for fewer packs, so
    // two packs stand at x = -324 and 0 and the third place stays free.
    for (size_t i = 0; i < packs.size() && i < 3; ++i) {
        auto* card = ShopScreenBuilder::ProductCard(packRow, packs[i], static_cast<int>(i), 3);
        *amounts[i] = card->rewardText;
    }
    nlohmann::json upgrades = SectionProducts(*data, "ticketUpgrades");
    // The upgrades come as a pair, speed first and capacity second. With fewer than two there is
    // no row, and both card fields on the canvas stay unset.
    if (upgrades.size() >= 2) {
        RectTransform* upgradeRow = Row(box, "Upgrades", -620);
        canvas->x2SpeedCard = ShopScreenBuilder::ProductCard(upgradeRow, upgrades[0], 0, 2)->gameObject();
        auto* capacity = ShopScreenBuilder::ProductCard(upgradeRow, upgrades[1], 1, 2);
        TicketShopScreenBuilder::ShowCapacities(*capacity);
        canvas->increaseCapacityCard = capacity->gameObject();
    }
    BuildVideoButton(box, *canvas);
    WireTicketCounter(refs, *canvas);
    return canvas;
}

}  // namespace Game::Content::Store
