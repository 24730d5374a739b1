/*
 * Builds three alternative end-of-flight screens under one canvas and wires their buttons to the
 * gameplay handler. Each variant function starts from the same frame, adds its own blocks, stores
 * the widgets it makes in the fields of its AfterCrashPanel and returns its plain collect button.
 * Build runs all three, then gives the handler the chosen panel with its canvas group and collect
 * button, and switches the others off. Variants leave the fields they have no widget for at their
 * defaults, so code that reads a panel has to allow for that.
 */
#include "Game/Content/Screens/AfterCrashPanelBuilder.h"

#include <memory>
#include <string>

#include "Game/Content/Screens/GameSprites.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Content/Screens/UIConfettiBurst.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Objects/Others/FinishLine.h"
#include "Game/UI/Buttons/Others/MultiplyCoinsButton.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/UI/Buttons/Others/RewardRelayButtons.h"
#include "Game/UI/Others/AfterCrashPanel.h"
#include "Game/UI/Others/CrashPanelProgressBar.h"
#include "engine/Animation/Animation.h"
#include "engine/Animation/AnimationClip.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"

namespace Game::Content::Screens {

using Engine::Color;
using Engine::Transform;
using Engine::Vector2;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::SpriteLibrary;
using Engine::UI::Text;
using Handlers::GameplayHandler;
using UI::Others::AfterCrashPanel;
using W = ScreenWidgets;

namespace {

const Color kCard(0.13f, 0.17f, 0.32f, 0.97f);
const Color kInset(0.08f, 0.1f, 0.2f, 0.9f);
const Color kGold(1.0f, 0.84f, 0.25f, 1.0f);
const Color kGreen(0.25f, 0.78f, 0.32f, 1.0f);
const Color kPurple(0.55f, 0.3f, 0.9f, 1.0f);
const Color kPale(0.78f, 0.84f, 1.0f, 1.0f);

// Keeps the element names of the variants apart: "AfterCrash" and "Card" give "AfterCrashCard",
// while the offer variant gets "AfterCrashOfferCard".
std::string N(const std::string& prefix, const char* part) {
    return prefix + part;
}

// A decorative sprite in its own colours (white tint) that takes no taps, so it cannot block a
// button it lies on.
Image* Picture(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
               const char* sprite) {
    Image* image = W::Panel(name, parent, W::At({0.5f, 0.5f}, position, size, Color::white(), 48.0f, sprite));
    image->raycastTarget = false;
    return image;
}

/// Full-screen root with the fade, a dim that takes the taps, and the card.
RectTransform* Frame(AfterCrashPanel& panel, const std::string& prefix, Transform* root, float height) {
    Image* dim = W::Panel(N(prefix, "Dim"), root,
                          W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color(0.02f, 0.03f, 0.08f, 0.6f)));
    // Anchors at opposite corners with a zero size delta make the dim follow its parent's size,
    // replacing the zero size it was created with.
    dim->rectTransform()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    dim->raycastTarget = true;
    Image* card = W::Panel(N(prefix, "Card"), root,
                           W::At({0.5f, 0.5f}, {0, -40}, {960, height}, kCard, 48.0f, "UI/RoundedRect"));
    // The card takes taps as the dim does, while the ribbon and the insets on it are left out of
    // raycasts.
    card->raycastTarget = true;
    panel.backgroundImage = card;
    Image* ribbon = W::Panel(N(prefix, "Ribbon"), card->transform(),
                             W::At({0.5f, 1.0f}, {0, 60}, {700, 140}, kGold, 48.0f, "UI/RoundedRect"));
    ribbon->raycastTarget = false;
    Text* title =
        W::FillLabel(ribbon->transform(), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 76.0f),
                     W::L("AfterCrash.Title"));
    title->SetBold(true);
    return card->rectTransform();
}

