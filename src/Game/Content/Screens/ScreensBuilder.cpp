/*
 * Assembles the settings popup, the language popup and the toast screen in code and hands them
 * over grouped into layers. BuildUISettings is the entry: it registers the sprites, then runs one
 * Build function per screen. Each of those makes an inactive root under the templates object, adds
 * the popup component, builds the widgets beneath it, stores the ones the popup needs in its
 * fields and returns the component in a ScreenInfo. Presses travel from a widget's event through a
 * checked reference to a method of the popup or of a component on the button itself.
 */
#include "Game/Content/Screens/ScreensBuilder.h"

#include "Game/Content/Screens/GameSprites.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/UI/Popups/Settings/DiscordButton.h"
#include "Game/UI/Popups/Settings/LanguageSelectionPopup.h"
#include "Game/UI/Popups/Settings/SettingsPopup.h"
#include "Game/UI/Popups/TinyMessage/TinyMessagePopup.h"
#include "Halvorn/UIFramework/UISettings.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"
#include "engine/UI/VerticalLayoutGroup.h"

namespace Game::Content::Screens {

namespace {

using Engine::Color;
using Halvorn::UIFramework::LayerInfo;
using Halvorn::UIFramework::LayerType;
using Halvorn::UIFramework::ScreenInfo;
using W = ScreenWidgets;

// The root is switched off before the caller adds its component, so the popup and its widgets are
// all put together under an inactive object.
Engine::UI::RectTransform* ScreenRoot(const char* name, Engine::GameObject* templatesRoot) {
    Engine::UI::RectTransform* rt = W::Stretch(name, templatesRoot->transform());
    rt->gameObject()->SetActive(false);
    return rt;
}

// The item template hangs under the root beside the container, not inside it, so the container
// starts out empty.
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
    // raycastTarget covers the box image alone; the group extends the same rule to the label
    // inside it, so a toast does not swallow touches meant for what lies beneath.
    item->canvasGroup->SetBlocksRaycasts(false);
    item->text = W::FillLabel(
        box->transform(),
        ScreenLayout::Get().Element("ToastText", W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 50)),
        "");
    item->text->SetEnableWordWrapping(true);
    box->gameObject()->SetActive(false);
    popup->itemTemplate = item;
    // The flags are positional: toasts pass false for all three, where the settings and language
    // popups pass true, false, true.
    return ScreenInfo{popup, false, false, false};
}

const Color kPanel(0.97f, 0.95f, 0.9f, 1.0f);
const Color kInk(0.15f, 0.15f, 0.22f, 1.0f);
// Green marks the close buttons; blue is for the other buttons in the columns and for the volume
// slider.
const Color kGreen(0.3f, 0.75f, 0.35f, 1.0f);
const Color kBlue(0.25f, 0.55f, 0.95f, 1.0f);

Engine::Transform* PopupPanel(Engine::UI::RectTransform* root, const std::string& name,
                              const std::string& title, Engine::Vector2 size) {
    return W::PopupPanel(root, name, title, size);
}

Engine::UI::Button* PopupButton(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                                const std::string& label, Color color) {
    return W::PopupButton(name, parent, position, label, color);
}

/// A rectangle that stacks its active children top to bottom, the stack centred in it.
Engine::UI::RectTransform* ButtonColumn(const std::string& name, Engine::Transform* panel,
                                        Engine::Vector2 centre, Engine::Vector2 size, float spacing) {
    Engine::UI::RectTransform* column = W::Rect(name, panel, W::At({0.5f, 0.5f}, centre, size));
    auto* group = column->gameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    group->SetSpacing(spacing);
    group->SetChildAlignment(Engine::UI::TextAnchor::MiddleCenter);
    // With size control and forced expansion off on both axes the group only positions the
    // buttons, and each keeps the size it was built with.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    return column;
}

// Screen is deduced from the pointer, so fn receives the concrete popup type. The handler keeps a
// Ref instead of the raw pointer and tests it at each press, so fn is never run on a null screen.
template <class Screen, class Fn>
void OnClick(Engine::UI::Button* button, Screen* screen, Fn fn) {
    Engine::Ref<Screen> ref(screen);
    button->onClick.Subscribe(button, [ref, fn] {
        if (Screen* s = ref.get()) fn(*s);
    });
}

