#include "Game/Content/Store/VipScreenBuilder.h"

#include <string>

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Shop/VIPController.h"
#include "Game/qmr/FloatingVIPButtonCanvas.h"
#include "Game/qmr/VIPLevelSelectionCanvas.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Store {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UI::RectTransform;
using W = Screens::ScreenWidgets;

const Color kGold(0.98f, 0.78f, 0.2f, 1.0f);
const Color kBox(0.16f, 0.1f, 0.3f, 1.0f);

Engine::UI::CanvasGroup* HiddenGroup(GameObject* go) {
    auto* group = go->AddComponent<Engine::UI::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    return group;
}

RectTransform* Box(GameObject* root, const std::string& name, const std::string& title, float height) {
    W::Stretch(name + "Dim", root->transform())
        ->gameObject()
        ->AddComponent<Engine::UI::Image>()
        ->SetColor(Color(0, 0, 0, 0.6f));
    Engine::UI::Image* box = W::Panel(
        name, root->transform(), W::At({0.5f, 0.5f}, {0, 0}, {1000, height}, kBox, 48, "UI/RoundedRect"));
    auto* rt = box->gameObject()->GetComponent<RectTransform>();
    W::Label("Title", rt, W::At({0.5f, 1.0f}, {-40, -90}, {760, 110}, kGold, 68), W::L(title));
    return rt;
}

Engine::UI::Button* Action(RectTransform* box, const std::string& name, float y, const std::string& label,
                           Color color) {
    return W::Button(name, box, W::At({0.5f, 1.0f}, {0, y}, {720, 130}, color, 48, "UI/RoundedRect"), label,
                     W::At({0.5f, 0.5f}, {0, 0}, {700, 110}, Color::white(), 46));
}

Engine::UI::Button* CloseButton(RectTransform* box) {
    return W::Button(
        "Close", box,
        W::At({1.0f, 1.0f}, {-80, -80}, {110, 110}, Color(0.85f, 0.3f, 0.3f, 1), 48, "UI/RoundedRect"), "X",
        W::At({0.5f, 0.5f}, {0, 0}, {100, 100}, Color::white(), 60));
}

void BuildOffer(GameObject* root, Shop::VIPController& vip) {
    GameObject* go = GameObject::Create("VipOffer", root->transform());
    go->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    vip.vipCanvasGroup = HiddenGroup(go);
    RectTransform* box = Box(go, "OfferBox", "Vip.Title", 1200);
    W::Label("Perks", box, W::At({0.5f, 1.0f}, {0, -250}, {900, 200}, Color::white(), 44), W::L("Vip.Perks"));
    Engine::Ref<Shop::VIPController> ref(&vip);
    const Color buy(0.3f, 0.75f, 0.35f, 1.0f);
    Action(box, "Weekly", -480, W::L("Vip.Weekly"), buy)->onClick.Subscribe(go, [ref] {
        if (auto* v = ref.get()) v->OnWeeklyClick();
    });
    Action(box, "Monthly", -640, W::L("Vip.Monthly"), buy)->onClick.Subscribe(go, [ref] {
        if (auto* v = ref.get()) v->OnMonthlyClick();
    });
    Action(box, "Yearly", -800, W::L("Vip.Yearly"), buy)->onClick.Subscribe(go, [ref] {
        if (auto* v = ref.get()) v->OnYearlyClick();
    });
    CloseButton(box)->onClick.Subscribe(go, [ref] {
        if (auto* v = ref.get()) v->SetScreenState(false);
    });
}

void BuildMenu(GameObject* root, Shop::VIPController& vip) {
    GameObject* go = GameObject::Create("VipMenu", root->transform());
    go->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* menu = go->AddComponent<qmr::VIPLevelSelectionCanvas>();
    menu->canvasGroup = HiddenGroup(go);
    RectTransform* box = Box(go, "MenuBox", "Vip.DailyReward", 1000);
    auto amount = [box](const char* name, float x, const char* icon) {
        W::Panel(std::string(name) + "Icon", box,
                 W::At({0.5f, 1.0f}, {x, -290}, {120, 120}, Color::white(), 48, icon))
            ->raycastTarget = false;
        return W::Label(name, box, W::At({0.5f, 1.0f}, {x, -400}, {280, 80}, Color::white(), 56), "");
    };
    menu->amount_coins_txt = amount("VipMenuCoins", -300, "Game/Coin");
    menu->amount_gemsskip_txt = amount("VipMenuSkipits", 0, "Game/Skipit");
    menu->amount_pt_txt = amount("VipMenuTickets", 300, "Game/Ticket");
    menu->timer_text =
        W::Label("VipMenuTimer", box, W::At({0.5f, 1.0f}, {0, -520}, {800, 80}, kGold, 52), "");
    menu->claimBtn = Action(box, "Claim", -680, W::L("Vip.Claim"), Color(0.3f, 0.75f, 0.35f, 1.0f));
    menu->closeBtn = CloseButton(box);
    vip.vipMenu = menu;
}

void BuildFloatingButton(Shop::VIPController& vip) {
    GameObject* root = W::Canvas("FloatingVIPButtonCanvas", VipScreenBuilder::FloatingSortingOrder);
    auto* floating = root->AddComponent<qmr::FloatingVIPButtonCanvas>();
    floating->canvasGroup = HiddenGroup(root);
    Engine::UI::Button* button =
        W::Button("VipButton", root->transform(),
                  W::At({0.0f, 0.5f}, {110, 250}, {170, 170}, kGold, 48, "UI/RoundedRect"), "VIP",
                  W::At({0.5f, 0.5f}, {0, 0}, {160, 100}, Color(0.35f, 0.2f, 0.05f, 1), 56));
    floating->vipFloatingButton = button;
    Engine::UI::Image* badge =
        W::Panel("Badge", button->transform(),
                 W::At({1.0f, 1.0f}, {-10, -10}, {64, 64}, Color(0.9f, 0.2f, 0.2f, 1), 48, "UI/RoundedRect"));
    badge->raycastTarget = false;
    floating->notification = badge->gameObject();
    floating->notificationTxt = W::Label("BadgeText", badge->transform(),
                                         W::At({0.5f, 0.5f}, {0, 0}, {60, 60}, Color::white(), 40), "");
    floating->controllerAtStart = &vip;
    floating->offerAtStart = []() -> std::optional<float> {
        const auto& config = Core::Config::ABConfigsHandler::vIPConfig;
        auto* scenes = Core::DI::DiResolver::Resolve<Managers::Scenes::IScenesManager>();
        auto* data = Core::DI::DiResolver::Resolve<Managers::PersistentDataManager>();
        if (scenes == nullptr || data == nullptr || !config.enabled) return std::nullopt;
        if (scenes->GetLevelIndexWithCurrentLevelCounter() < config.show_VIP_from_lvl) return std::nullopt;
        return data->GetLevelCurrentBestDistance(scenes->GetActiveScenePath());
    };
}

}  // namespace

Shop::VIPController* VipScreenBuilder::Build(Levels::LevelSceneReferences&) {
    GameObject* root = W::Canvas("VIPCanvas", SortingOrder);
    auto* vip = root->AddComponent<Shop::VIPController>();
    vip->ConfigEnabled = Core::Config::ABConfigsHandler::vIPConfig.enabled;
    BuildOffer(root, *vip);
    BuildMenu(root, *vip);
    BuildFloatingButton(*vip);
    return vip;
}

}  // namespace Game::Content::Store