/// The coin pile and amount, with the gates' multiplier under them.
void CoinsBlock(AfterCrashPanel& panel, const std::string& prefix, Transform* card, float y) {
    Image* inset = W::Panel(N(prefix, "CoinsInset"), card,
                            W::At({0.5f, 0.5f}, {0, y}, {800, 230}, kInset, 48.0f, "UI/RoundedRect"));
    inset->raycastTarget = false;
    panel.coinImage =
        Picture(N(prefix, "CoinPile"), inset->transform(), {-240, 0}, {210, 210}, "Game/CoinPile_1");
    // The piles go in from 1 to 4, so coinSprites[0] is the sprite the image already shows.
    for (int i = 1; i <= 4; ++i)
        panel.coinSprites.push_back(SpriteLibrary::Get("Game/CoinPile_" + std::to_string(i)));
    panel.coinText = W::Label(N(prefix, "Coins"), inset->transform(),
                              W::At({0.5f, 0.5f}, {90, 10}, {440, 150}, kGold, 120.0f), "0");
    panel.coinText->SetBold(true);
    // Caption and value share one parent, which becomes multiplicatorContainer, so the pair can be
    // shown or hidden as a single object.
    RectTransform* gates =
        W::Rect(N(prefix, "Gates"), inset->transform(), W::At({0.5f, 0.5f}, {250, -80}, {260, 60}));
    W::Label(N(prefix, "GatesCaption"), gates, W::At({0.5f, 0.5f}, {-50, 0}, {160, 60}, kPale, 36.0f),
             W::L("AfterCrash.Gates"));
    panel.multiplicatorText = W::Label(N(prefix, "GatesValue"), gates,
                                       W::At({0.5f, 0.5f}, {80, 0}, {120, 60}, kGreen, 44.0f), "X1");
    panel.multiplicatorContainer = gates->gameObject();
}

/// A button of caption over a colour; onVideo adds the RV button that pays for it.
Engine::UI::Button* ChoiceButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                                 Color colour, const std::string& caption, Text** captionText = nullptr) {
    Engine::UI::Button* button =
        W::Button(name, parent, W::At({0.5f, 0.5f}, position, size, colour, 60.0f, "UI/RoundedRect"), caption,
                  W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 60.0f));
    // The caption is expected as the button's first child. Anything that puts another child in
    // front of it breaks this lookup and the one in AddVideo.
    if (captionText != nullptr)
        *captionText = button->gameObject()->transform()->GetChild(0)->GetComponent<Text>();
    return button;
}

