#include "Game/Content/Screens/ScreensBuilder.h"

#include "Game/Content/Screens/GameSprites.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/UI/Popups/TinyMessage/TinyMessagePopup.h"
#include "Halvorn/UIFramework/UISettings.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Screens {

namespace {

using Engine::Color;
using Halvorn::UIFramework::LayerInfo;
using Halvorn::UIFramework::LayerType;
using Halvorn::UIFramework::ScreenInfo;
using W = ScreenWidgets;

Engine::UI::RectTransform* ScreenRoot(const char* name, Engine::GameObject* templatesRoot) {
    Engine::UI::RectTransform* rt = W::Stretch(name, templatesRoot->transform());
    rt->gameObject()->SetActive(false);
    return rt;
}

ScreenInfo BuildToasts(Engine::GameObject* templatesRoot) {
    using Game::UI::Popups::TinyMessage::TinyMessageItem;
    using Game::UI::Popups::TinyMessage::TinyMessagePopup;
    Engine::UI::RectTransform* root = ScreenRoot("TinyMessagePopup", templatesRoot);
    auto* popup = root->gameObject()->AddComponent<TinyMessagePopup>();
    popup->DontShowBlockBackground = true;
    Engine::UI::RectTransform* container = W::Stretch("Container", root);
    popup->container = container;

    Engine::UI::Image* box = W::Panel(
        "ToastItem", root,
        W::At({0.5f, 0.5f}, {0, 420}, {860, 150}, Color(0.1f, 0.13f, 0.24f, 0.92f), 48, "UI/RoundedRect"));
    box->raycastTarget = false;
    auto* item = box->gameObject()->AddComponent<TinyMessageItem>();
    item->canvasGroup = box->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    item->canvasGroup->SetBlocksRaycasts(false);
    item->text = W::FillLabel(
        box->transform(),
        ScreenLayout::Get().Element("ToastText", W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 50)),
        "");
    item->text->SetEnableWordWrapping(true);
    box->gameObject()->SetActive(false);
    popup->itemTemplate = item;
    return ScreenInfo{popup, false, false, false};
}

}  // namespace

std::shared_ptr<Halvorn::UIFramework::UISettings> ScreensBuilder::BuildUISettings(
    Engine::GameObject* templatesRoot) {
    GameSprites::Register();
    auto settings = std::make_shared<Halvorn::UIFramework::UISettings>();
    settings->layers.push_back(LayerInfo{"Panels", LayerType::Panel, {}});
    settings->layers.push_back(LayerInfo{"Popups", LayerType::Popup, {}});
    settings->layers.push_back(LayerInfo{"SystemPopups", LayerType::SystemPopup, {}});
    settings->layers.push_back(LayerInfo{"Toasts", LayerType::Panel, {BuildToasts(templatesRoot)}});
    return settings;
}

}  // namespace Game::Content::Screens