ScreenInfo BuildSettings(Engine::GameObject* templatesRoot) {
    using Game::UI::Popups::Settings::SettingsPopup;
    Engine::UI::RectTransform* root = ScreenRoot("SettingsPopup", templatesRoot);
    auto* popup = root->gameObject()->AddComponent<SettingsPopup>();
    Engine::Transform* panel = PopupPanel(root, "SettingsPanel", W::L("Settings.Title"), {880, 1260});

    // Two rows of controls under the title, then the buttons in one column centred in the rest
    // of the panel, so the community button, shown to few players, leaves no hole when hidden.
    Engine::UI::Button* haptics = W::Button(
        "HapticsButton", panel,
        W::At({0.5f, 0.5f}, {-230, 335}, {170, 170}, Color(0.25f, 0.3f, 0.45f, 1), 48, "UI/RoundedRect"), "",
        {});
    // Builds one state picture of the haptics button and returns its canvas group, because the
    // popup holds the two states as groups. Raycasts are off so that the picture does not take the
    // press from the button under it.
    auto icon = [&](const char* name, const char* sprite, Color tint) {
        Engine::UI::Image* image =
            W::Panel(name, haptics->transform(), W::At({0.5f, 0.5f}, {0, 0}, {120, 120}, tint, 48, sprite));
        image->raycastTarget = false;
        return image->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    };
    // Both pictures sit at the same spot and both are left switched on here; the popup gets a
    // separate group for each state.
    popup->hapticsEnabledIcon = icon("HapticsOn", "Game/Vibration", Color::white());
    popup->hapticsDisabledIcon = icon("HapticsOff", "UI/Cross", Color(1, 0.4f, 0.4f, 1));
    Engine::UI::Text* hapticsLabel =
        W::Label("HapticsLabel", panel, W::At({0.5f, 0.5f}, {90, 335}, {400, 90}, kInk, 52),
                 W::L("Settings.Vibration"));
    hapticsLabel->outlineWidth = 0.0f;
    hapticsLabel->SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    OnClick(haptics, popup, [](SettingsPopup& s) { s.OnPressedHapticsButton(); });

    W::Panel("VolumeIcon", panel, W::At({0.5f, 0.5f}, {-300, 170}, {100, 100}, kInk, 48, "Game/Speaker"))
        ->raycastTarget = false;
    auto* slider = W::Slider("VolumeSlider", panel, W::At({0.5f, 0.5f}, {60, 170}, {500, 44}), kBlue);
    popup->volumeSlider = slider;
    // The slider's event carries a float, which the argument-free handler in OnClick cannot pass
    // on, so the same checked reference is written out by hand.
    Engine::Ref<SettingsPopup> ref(popup);
    slider->onValueChanged.Subscribe(slider, [ref](float v) {
        if (SettingsPopup* s = ref.get()) s->OnPressedVolumeSlider(v);
    });

    // Offsets count from the panel's centre. The column is 720 high around -240, so it runs from
    // 120 down to -600: its top meets the lower edge of the speaker icon (170 - 50 = 120). The
    // buttons are given position {0, 0} because the layout group places them.
    Engine::UI::RectTransform* column = ButtonColumn("SettingsButtons", panel, {0, -240}, {620, 720}, 24.0f);
    OnClick(PopupButton("LanguageButton", column, {0, 0}, W::L("Settings.Language"), kBlue), popup,
            [](SettingsPopup& s) { s.OnPressedLanguageSelectionButton(); });
    OnClick(PopupButton("RestoreButton", column, {0, 0}, W::L("Settings.RestorePurchases"), kBlue), popup,
            [](SettingsPopup& s) { s.OnPressedRestorePurchasesButton(); });
    OnClick(PopupButton("PrivacyButton", column, {0, 0}, W::L("Settings.Privacy"), kBlue), popup,
            [](SettingsPopup& s) { s.OnPressedPrivacyPolicyButton(); });
    Engine::UI::Button* discord =
        PopupButton("DiscordButton", column, {0, 0}, W::L("Settings.Community"), kBlue);
    auto* discordButton = discord->gameObject()->AddComponent<Game::UI::Popups::Settings::DiscordButton>();
    popup->discordButton = discordButton;
    Engine::Ref<Game::UI::Popups::Settings::DiscordButton> discordRef(discordButton);
    // This press goes to the DiscordButton component on the button itself, not to the popup.
    discord->onClick.Subscribe(discord, [discordRef] {
        if (auto* d = discordRef.get()) d->OnPressedDiscordButton();
    });
    // The column stacks four buttons while this one is off and five once it is switched on.
    discord->gameObject()->SetActive(false);
    OnClick(PopupButton("CloseSettingsButton", column, {0, 0}, W::L("Common.Close"), kGreen), popup,
            [](SettingsPopup& s) { s.OnPressedCloseSettings(); });
    return ScreenInfo{popup, true, false, true};
}