// Turns a finished button into a video one: adds the RVButton component, puts the icon at the left
// edge and moves the caption aside. Call it after the button has its caption, which must still be
// child 0; the icon is added behind it.
UI::Buttons::Others::RVButton* AddVideo(Engine::UI::Button* button, const char* rvType) {
    Engine::GameObject* go = button->gameObject();
    auto* rv = go->AddComponent<UI::Buttons::Others::RVButton>();
    rv->button = button;
    rv->rvType = rvType;
    rv->canUseSkipits = true;
    Image* video = Picture(go->name() + "Video", go->transform(), {0, 0}, {84, 84}, "Game/Video");
    auto* rt = video->rectTransform();
    // Anchor and pivot on the left edge: the icon covers 22 to 106 units from that edge whatever
    // the button's width.
    rt->Set({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {22, 0}, {84, 84});
    rv->videoIconImage = video;
    // Shifts the caption 40 units to the right to make room for the icon; a button without a Text
    // on its first child is left as it is.
    if (Text* label = go->transform()->GetChild(0)->GetComponent<Text>())
        label->rectTransform()->SetAnchoredPosition({40, 0});
    return rv;
}

// The click goes through a Ref that is resolved at each press, not through the raw reference, so a
// press after the handler is gone does nothing. The handler is also passed as the subscription's
// owner.
void OnCollect(Engine::UI::Button* button, GameplayHandler& handler) {
    Engine::Ref<GameplayHandler> target(&handler);
    button->onClick.Subscribe(&handler, [target] {
        if (GameplayHandler* h = target.get()) h->OnPressedCollectCoinsButton();
    });
}

/// Double by video and collect, side by side; returns the collect button.
Engine::UI::Button* DoubleAndCollect(AfterCrashPanel& panel, const std::string& prefix, Transform* parent,
                                     GameplayHandler& handler) {
    auto* layout = parent->gameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    layout->SetSpacing(40.0f);
    layout->SetChildAlignment(Engine::UI::TextAnchor::MiddleCenter);
    // With size control and expansion off, the buttons keep their own widths: 400 + 40 spacing +
    // 360 = 800, which fits the 860-wide rows that the callers pass in. The layout decides the
    // positions, so both buttons are created at {0, 0}.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    panel.buttonsLayout = layout;
    Text* rvCaption = nullptr;
    Engine::UI::Button* twice = ChoiceButton(N(prefix, "DoubleButton"), parent, {0, 0}, {400, 170}, kPurple,
                                             W::L("AfterCrash.Double"), &rvCaption);
    // The doubling component relies on the RVButton that AddVideo puts on the same object.
    auto* doubler = twice->gameObject()->AddComponent<UI::Buttons::Others::DoubleCoinsButton>();
    doubler->rvButton = AddVideo(twice, "doubleCoins");
    Text* collectCaption = nullptr;
    Engine::UI::Button* collect = ChoiceButton(N(prefix, "CollectButton"), parent, {0, 0}, {360, 170}, kGreen,
                                               W::L("AfterCrash.Collect"), &collectCaption);
    OnCollect(collect, handler);
    // Despite their names, these two panel fields hold the background images of the buttons, not
    // the Button components.
    panel.rvButton = twice->GetComponent<Image>();
    panel.continueButton = collect->GetComponent<Image>();
    panel.rvText = rvCaption;
    panel.continueText = collectCaption;
    return collect;
}

// The coins screen with the permanent-doubling strip. It has two sets of buttons for the same
// spot: the usual double and collect row, and a single collect-x2 button that starts hidden.
Engine::UI::Button* BuildOfferVariant(AfterCrashPanel& panel, Transform* root, GameplayHandler& handler) {
    const std::string p = "AfterCrashOffer";
    // The only variant that sets this flag.
    panel.isPanelVersion1 = true;
    RectTransform* card = Frame(panel, p, root, 1060);
    // Both states of the offer use the same card sprite here, so switching between them does not
    // change the background.
    panel.withPermanentDoubleCoinsOfferWindowBackgorundSprite = SpriteLibrary::Get("UI/RoundedRect");
    panel.withoutPermanentDoubleCoinsOfferWindowBackgorundSprite = SpriteLibrary::Get("UI/RoundedRect");
    CoinsBlock(panel, p, card, 240);
    Image* offer = W::Panel(
        N(p, "ForeverStrip"), card,
        W::At({0.5f, 0.5f}, {0, -20}, {820, 150}, Color(0.95f, 0.45f, 0.1f, 1), 48.0f, "UI/RoundedRect"));
    offer->raycastTarget = false;
    W::FillLabel(offer->transform(), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 46.0f),
                 W::L("AfterCrash.DoubleForever"));
    // The panel gets the strip's whole object, so hiding it takes the label along.
    panel.permanentDoubleCoinsOfferWindow = offer->gameObject();
    RectTransform* buttons = W::Rect(N(p, "Buttons"), card, W::At({0.5f, 0.5f}, {0, -300}, {860, 180}));
    Engine::UI::Button* collect = DoubleAndCollect(panel, p, buttons, handler);
    panel.defaultButtonsContainer = buttons->gameObject();
    // Sits at the same {0, -300} as the button row, so only one of the two may be active at a
    // time; the row's object is kept in defaultButtonsContainer for that switch.
    Engine::UI::Button* x2 = ChoiceButton(N(p, "CollectX2Button"), card, {0, -300}, {620, 170}, kGold,
                                          W::L("AfterCrash.CollectX2"));
    x2->gameObject()->AddComponent<UI::Buttons::Others::CollectX2Button>()->button = x2;
    panel.collectX2Button = x2;
    // Starts hidden, which leaves the ordinary row as the initial state. The button returned below
    // is the one from that row, not this one.
    x2->gameObject()->SetActive(false);
    return collect;
}

