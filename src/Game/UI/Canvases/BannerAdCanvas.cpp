/*
 * Shows a strip of banner creatives along the bottom of the screen for the local ads service.
 * Build loads the creatives, lays out the widgets once and leaves the strip hidden; visibility
 * events then switch it on and off. Each change of creative goes through ShowCreative, which wraps
 * the index, sets the next rotation time and refills the existing widgets. It is called by Build,
 * at a new showing, and by Update when the rotation time is reached. With an empty list, Current
 * supplies a built-in creative.
 */
#include "Game/UI/Canvases/BannerAdCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Game/Content/ContentColor.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Utils/Serialization/JsonFields.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteLibrary.h"
#include "engine/UI/Text.h"
#include "platform/PublisherSdk/LocalAdsService.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::UI::Canvases {

namespace {

using Content::ContentColor;
using Engine::Color;
using W = Content::Screens::ScreenWidgets;

// White at 0.3 alpha, so an unlit star stays faintly visible and the row still reads as five.
const Color kStarOff(1, 1, 1, 0.3f);

BannerAdCanvas::Creative BuiltInCreative() {
    BannerAdCanvas::Creative ad;
    ad.advertiser = "Skyline Studio";
    ad.title = "Paper Planes";
    ad.subtitle = "Fold, throw and fly further!";
    return ad;
}

// Scales the colour channels but keeps alpha, so a solid colour stays solid: with f = 0.55, a red
// of 0.4 becomes 0.22.
Color Darker(Color c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

}  // namespace

// The result has at least one creative and a rotation time of 5 seconds or more, whatever the
// resource holds. Problems with the resource are logged as warnings and do not stop the build.
BannerAdCanvas::Creatives BannerAdCanvas::LoadCreatives() {
    Creatives loaded;
    std::optional<nlohmann::json> json = Engine::Resources::Load(CreativesResource);
    if (!json) {
        Engine::Debug::LogWarning(std::string("[Ads] banner creatives ") + CreativesResource +
                                  " missing or unreadable; showing the built-in banner");
    } else {
        try {
            // The round trip through text produces the Json type that JsonFields reads.
            Utils::Serialization::JsonFields::Read(
                Utils::Serialization::JsonFields::Json::parse(json->dump()), loaded, CreativesResource);
        } catch (const std::exception& e) {
            Engine::Debug::LogWarning(std::string("[Ads] banner creatives unreadable (") + e.what() +
                                      "); showing the built-in banner");
            // Reading may have filled part of the result before it threw; the reset makes the list
            // empty, so the check below adds the built-in creative.
            loaded = Creatives();
        }
    }
    if (loaded.creatives.empty()) loaded.creatives.push_back(BuiltInCreative());
    // The negated comparison also catches NaN, for which a plain "below 5" test would be false.
    // Exactly 5 is accepted.
    if (!(loaded.rotateSeconds >= 5.0f)) {
        Engine::Debug::LogWarning("[Ads] banner rotateSeconds below 5 s; using 30 s");
        loaded.rotateSeconds = 30.0f;
    }
    return loaded;
}

// Rounds to whole stars: 4.4 lights 4, 4.5 lights 5, and 7 is clamped to 5. NaN and infinity light
// none, since rounding them to an integer has no meaningful result.
int BannerAdCanvas::LitStars(float rating) {
    if (!std::isfinite(rating)) return 0;
    return static_cast<int>(std::lround(std::clamp(rating, 0.0f, 5.0f)));
}

BannerAdCanvas* BannerAdCanvas::Build() {
    Engine::GameObject* root = W::Canvas("BannerAdCanvas", SortingOrder);
    Engine::Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<BannerAdCanvas>();
    canvas->creatives = LoadCreatives();

    auto stripAt = W::At({0.5f, 0.0f}, {0, 0}, {0, Height}, Color::white());
    // Anchored to both bottom corners, the strip takes its parent's full width, to which the zero
    // width above adds nothing; only Height is fixed.
    stripAt.anchorMin = {0, 0};
    stripAt.anchorMax = {1, 0};
    stripAt.pivot = {0.5f, 0.0f};
    Engine::UI::Image* back = W::Panel("BannerAd", root->transform(), stripAt);
    canvas->background = back;
    canvas->strip = back->gameObject();
    Engine::Transform* t = back->transform();
    canvas->iconFrame = W::Panel(
        "IconFrame", t, W::At({0.0f, 0.5f}, {24, 0}, {116, 116}, Color::white(), 48, "UI/RoundedRect"));
    // This and the other child images ignore raycasts, so that taps on them fall through to the
    // strip's image, which carries the button.
    canvas->iconFrame->raycastTarget = false;
    canvas->icon = W::Panel("Icon", canvas->iconFrame->transform(),
                            W::At({0.5f, 0.5f}, {0, 0}, {92, 92}, Color::white(), 48, "Game/Plane"));
    canvas->icon->raycastTarget = false;

    auto left = [](Engine::UI::Text* text) {
        text->SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
        return text;
    };
    canvas->title =
        left(W::Label("Title", t, W::At({0.0f, 0.5f}, {165, 36}, {600, 56}, Color::white(), 42), ""));
    canvas->subtitle = left(
        W::Label("Subtitle", t, W::At({0.0f, 0.5f}, {165, -8}, {600, 40}, Color(1, 1, 1, 0.9f), 28), ""));
    for (int i = 0; i < 5; ++i) {
        // Stars are 30 wide and 34 apart, which leaves gaps of 4: x runs 165, 199, 233, 267, 301,
        // and the rating text follows at 340.
        Engine::UI::Image* star = W::Panel("Star" + std::to_string(i), t,
                                           W::At({0.0f, 0.5f}, {165.0f + 34.0f * static_cast<float>(i), -46},
                                                 {30, 30}, Color::white(), 48, "UI/Star"));
        star->raycastTarget = false;
        canvas->stars.emplace_back(star);
    }
    canvas->ratingText = left(
        W::Label("Rating", t, W::At({0.0f, 0.5f}, {340, -46}, {180, 36}, Color(1, 1, 1, 0.85f), 26), ""));

    canvas->ctaButton =
        W::Panel("Cta", t, W::At({1.0f, 0.5f}, {-28, 0}, {220, 84}, Color::white(), 48, "UI/RoundedRect"));
    canvas->ctaButton->raycastTarget = false;
    canvas->ctaText = W::Label("CtaText", canvas->ctaButton->transform(),
                               W::At({0.5f, 0.5f}, {0, 0}, {210, 70}, Color::white(), 38), "");
    Engine::UI::Image* tag =
        W::Panel("AdTag", t,
                 W::At({0.0f, 1.0f}, {6, -6}, {44, 28}, Color(1.0f, 0.85f, 0.2f, 1), 48, "UI/RoundedRect"));
    tag->raycastTarget = false;
    W::Label("AdTagText", tag->transform(),
             W::At({0.5f, 0.5f}, {0, 0}, {44, 26}, Color(0.1f, 0.1f, 0.1f, 1), 20), "Ad");

    // The whole strip is the ad's link.
    auto* link = back->gameObject()->AddComponent<Engine::UI::Button>();
    link->onClick.Subscribe(canvas, [canvas] { canvas->OnTapped(); });
    canvas->ShowCreative(0);
    // Hiding the strip alone leaves this component, which sits on the root, enabled to hear
    // visibility events.
    canvas->strip->SetActive(false);
    return canvas;
}

void BannerAdCanvas::OnEnable() {
    _ads = dynamic_cast<Platform::PublisherSdk::LocalAdsService*>(
        &Platform::PublisherSdk::PublisherSdk::Get().Ads());
    if (_ads == nullptr) return;
    _ads->OnBannerVisibilityChanged.Subscribe(this, &BannerAdCanvas::OnBannerVisibilityChanged);
    // Picks up the state as it is at subscription, since changes made before it were not heard.
    OnBannerVisibilityChanged(_ads->IsBannerVisible());
}

void BannerAdCanvas::OnDisable() {
    if (_ads == nullptr) return;
    _ads->OnBannerVisibilityChanged.Unsubscribe(this, &BannerAdCanvas::OnBannerVisibilityChanged);
    _ads = nullptr;
}

bool BannerAdCanvas::IsShowing() const {
    const Engine::GameObject* go = strip.get();
    return go != nullptr && go->activeSelf();
}

// The modulo keeps the index valid even if the list has become shorter, and the static fallback
// outlives the call, so a reference to it can be returned for an empty list.
const BannerAdCanvas::Creative& BannerAdCanvas::Current() const {
    static const Creative builtIn = BuiltInCreative();
    return creatives.creatives.empty() ? builtIn : creatives.creatives[_index % creatives.creatives.size()];
}

void BannerAdCanvas::OnBannerVisibilityChanged(bool visible) {
    // A repeated notification is ignored, so it neither skips a creative nor restarts the rotation
    // time.
    if (visible == IsShowing()) return;
    if (visible) {
        // Each showing brings the next advertiser, as a banner network's fill does.
        ShowCreative(_shownOnce ? _index + 1 : _index);
        // The first showing keeps the current creative. With three creatives and no timed rotation
        // in between, the showings run 0, 1, 2, 0.
        _shownOnce = true;
    }
    if (Engine::GameObject* go = strip.get()) go->SetActive(visible);
}

void BannerAdCanvas::Update() {
    // A hidden strip does not rotate, and the real-time clock keeps the rotation independent of
    // the game's time scale.
    if (!IsShowing() || Engine::Time::realtimeSinceStartup() < _nextRotation) return;
    ShowCreative(_index + 1);
}

void BannerAdCanvas::ShowCreative(size_t index) {
    // Callers pass _index + 1 unwrapped: with three creatives, 3 becomes 0. The index must be
    // stored before Current is called, because that reads it.
    _index = creatives.creatives.empty() ? 0 : index % creatives.creatives.size();
    _nextRotation = Engine::Time::realtimeSinceStartup() + creatives.rotateSeconds;
    const Creative& ad = Current();
    const Color base = ContentColor::Parse(ad.background, Color(0.12f, 0.44f, 0.7f, 1), "banner background");
    const Color accent = ContentColor::Parse(ad.accent, Color(1.0f, 0.78f, 0.24f, 1), "banner accent");
    if (Engine::UI::Image* i = background.get()) i->SetColor(base);
    if (Engine::UI::Image* i = iconFrame.get()) i->SetColor(Darker(base, 0.55f));
    if (Engine::UI::Image* i = icon.get()) {
        if (!Engine::UI::SpriteLibrary::Has(ad.icon))
            Engine::Debug::LogWarning("[Ads] banner icon '" + ad.icon +
                                      "' is no sprite; the plane stands in");
        i->SetSprite(
            Engine::UI::SpriteLibrary::Get(Engine::UI::SpriteLibrary::Has(ad.icon) ? ad.icon : "Game/Plane"));
    }
    if (Engine::UI::Text* text = title.get()) text->SetText(ad.title);
    if (Engine::UI::Text* text = subtitle.get()) text->SetText(ad.subtitle);
    const int lit = LitStars(ad.rating);
    // Star i is lit while i is below lit: a rating of 3.6 rounds to 4, so stars 0 to 3 turn gold
    // and star 4 stays faint.
    for (size_t i = 0; i < stars.size(); ++i)
        if (Engine::UI::Image* star = stars[i].get())
            star->SetColor(static_cast<int>(i) < lit ? Color(1.0f, 0.82f, 0.2f, 1) : kStarOff);
    if (Engine::UI::Text* text = ratingText.get()) {
        char value[16];
        // The text keeps one decimal where the stars are rounded, so 4.3 stands beside four lit
        // stars. Clamped to 0 to 5, a finite rating takes three characters and the terminator,
        // well within the buffer.
        std::snprintf(value, sizeof value, "%.1f", static_cast<double>(std::clamp(ad.rating, 0.0f, 5.0f)));
        text->SetText(value);
    }
    if (Engine::UI::Image* i = ctaButton.get()) i->SetColor(accent);
    if (Engine::UI::Text* text = ctaText.get()) {
        text->SetText(ad.cta);
        // Dark letters on a light button, white on a dark one.
        const float light = 0.299f * accent.r + 0.587f * accent.g + 0.114f * accent.b;
        // An accent of (1.0, 0.78, 0.24) gives 0.299 + 0.458 + 0.027 = 0.784, above 0.6, so the
        // letters take the strip's own colour darkened to 0.7 of its brightness.
        text->SetColor(light > 0.6f ? Darker(base, 0.7f) : Color::white());
    }
}

void BannerAdCanvas::OnTapped() {
    // A real banner opens the advertiser's store page; the stand-in notes the click.
    Engine::Debug::Log("[Ads] banner tapped: " + Current().title + " (" + Current().advertiser + ")");
}

void BannerAdCanvas::OnCloned(const Engine::CloneMap& map) {
    map.Remap(strip);
    map.Remap(background);
    map.Remap(iconFrame);
    map.Remap(icon);
    map.Remap(title);
    map.Remap(subtitle);
    for (auto& star : stars) map.Remap(star);
    map.Remap(ratingText);
    map.Remap(ctaButton);
    map.Remap(ctaText);
    // The copy finds the service and subscribes in its own OnEnable; a pointer carried over would
    // stand for a subscription it never made.
    _ads = nullptr;
}

}  // namespace Game::UI::Canvases
