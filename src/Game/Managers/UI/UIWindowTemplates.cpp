/*
 * Registers builder functions under the template names; each builder assembles one object tree in
 * code. A window builder makes a canvas root, adds panels and labels through the widget helpers,
 * and points the fields of the window's component at the parts just made. The flying icons share
 * one generic builder and get no canvas. Register is the way in, and has to run before a template
 * is instantiated by name.
 */
#include "Game/Managers/UI/UIWindowTemplates.h"

#include "Game/Content/Screens/GameSprites.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/UI/Canvases/ConfirmationWindowCanvas.h"
#include "Game/UI/Canvases/GetCurrencySequenceCanvas.h"
#include "Game/UI/Canvases/ProgressBarWindowCanvas.h"
#include "Game/UI/CurrencyUIObjects/CurrencyUIObject.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::Managers::UI {

namespace {

using Content::Screens::ScreenLayout;
using Content::Screens::ScreenWidgets;
using Engine::Color;
using Engine::GameObject;
using W = ScreenWidgets;

const Color kInk(0.15f, 0.15f, 0.22f, 1.0f);

GameObject* BuildProgressBarWindow() {
    GameObject* root = W::Canvas("ProgressBarWindowCanvas", UIWindowTemplates::ProgressBarSortingOrder);
    // The lambda turns a point-anchored element into a stretched one: anchors from 0 to 1 with a
    // size of zero make the cover match its parent at any resolution.
    W::Panel("LoadingCover", root->transform(), [] {
        auto e = W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0.09f, 0.13f, 0.22f, 1.0f));
        e.anchorMin = {0, 0};
        e.anchorMax = {1, 1};
        return e;
    }());
    W::Panel("LoadingPlane", root->transform(),
             W::At({0.5f, 0.5f}, {0, 160}, {320, 320}, Color::white(), 48, "Game/Plane"));
    auto* window = root->AddComponent<Game::UI::Canvases::ProgressBarWindowCanvas>();
    Engine::UI::Image* back =
        W::Panel("LoadingBar", root->transform(),
                 W::At({0.5f, 0.5f}, {0, -200}, {760, 56}, Color(1, 1, 1, 0.2f), 48, "UI/RoundedRect"));
    // Anchored and pivoted at the bar's left edge, so a smaller width empties the bar from the
    // right. The vertical anchors span the bar and the size adds 0, so the height follows it.
    Engine::UI::RectTransform* mask = W::Rect("LoadingFill", back->transform(), [] {
        auto e = W::At({0, 0.5f}, {0, 0}, {760, 56});
        e.anchorMin = {0, 0};
        e.anchorMax = {0, 1};
        e.pivot = {0, 0.5f};
        e.size = {760, 0};
        return e;
    }());
    auto* fill = mask->gameObject()->AddComponent<Engine::UI::Image>();
    fill->SetSprite(Engine::UI::SpriteLibrary::Get("UI/RoundedRect"));
    fill->SetType(Engine::UI::Image::Type::Sliced);
    fill->SetColor(ScreenLayout::Get()
                       .Element("LoadingFill", W::At({0, 0}, {0, 0}, {0, 0}, Color(1.0f, 0.78f, 0.2f, 1)))
                       .color);
    window->maskRectTransform = mask;
    window->percentageText = W::Label("LoadingPercentage", root->transform(),
                                      W::At({0.5f, 0.5f}, {0, -110}, {400, 90}, Color::white(), 60), "0%");
    // Must match the width of LoadingBar and LoadingFill above: at 0.25 the fill is 760 * 0.25 =
    // 190 wide. It is set before SetPercentage, which scales this width.
    window->maskRectTransformFullWidth = 760.0f;
    window->SetPercentage(0.0f);
    return root;
}