// One caption over one figure. The value label is written straight into the panel field passed by
// reference. Columns are 270 wide, so centres at -290, 0 and 290 leave gaps of 20 and span -425 to
// 425 inside the 860-wide row.
void StatColumn(const std::string& name, Transform* parent, float x, const char* captionKey,
                Engine::Ref<Text>& value) {
    W::Label(name + "Caption", parent, W::At({0.5f, 0.5f}, {x, 36}, {270, 50}, kPale, 36.0f),
             W::L(captionKey));
    value = W::Label(name + "Value", parent, W::At({0.5f, 0.5f}, {x, -22}, {270, 80}, Color::white(), 66.0f),
                     "0");
}

// Builds the distance track with its fill, three markers, texts and confetti, and hands them all
// to one CrashPanelProgressBar, which sits on the track object itself. Nothing is positioned by
// progress here: the fill starts empty and the markers start at the left end.
UI::Others::CrashPanelProgressBar* LevelBar(const std::string& p, Transform* card, float y) {
    constexpr float width = 760.0f;
    Image* back = W::Panel(N(p, "LevelBar"), card,
                           W::At({0.5f, 0.5f}, {0, y}, {width, 34}, kInset, 48.0f, "UI/RoundedRect"));
    back->raycastTarget = false;
    auto* bar = back->gameObject()->AddComponent<UI::Others::CrashPanelProgressBar>();
    bar->canvasGroup = back->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // This is the track's rect, not the fill image's. The track carries the explicit width of 760,
    // while the fill is stretched over it and has a zero size delta.
    bar->fillRectTransform = back->rectTransform();
    Image* fill =
        W::Panel(N(p, "LevelBarFill"), back->transform(), W::At({0.5f, 0.5f}, {0, 0}, {width, 34}, kGold));
    fill->rectTransform()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The fill covers the full track and is revealed by its fill amount, so progress changes that
    // amount and never the rect's width.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    fill->raycastTarget = false;
    bar->fillImage = fill;
    // Markers are anchored to the track's left edge, so their x is a distance along the bar: 0 is
    // the start, 380 the middle and 760 the end.
    auto marker = [&](const char* part, Vector2 size, Color colour, const char* sprite) {
        Image* m =
            W::Panel(N(p, part), back->transform(), W::At({0.0f, 0.5f}, {0, 0}, size, colour, 48.0f, sprite));
        // The centred pivot puts the middle of the marker on its x, so markers of different widths
        // (10, 46 and 96) line up on the same value.
        m->rectTransform()->SetPivot({0.5f, 0.5f});
        m->raycastTarget = false;
        return m;
    };
    Image* best = marker("LevelBarBest", {10, 70}, Color::white(), "");
    bar->bestDistanceTransform = best->rectTransform();
    bar->bestDistanceGroup = best->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    // A child of the best-distance marker, so it moves along with it; the current distance text
    // below belongs to the track and stays centred under it.
    bar->bestDistanceText = W::Label(N(p, "LevelBarBestText"), best->transform(),
                                     W::At({0.5f, 0.5f}, {0, 60}, {200, 50}, Color::white(), 34.0f), "0m");
    Image* flag = marker("LevelBarFlag", {46, 46}, Color(1.0f, 0.3f, 0.3f, 1), "UI/Circle");
    bar->flagTransform = flag->rectTransform();
    bar->flagGroup = flag->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    Image* plane = marker("LevelBarPlane", {96, 96}, Color::white(), "Game/Plane");
    bar->planeTransform = plane->rectTransform();
    bar->distanceText = W::Label(N(p, "LevelBarDistance"), back->transform(),
                                 W::At({0.5f, 0.5f}, {0, -62}, {400, 60}, Color::white(), 44.0f), "0m");
    bar->newRecordText =
        W::Label(N(p, "NewRecord"), back->transform(), W::At({0.5f, 0.5f}, {0, 78}, {600, 70}, kGold, 56.0f),
                 W::L("AfterCrash.NewRecord"));
    // A new record throws paper bits up from the best-distance marker's row.
    RectTransform* confetti =
        W::Rect(N(p, "LevelBarConfetti"), back->transform(), W::At({0.5f, 0.5f}, {0, 40}, {0, 0}));
    confetti->gameObject()->SetActive(false);  // the pieces are made when it first comes on
    auto* particles = confetti->gameObject()->AddComponent<Engine::ParticleSystem>();
    // The particle system emits nothing over time: it does not loop and its rate is zero. The 48
    // pieces are set on the UIConfettiBurst on the same object, and the bar keeps only the
    // particle system as its handle.
    particles->main().looping = false;
    particles->emission().rateOverTime = 0.0f;
    auto* burst = confetti->gameObject()->AddComponent<UIConfettiBurst>();
    burst->pieces = 48;
    burst->seed = 11;
    bar->confettiParticleSystem = particles;
    return bar;
}