ScreenInfo BuildLanguages(Engine::GameObject* templatesRoot) {
    using Game::UI::Popups::Settings::LanguageSelectionPopup;
    Engine::UI::RectTransform* root = ScreenRoot("LanguageSelectionPopup", templatesRoot);
    auto* popup = root->gameObject()->AddComponent<LanguageSelectionPopup>();
    Engine::Transform* panel = PopupPanel(root, "LanguagePanel", W::L("Language.Title"), {880, 1120});
    // One centred column under the title, the close button last, however many languages are complete.
    Engine::UI::RectTransform* column = ButtonColumn("LanguageButtons", panel, {0, -60}, {620, 960}, 14.0f);
    const std::vector<std::string> codes = LanguageSelectionPopup::CompleteLanguages();
    // At most six languages get a button, in the order the list gives them: with eight codes the
    // last two are left out. An empty list leaves just the close button, which is added after the
    // loop so that it stays last.
    for (size_t i = 0; i < codes.size() && i < 6; ++i) {
        // The code forms both the object's name and the text key: "de" gives "Language_de" and
        // "Language.Name.de".
        Engine::UI::Button* row =
            PopupButton("Language_" + codes[i], column, {0, 0}, W::L("Language.Name." + codes[i]), kBlue);
        auto* set = row->gameObject()->AddComponent<Game::UI::Others::SetLanguage>();
        set->language = codes[i];
        Engine::Ref<Game::UI::Others::SetLanguage> ref(set);
        // The handler reads the language from the component at the moment of the press, so the
        // component's field decides what is set, not a copy taken here.
        row->onClick.Subscribe(row, [ref] {
            if (auto* s = ref.get()) s->SetDeviceLanguage(s->language);
        });
    }
    OnClick(PopupButton("CloseLanguageButton", column, {0, 0}, W::L("Common.Close"), kGreen), popup,
            [](LanguageSelectionPopup& s) { s.OnCloseButtonPressed(); });
    return ScreenInfo{popup, true, false, true};
}

}  // namespace

std::shared_ptr<Halvorn::UIFramework::UISettings> ScreensBuilder::BuildUISettings(
    Engine::GameObject* templatesRoot) {
    // Comes before the Build functions, which ask for sprites by name while they run.
    GameSprites::Register();
    auto settings = std::make_shared<Halvorn::UIFramework::UISettings>();
    settings->layers.push_back(LayerInfo{"Panels", LayerType::Panel, {}});
    // A braced list is evaluated left to right, so the settings popup is built before the language
    // popup.
    settings->layers.push_back(
        LayerInfo{"Popups", LayerType::Popup, {BuildSettings(templatesRoot), BuildLanguages(templatesRoot)}});
    // An empty layer is still added, because the order of these calls sets the order of the
    // layers.
    settings->layers.push_back(LayerInfo{"SystemPopups", LayerType::SystemPopup, {}});
    settings->layers.push_back(LayerInfo{"Toasts", LayerType::Panel, {BuildToasts(templatesRoot)}});
    return settings;
}

}  // namespace Game::Content::Screens
