/*
 * Gives the boost buttons of the flight and upgrade screens their drawn look. The helpers create
 * the faces, rings and strips as children of a button, and the public methods store them in the
 * fields of a behaviour component, which then has the objects it needs to switch between states.
 * State objects that are not the starting one are built inactive. The rocket and wings share one
 * template for the speedometer look, while the floating rocket and the buy buttons are put
 * together separately.
 */
#include "Game/Content/Screens/BoostButtonLooks.h"

#include <string>

#include "Game/Content/Screens/GameSprites.h"
#include "Game/Content/Screens/ScreenLayout.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/UI/Buttons/Others/BoostUpgradeButton.h"
#include "Game/UI/Buttons/Others/GemButton.h"
#include "Game/UI/Buttons/Others/SpeedometerUseGoldenWingsButtonBehavior.h"
#include "Game/UI/Buttons/Others/UseGoldenWingsButton.h"
#include "Game/UI/Buttons/UseRocketButton/FloatingUseRocketButtonBehavior.h"
#include "Game/UI/Buttons/UseRocketButton/UseRocketButton.h"
#include "Game/UI/Utils/FillImageTimeFiller.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::Content::Screens {

using Engine::Color;
using Engine::GameObject;
using Engine::UI::Image;
using W = ScreenWidgets;