// The only variant with the plane picture, the three figures and the level bar, and so the only
// one that sets the two source callbacks the figures along the flight come from.
Engine::UI::Button* BuildStandardVariant(AfterCrashPanel& panel, Transform* root, GameplayHandler& handler) {
    const std::string p = "AfterCrash";
    RectTransform* card = Frame(panel, p, root, 1280);
    panel.planeImage = Picture(N(p, "Plane"), card, {0, 440}, {280, 240}, "Game/Plane");
    // The figures stand clear of the "NEW RECORD!" line that fades in over the level bar.
    RectTransform* stats = W::Rect(N(p, "Stats"), card, W::At({0.5f, 0.5f}, {0, 228}, {860, 150}));
    StatColumn(N(p, "Distance"), stats, -290, "AfterCrash.Distance", panel.distanceReachedTxt);
    StatColumn(N(p, "Income"), stats, 0, "AfterCrash.Income", panel.multiplierTxt);
    StatColumn(N(p, "Bonus"), stats, 290, "AfterCrash.Bonus", panel.otherBonusesTxt);
    // The figures above reach down to 228 - 22 - 40 = 166, and the new-record line of this bar
    // reaches up to 50 + 78 + 35 = 163. Moving the stats row or the bar by more than 3 units
    // towards the other makes them overlap.
    panel.progressBar = LevelBar(p, card, 50);
    CoinsBlock(panel, p, card, -170);
    RectTransform* buttons = W::Rect(N(p, "Buttons"), card, W::At({0.5f, 0.5f}, {0, -440}, {860, 180}));
    Engine::UI::Button* collect = DoubleAndCollect(panel, p, buttons, handler);
    Engine::Ref<GameplayHandler> source(&handler);
    // Asked for at call time, so the panel sees the progress at that moment and not the one at
    // build time. Gives 0 once the handler is gone.
    panel.progressSource = [source] {
        const GameplayHandler* h = source.get();
        return h != nullptr ? h->GetProgressPercentage() : 0.0f;
    };
    // Reads the finish line through the handler on every call, so a line set after the panel was
    // built is still found. Without a handler or a line the distance is 0.
    panel.finishLineDistanceSource = [source] {
        const GameplayHandler* h = source.get();
        const auto* line = h != nullptr ? h->finishLine.get() : nullptr;
        return line != nullptr ? line->transform()->position().z : 0.0f;
    };
    return collect;
}