GameObject* BuildConfirmationWindow() {
    GameObject* root = W::Canvas("ConfirmationWindowCanvas", UIWindowTemplates::ConfirmationSortingOrder);
    Engine::UI::RectTransform* dim = W::Stretch("Dim", root->transform());
    dim->gameObject()->AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0.6f));
    Engine::UI::Image* panel = W::Panel(
        "ConfirmationPanel", root->transform(),
        W::At({0.5f, 0.5f}, {0, 0}, {880, 560}, Color(0.97f, 0.95f, 0.9f, 1.0f), 48, "UI/RoundedRect"));
    auto* window = root->AddComponent<Game::UI::Canvases::ConfirmationWindowCanvas>();
    window->windowObject = panel->gameObject();
    window->messageText = W::Label("ConfirmationMessage", panel->transform(),
                                   W::At({0.5f, 0.5f}, {0, 80}, {780, 300}, kInk, 50), "");
    window->messageText->outlineWidth = 0.0f;
    window->messageText->SetEnableWordWrapping(true);
    Engine::UI::Button* ok = W::Button(
        "ConfirmationOkButton", panel->transform(),
        W::At({0.5f, 0.0f}, {0, 60}, {340, 130}, Color(0.3f, 0.75f, 0.35f, 1.0f), 56, "UI/RoundedRect"),
        W::L("Common.OK"), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 60));
    // The handler holds a Ref instead of the raw pointer, so a press that arrives after the window
    // is gone finds null and does nothing.
    Engine::Ref<Game::UI::Canvases::ConfirmationWindowCanvas> ref(window);
    ok->onClick.Subscribe(window, [ref] {
        if (auto* w = ref.get()) w->OnPressedOkButton();
    });
    return root;
}

GameObject* BuildGetCurrencySequence() {
    // 950 - 10 = 940 puts the flying icons over the loading window at 900 and under a confirmation
    // window at 950.
    GameObject* root =
        W::Canvas("GetCurrencySequenceCanvas", UIWindowTemplates::ConfirmationSortingOrder - 10);
    auto* canvas = root->AddComponent<Game::UI::Canvases::GetCurrencySequenceCanvas>();
    canvas->createCurrencyIconsPoint =
        W::Rect("CreateCurrencyIconsPoint", root->transform(), W::At({0.5f, 0.5f}, {0, 0}, {10, 10}));
    return root;
}

// Crediting is the component type that sets one currency's icon apart; it is linked to the
// CurrencyUIObject on the same object.
template <class Crediting>
GameObject* BuildIcon(const char* name, const char* sprite) {
    GameObject* icon = GameObject::Create(name);
    auto* rt = icon->AddComponent<Engine::UI::RectTransform>();
    rt->SetSizeDelta(Engine::Vector2(110, 110));
    auto* image = icon->AddComponent<Engine::UI::Image>();
    image->SetSprite(Engine::UI::SpriteLibrary::Get(sprite));
    // The icons pass over other interface elements and must not catch presses meant for them.
    image->raycastTarget = false;
    auto* marker = icon->AddComponent<Game::UI::CurrencyUIObjects::CurrencyUIObject>();
    icon->AddComponent<Crediting>()->currencyUIObject = marker;
    return icon;
}

// The first registration wins, so a second call to Register leaves the templates unchanged.
void RegisterOnce(const char* name, GameObject* (*build)()) {
    if (!Engine::Templates::IsRegistered(name)) Engine::Templates::Register(name, build);
}

}  // namespace

void UIWindowTemplates::Register() {
    // Comes ahead of the templates, whose builders look up their sprites by name.
    Content::Screens::GameSprites::Register();
    using namespace Game::UI::CurrencyUIObjects;
    RegisterOnce(ConfirmationWindow, BuildConfirmationWindow);
    RegisterOnce(ProgressBarWindow, BuildProgressBarWindow);
    RegisterOnce(GetCurrencySequence, BuildGetCurrencySequence);
    // BuildIcon takes arguments but a template builder takes none, hence the lambda; it must stay
    // without captures to convert to a plain function pointer.
    RegisterOnce(GemIcon, [] { return BuildIcon<GemCurrencyUIObject>("GemIcon", "Game/Gem"); });
    RegisterOnce(SkipitIcon, [] { return BuildIcon<SkipitCurrencyUIObject>("SkipitIcon", "Game/Skipit"); });
    RegisterOnce(PlaneTicketIcon,
                 [] { return BuildIcon<PlaneTicketCurrencyUIObject>("PlaneTicketIcon", "Game/Ticket"); });
}

}  // namespace Game::Managers::UI