namespace {

const Color kFace(0.09f, 0.11f, 0.22f, 0.88f);

/// The old caption of a plain button goes: the faces carry their own.
void DropCaption(GameObject* button) {
    // Runs from the last child to the first, so removing one cannot shift those still to be
    // checked. Only direct children named exactly "Label" go; the new captions end in "Caption"
    // and are not affected.
    for (int i = button->transform()->childCount() - 1; i >= 0; --i) {
        GameObject* child = button->transform()->GetChild(i)->gameObject();
        if (child->name() == "Label") GameObject::Destroy(child);
    }
}

/// A face: the icon over its caption, filling the button.
GameObject* Face(const std::string& name, Engine::Transform* button, const char* icon, Color tint,
                 const std::string& caption, Color captionColour) {
    Engine::UI::RectTransform* face = W::Stretch(name, button);
    Image* picture =
        W::Panel(name + "Icon", face->transform(), W::At({0.5f, 0.5f}, {0, 14}, {0, 0}, tint, 48.0f, icon));
    // Anchors are fractions of the button, so the face scales with it: on a 170-unit button the
    // icon's area is about 109 by 105. It begins at 0.3 of the height, just where the caption's
    // area ends.
    picture->rectTransform()->Set({0.18f, 0.3f}, {0.82f, 0.92f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    picture->raycastTarget = false;
    Engine::UI::Text* text = W::Label(name + "Caption", face->transform(),
                                      W::At({0.5f, 0.0f}, {0, 0}, {0, 0}, captionColour, 34.0f), caption);
    text->rectTransform()->Set({0.05f, 0.06f}, {0.95f, 0.3f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    text->SetBold(true);
    text->raycastTarget = false;
    return face->gameObject();
}

/// A radial ring over the button, empty until a boost runs it.
Game::UI::Utils::FillImageTimeFiller* Ring(const std::string& name, Engine::Transform* button, Color colour) {
    Image* ring = W::Panel(name, button, W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, colour, 48.0f, "UI/Ring"));
    // Stretched over the button with a size delta of -10, which leaves it 5 units inside each
    // edge: a 170-unit button gets a 160-unit ring.
    ring->rectTransform()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    ring->SetType(Image::Type::Filled);
    ring->SetFillMethod(Image::FillMethod::Radial360);
    ring->SetFillAmount(0.0f);
    ring->raycastTarget = false;
    // The filler sits on the ring's own object and drives its fill amount; callers reach the image
    // again through filler->fillImage.
    auto* filler = ring->gameObject()->AddComponent<Game::UI::Utils::FillImageTimeFiller>();
    filler->fillImage = ring;
    return filler;
}

void RoundBackground(GameObject* button) {
    if (auto* image = button->GetComponent<Image>()) {
        image->SetSprite(Engine::UI::SpriteLibrary::Get("UI/Circle"));
        // Keeps the background a true circle on a button that is not square.
        image->SetPreserveAspect(true);
        image->SetColor(kFace);
    }
}

/// The speedometer look on a button: faces, a half-dim when pressed, a ring that drains.
template <class Look>
Look* DressForSpeedometer(GameObject* button, const std::string& name, const char* icon, Color colour,
                          const std::string& caption) {
    // Look can be any component with the fields canvasGroup, unpressedObject, pressedObject and
    // fillImageTimeFiller. The link back to the button's own logic differs by type, so callers set
    // it on the returned look.
    DropCaption(button);
    RoundBackground(button);
    auto* look = button->AddComponent<Look>();
    // A canvas group already on the button is reused, so the look and whoever added the group work
    // on the same one.
    look->canvasGroup = button->GetComponent<Engine::UI::CanvasGroup>() != nullptr
                            ? button->GetComponent<Engine::UI::CanvasGroup>()
                            : button->AddComponent<Engine::UI::CanvasGroup>();
    look->unpressedObject =
        Face(name + "Unpressed", button->transform(), icon, Color::white(), caption, colour);
    GameObject* pressed = Face(name + "Pressed", button->transform(), icon, Color(1, 1, 1, 0.55f),
                               W::L("Hud.Boosting"), Color::white());
    // Both faces fill the same area, so only one may be active; the unpressed one is shown first.
    pressed->SetActive(false);
    look->pressedObject = pressed;
    look->fillImageTimeFiller = Ring(name + "Ring", button->transform(), colour);
    return look;
}

}  // namespace

bool BoostButtonLooks::RocketOnSpeedometer() {
    // Any style other than "speedometer" counts as the floating button.
    return ScreenLayout::Get().Style("rocketButton", {"floating", "speedometer"}) == "speedometer";
}

void BoostButtonLooks::DressFloatingRocket(GameObject* button) {
    using UI::Buttons::UseRocketButton::FloatingUseRocketButtonBehavior;
    GameSprites::Register();
    DropCaption(button);
    RoundBackground(button);
    auto* look = button->AddComponent<FloatingUseRocketButtonBehavior>();
    // The button must already carry its UseRocketButton, since the link is looked up here and not
    // created.
    look->useRocketButton = button->GetComponent<UI::Buttons::UseRocketButton::UseRocketButton>();
    look->canvasGroup = button->AddComponent<Engine::UI::CanvasGroup>();
    // The outline takes its first colour from the behaviour, so the behaviour has to be added
    // before this point.
    Image* outline =
        W::Panel("UseRocketOutline", button->transform(),
                 W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, look->unpressedOutlineColorA, 48.0f, "UI/Ring"));
    // The outline grows 6 units past each edge while the timer ring from Ring stays 5 units
    // inside, so the two rings do not share the same rect.
    outline->rectTransform()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {12, 12});
    outline->raycastTarget = false;
    look->outlineImage = outline;
    const Color orange(1.0f, 0.62f, 0.25f, 1.0f);
    look->unpressedButtonObject = Face("UseRocketUnpressed", button->transform(), "Game/Rocket",
                                       Color::white(), W::L("Hud.Rocket"), orange);
    GameObject* pressed = Face("UseRocketPressed", button->transform(), "Game/Rocket", Color(1, 1, 1, 0.55f),
                               W::L("Hud.Boosting"), Color::white());
    pressed->SetActive(false);
    look->pressedButtonObject = pressed;
    look->fillImageTimeFiller = Ring("UseRocketTimer", button->transform(), orange);
    // The same image the filler drives, so the behaviour can also reach it directly.
    look->timerFillImage = look->fillImageTimeFiller->fillImage;
}

void BoostButtonLooks::DressWings(GameObject* button) {
    using UI::Buttons::Others::SpeedometerUseGoldenWingsButtonBehavior;
    GameSprites::Register();
    auto* look = DressForSpeedometer<SpeedometerUseGoldenWingsButtonBehavior>(
        button, "UseWings", "Game/Wings", Color(1.0f, 0.82f, 0.25f, 1.0f), W::L("Hud.Wings"));
    // Set after the dressing because the template does not know this type's own field; the button
    // must already have its UseGoldenWingsButton.
    look->useGoldenWingsButton = button->GetComponent<UI::Buttons::Others::UseGoldenWingsButton>();
}

void BoostButtonLooks::DressBuyButton(GameObject* button, const char* icon) {
    using UI::Buttons::Others::BoostUpgradeButton;
    auto* buy = button->GetComponent<BoostUpgradeButton>();
    // Leaves before anything is drawn, so a button without the upgrade component keeps its old
    // caption and background.
    if (buy == nullptr) return;
    const BuyButtonFace face = BuildBuyButtonFace(button, icon);
    buy->canvasGroup = face.group;
    buy->iconImage = face.icon;
    buy->lockIconImage = face.lock;
    buy->levelText = face.level;
    buy->buttonText = face.buyText;
    buy->buttonShineImage = face.shine;
    // Text, video icon and shine are children of the strip, so switching this one object covers
    // them all.
    buy->videoStripObject = face.strip->gameObject();
    buy->gemButton = face.gem;
}

// Draws the whole buy face and returns its parts without linking them to any behaviour;
// DressBuyButton does that for upgrade buttons. The part names start with the button's own name,
// which keeps several buy buttons apart.
BuyButtonFace BoostButtonLooks::BuildBuyButtonFace(GameObject* button, const char* icon) {
    GameSprites::Register();
    DropCaption(button);
    BuyButtonFace face;
    const std::string name = button->name();
    if (auto* plate = button->GetComponent<Image>()) {
        plate->SetSprite(Engine::UI::SpriteLibrary::Get("UI/RoundedRect"));
        // Sliced drawing keeps the rounded corners in shape when the plate is stretched to the
        // button's size.
        plate->SetType(Image::Type::Sliced);
        plate->SetColor(kFace);
    }
    face.group = button->AddComponent<Engine::UI::CanvasGroup>();
    face.icon = W::Panel(name + "Icon", button->transform(),
                         W::At({0.5f, 1.0f}, {0, -56}, {84, 84}, Color::white(), 48.0f, icon));
    face.icon->raycastTarget = false;
    // Placed 34 to the right and 24 down from the icon, so it overlaps the icon's lower right
    // corner.
    face.lock = W::Panel(name + "Lock", button->transform(),
                         W::At({0.5f, 1.0f}, {34, -80}, {50, 50}, Color::white(), 48.0f, "Game/Lock"));
    face.lock->raycastTarget = false;
    face.level = W::Label(name + "Level", button->transform(),
                          W::At({0.5f, 1.0f}, {0, -117}, {170, 34}, Color(1, 0.9f, 0.4f, 1), 28.0f), "LVL 1");
    face.strip = W::Panel(
        name + "Buy", button->transform(),
        W::At({0.5f, 0.0f}, {0, 8}, {174, 46}, Color(0.55f, 0.3f, 0.95f, 1), 48.0f, "UI/RoundedRect"));
    face.strip->raycastTarget = false;
    face.video = W::Panel(name + "Video", face.strip->transform(),
                          W::At({0.0f, 0.5f}, {20, 0}, {32, 32}, Color::white(), 48.0f, "Game/Video"));
    face.video->raycastTarget = false;
    face.buyText =
        W::Label(name + "BuyText", face.strip->transform(),
                 W::At({0.5f, 0.5f}, {20, 0}, {120, 40}, Color::white(), 22.0f), W::L("Capital.Upgrade"));
    face.buyText->SetBold(true);
    face.shine =
        W::Panel(name + "Shine", face.strip->transform(),
                 W::At({0.5f, 1.0f}, {0, -6}, {150, 8}, Color(1, 1, 1, 0.35f), 48.0f, "UI/RoundedRect"));
    face.shine->raycastTarget = false;
    // Has the same place and size as the video strip above, so the two are alternatives; this one
    // comes back inactive.
    face.gem = GemStrip(
        name, button->transform(),
        W::At({0.5f, 0.0f}, {0, 8}, {174, 46}, Color(0.2f, 0.62f, 0.95f, 1), 48.0f, "UI/RoundedRect"));
    return face;
}

// A price strip that is a button of its own, placed by the caller through builtIn. It does not
// register the sprites itself; BuildBuyButtonFace has done so before it calls this.
UI::Buttons::Others::GemButton* BoostButtonLooks::GemStrip(const std::string& name, Engine::Transform* parent,
                                                           const LayoutElement& builtIn) {
    Image* gemStrip = W::Panel(name + "Gems", parent, builtIn);
    auto* gem = gemStrip->gameObject()->AddComponent<UI::Buttons::Others::GemButton>();
    gem->button = gemStrip->gameObject()->AddComponent<Engine::UI::Button>();
    Image* gemIcon = W::Panel(name + "GemIcon", gemStrip->transform(),
                              W::At({0.0f, 0.5f}, {24, 0}, {36, 36}, Color::white(), 48.0f, "Game/Gem"));
    gemIcon->raycastTarget = false;
    gem->gemIconImage = gemIcon;
    gem->priceText = W::Label(name + "GemPrice", gemStrip->transform(),
                              W::At({0.5f, 0.5f}, {18, 0}, {110, 40}, Color::white(), 28.0f), "1");
    gem->priceText->SetBold(true);
    // Hidden until something offers the gem price, with the text at a placeholder of 1.
    gemStrip->gameObject()->SetActive(false);
    return gem;
}

// Creates the rocket button from nothing on the dial's top right corner, unlike the other methods,
// which dress a button that already exists. The logic component is added first, then the look,
// then the link between them.
GameObject* BoostButtonLooks::BuildSpeedometerRocket(Engine::Transform* dial) {
    using UI::Buttons::UseRocketButton::SpeedometerUseRocketButtonBehavior;
    using UI::Buttons::UseRocketButton::UseRocketButton;
    GameSprites::Register();
    Image* back = W::Panel("UseRocketButton", dial, W::At({1.0f, 1.0f}, {70, -40}, {170, 170}, kFace));
    GameObject* go = back->gameObject();
    auto* button = go->AddComponent<Engine::UI::Button>();
    auto* use = go->AddComponent<UseRocketButton>();
    use->button = button;
    auto* look = DressForSpeedometer<SpeedometerUseRocketButtonBehavior>(
        go, "UseRocket", "Game/Rocket", Color(1.0f, 0.62f, 0.25f, 1.0f), W::L("Hud.Rocket"));
    look->useRocketButton = use;
    // Switched off only after everything is linked; the caller gets it hidden and has to activate
    // it.
    go->SetActive(false);
    return go;
}

}  // namespace Game::Content::Screens