/// The scale under the arrow: zones of x1.2, x1.5, x2, x1.5, x1.2 on an arc about the pivot.
void ArrowScale(const std::string& p, Transform* pivot, float radius) {
    // Angles in degrees from straight up, negative to the left. The ranges only place the drawing;
    // nothing here turns them into a payout.
    struct Zone {
        float from, to;
        const char* label;
        Color colour;
    };
    const Color orange(1.0f, 0.55f, 0.15f, 1), yellow(1.0f, 0.85f, 0.2f, 1), green(0.3f, 0.85f, 0.35f, 1);
    // Each zone starts where the one before it ends, and together they cover -15 to 15. The set is
    // mirrored about 0, so an angle and its negative show the same label.
    const Zone zones[] = {{-15, -8.5f, "x1.2", orange},
                          {-8.5f, -2.5f, "x1.5", yellow},
                          {-2.5f, 2.5f, "x2", green},
                          {2.5f, 8.5f, "x1.5", yellow},
                          {8.5f, 15, "x1.2", orange}};
    int i = 0;
    for (const Zone& z : zones) {
        const float centre = (z.from + z.to) * 0.5f;
        // Arc length of the zone at this radius: the middle zone of 5 degrees at 560 is 560 * 5 *
        // pi / 180, about 48.9 wide.
        const float width = radius * (z.to - z.from) * 3.14159265f / 180.0f;
        RectTransform* arm =
            W::Rect(N(p, "Zone") + std::to_string(i++), pivot, W::At({0.5f, 0.5f}, {0, 0}, {1, 1}));
        // A positive Z rotation turns counter-clockwise, so the sign is flipped to put positive
        // angles on the right. The first zone has its centre at -11.75 and its arm is turned by
        // +11.75, to the left.
        arm->SetLocalEulerAngles({0, 0, -centre});
        // The band is placed straight up the arm by the radius, and the arm's rotation swings it
        // onto the arc and tilts it. One unit of extra width covers the seams between neighbours.
        Image* band = W::Panel(arm->gameObject()->name() + "Band", arm,
                               W::At({0.5f, 0.5f}, {0, radius}, {width + 1.0f, 110}, z.colour));
        band->raycastTarget = false;
        W::Label(arm->gameObject()->name() + "Label", arm,
                 W::At({0.5f, 0.5f}, {0, radius}, {width + 20, 60}, Color::white(), 34.0f), z.label);
    }
}

// The coins screen with a swinging needle over a scale. It has no button row: the multiply and
// collect buttons stand directly on the card, and continueText and buttonsLayout are not set.
Engine::UI::Button* BuildMultiplyVariant(AfterCrashPanel& panel, Transform* root, GameplayHandler& handler) {
    const std::string p = "AfterCrashMultiply";
    RectTransform* card = Frame(panel, p, root, 1240);
    CoinsBlock(panel, p, card, 380);
    constexpr float radius = 560.0f;
    // The pivot lies 380 below the card's centre, so the bands are centred at -380 + 560 = 180 and
    // their 110 height reaches up to 235 at the top of the arc, below the coins inset that ends at
    // 380 - 115 = 265.
    RectTransform* pivot = W::Rect(N(p, "ArrowPivot"), card, W::At({0.5f, 0.5f}, {0, -380}, {40, 40}));
    ArrowScale(p, pivot, radius);
    Image* needle =
        W::Panel(N(p, "Arrow"), pivot, W::At({0.5f, 0.5f}, {0, 0}, {26, radius + 40}, Color::white()));
    // With the pivot at its lower end the needle turns about the hub. Its length of 600 goes 40
    // past the band centres, still inside their outer edge at 615.
    needle->rectTransform()->SetPivot({0.5f, 0.0f});
    needle->raycastTarget = false;
    Image* hub = Picture(N(p, "ArrowHub"), pivot, {0, 0}, {70, 70}, "UI/Circle");
    hub->SetColor(kGold);
    panel.arrowUI = needle->transform();
    auto clip = std::make_shared<Engine::AnimationClip>();
    // One sweep from -14 to 14 degrees takes 0.55 seconds and ping-pong plays it back, so a full
    // swing takes 1.1 seconds. The limits stay inside the scale's 15 degrees, so the needle never
    // points past the outer zones.
    auto curve = Engine::AnimationCurve::EaseInOut(0.0f, -14.0f, 0.55f, 14.0f);
    clip->SetCurve("", Engine::AnimatedProperty::LocalEulerZ, curve);
    clip->wrapMode = Engine::WrapMode::PingPong;
    auto* animation = needle->gameObject()->AddComponent<Engine::Animation>();
    animation->SetClip(clip);
    animation->Play();
    panel.arrowAnimation = animation;

    Text* caption = nullptr;
    Engine::UI::Button* multiply =
        ChoiceButton(N(p, "MultiplyButton"), card, {0, -470}, {560, 170}, kPurple, "0", &caption);
    auto* multiplier = multiply->gameObject()->AddComponent<UI::Buttons::Others::MultiplyCoinsButton>();
    multiplier->rvButton = AddVideo(multiply, "doubleCoins");
    panel.multiplyCoinsButton = multiplier;
    // The x2 text and the video text are the same label in this variant, so a write through one
    // field shows in the other.
    panel.x2Txt = caption;
    panel.rvButton = multiply->GetComponent<Image>();
    panel.rvText = caption;
    // A fully transparent background leaves only the words visible, while the button keeps its tap
    // area. Its caption is not kept.
    Engine::UI::Button* collect = ChoiceButton(N(p, "CollectButton"), card, {0, -640}, {380, 110},
                                               Color(0, 0, 0, 0), W::L("AfterCrash.NoThanks"), nullptr);
    OnCollect(collect, handler);
    panel.continueButton = collect->GetComponent<Image>();
    return collect;
}

}  // namespace

// Without the V2 panels the index is ignored and the standard variant wins. For three variants: V2
// off gives 1, V2 on with index 2 gives 2, and V2 on with index 7 or -1 gives 0.
int AfterCrashPanelBuilder::ChooseVariant(bool enabledEndPanelV2, int indexVariation, int count) {
    // An empty list has no valid index, so -1 matches none of them.
    if (count <= 0) return -1;
    // A list of one has no index 1, so it falls back to its only entry.
    if (!enabledEndPanelV2) return count > 1 ? 1 : 0;
    return indexVariation >= 0 && indexVariation < count ? indexVariation : 0;
}

// Creates every variant in the same way, whichever is chosen, so the returned list always has all
// three; those not in use stay under the canvas but inactive.
std::vector<AfterCrashPanel*> AfterCrashPanelBuilder::Build(GameplayHandler& handler, Transform* canvas) {
    // Comes first because the variant functions fetch sprites by name from the library while they
    // build.
    GameSprites::Register();
    using Builder = Engine::UI::Button* (*)(AfterCrashPanel&, Transform*, GameplayHandler&);
    // The order is part of the contract: indexVariation counts along this list, and ChooseVariant
    // takes entry 1 as the standard panel.
    const std::pair<const char*, Builder> variants[] = {{"AfterCrashPanelOffer", &BuildOfferVariant},
                                                        {"AfterCrashPanel", &BuildStandardVariant},
                                                        {"AfterCrashPanelMultiply", &BuildMultiplyVariant}};
    const auto& ui = Core::Config::ABConfigsHandler::uIConfig;
    // The count must match the length of the list above; with a larger one an index could pass the
    // check and match no panel, leaving the handler's fields unset.
    const int chosen = ChooseVariant(ui.enabledEndPanelV2, ui.indexVariation, 3);
    std::vector<AfterCrashPanel*> panels;
    int index = 0;
    for (const auto& [name, build] : variants) {
        RectTransform* root = W::Stretch(name, canvas);
        auto* panel = root->gameObject()->AddComponent<AfterCrashPanel>();
        panel->canvasGroup = root->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
        // The panel starts invisible and deaf to taps although its object is active; without this
        // its full-screen dim would cover the level and take its taps from the start.
        panel->canvasGroup->SetAlpha(0.0f);
        panel->canvasGroup->SetInteractable(false);
        panel->canvasGroup->SetBlocksRaycasts(false);
        Engine::UI::Button* collect = build(*panel, root, handler);
        if (index == chosen) {
            // These three belong together: the canvas group and the collect button must come from
            // the same panel the handler holds.
            handler.afterCrashPanel = panel;
            handler.afterCrashButtonsCanvasGroup = panel->canvasGroup;
            handler.collectCoinsButton = collect;
        } else {
            root->gameObject()->SetActive(false);
        }
        panels.push_back(panel);
        ++index;
    }
    return panels;
}

}  // namespace Game::Content::Screens
