/*
 * Builds the flight gauges in code under a given canvas: a dial with needle, number, rocket meter
 * and accelerometer, and a strip of altitude markers. Build registers the pictures, puts the HUD
 * component on the canvas and then makes the two gauges. The builders create the objects and hand
 * them to the gauge components through public fields. The altimeter starts invisible and is shown
 * through the static launch event; its markers come from a factory function it is given.
 */
#include "Game/Content/Screens/HudBuilder.h"

#include <string>

#include "Game/Content/Screens/BoostButtonLooks.h"
#include "Game/Content/Screens/GameSprites.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/UI/Others/Altimeter.h"
#include "Game/UI/Others/HUD.h"
#include "Game/UI/Others/RocketMeter.h"
#include "Game/UI/Speedometers/Accelerometer.h"
#include "Game/UI/Speedometers/Speedometer.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Game::Content::Screens {

using Engine::Color;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using W = ScreenWidgets;

namespace {

const Color kTeal(0.45f, 0.88f, 0.82f, 1.0f);

/// The rocket gauge over the dial: a rounded plate with the rocket on it and a light strip
/// sweeping across, clipped to the plate.
void BuildRocketMeter(UI::Speedometers::Speedometer& speedometer, Engine::Transform* dial) {
    Image* plate = W::Panel(
        "RocketMeter", dial,
        W::At({0.5f, 0.5f}, {0, 200}, {170, 70}, Color(0.93f, 0.36f, 0.18f, 1), 48.0f, "UI/RoundedRect"));
    plate->raycastTarget = false;
    // The shine is 120 tall on a plate 70 tall, and tilted as well, so without this mask it would
    // stick out above and below.
    plate->gameObject()->AddComponent<Engine::UI::RectMask2D>();
    Image* rocket = W::Panel("RocketMeterIcon", plate->transform(),
                             W::At({0.5f, 0.5f}, {0, 0}, {60, 60}, Color::white(), 48.0f, "Game/Rocket"));
    rocket->rectTransform()->SetLocalEulerAngles({0, 0, -90});
    rocket->raycastTarget = false;
    Image* shine = W::Panel("RocketMeterShine", plate->transform(),
                            W::At({0.5f, 0.5f}, {0, 0}, {36, 120}, Color(1, 1, 1, 0.45f)));
    shine->rectTransform()->SetLocalEulerAngles({0, 0, -20});
    shine->raycastTarget = false;
    auto* meter = plate->gameObject()->AddComponent<UI::Others::RocketMeter>();
    meter->image = plate;
    meter->shine = shine->rectTransform();
    speedometer.rocketMeter = plate->gameObject();
}

/// The speeding-up / steady / slowing-down indicator at the dial's upper right.
void BuildAccelerometer(Engine::Transform* dial) {
    RectTransform* holder = W::Rect("Accelerometer", dial, W::At({1.0f, 0.5f}, {40, 40}, {80, 80}));
    auto* accelerometer = holder->gameObject()->AddComponent<UI::Speedometers::Accelerometer>();
    RectTransform* container =
        W::Rect("AccelerometerIndicators", holder->transform(), W::At({0.5f, 0.5f}, {0, 0}, {80, 80}));
    // The three indicators lie on the same spot, so each starts switched off; two at once would be
    // drawn over each other. Up and down share one picture, told apart by colour and a turn of 180
    // degrees.
    auto indicator = [&](const char* name, const char* sprite, Color colour, float turn) {
        Image* image = W::Panel(name, container->transform(),
                                W::At({0.5f, 0.5f}, {0, 0}, {72, 72}, colour, 48.0f, sprite));
        image->rectTransform()->SetLocalEulerAngles({0, 0, turn});
        image->raycastTarget = false;
        image->gameObject()->SetActive(false);
        return image->gameObject();
    };
    accelerometer->upIndex = indicator("AccelerometerUp", "Game/AccelUp", Color(0.3f, 0.9f, 0.4f, 1), 0.0f);
    accelerometer->downIndex =
        indicator("AccelerometerDown", "Game/AccelUp", Color(1.0f, 0.35f, 0.3f, 1), 180.0f);
    accelerometer->stableIndex =
        indicator("AccelerometerSteady", "Game/AccelSteady", Color(0.85f, 0.9f, 1.0f, 1), 0.0f);
    accelerometer->container = container->gameObject();
    // The component sits on the holder, which stays active, so this hides the indicators without
    // switching off the accelerometer itself.
    container->gameObject()->SetActive(false);
}

void BuildSpeedometer(Engine::Transform* canvas) {
    Image* dial = W::Panel("Speedometer", canvas,
                           W::At({0.0f, 0.0f}, {36, 300}, {330, 330}, Color::white(), 48.0f, "Game/Gauge"));
    dial->raycastTarget = false;
    auto* speedometer = dial->gameObject()->AddComponent<UI::Speedometers::Speedometer>();
    speedometer->canvasGroup = dial->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    Image* needle = W::Panel("SpeedometerNeedle", dial->transform(),
                             W::At({0.5f, 0.5f}, {0, 0}, {150, 150}, Color::white(), 48.0f, "Game/Needle"));
    // The pivot sits near the needle's lower end, 0.094 of its 150 units or about 14 units up, so
    // a turn swings it round that point instead of its middle. The zero position then lays that
    // point on the dial's centre.
    needle->rectTransform()->SetPivot({0.5f, 0.094f});
    needle->rectTransform()->SetAnchoredPosition({0, 0});
    needle->raycastTarget = false;
    speedometer->needleTransform = needle->transform();
    speedometer->speedNumberText =
        W::Label("SpeedometerNumber", dial->transform(),
                 W::At({0.5f, 0.5f}, {0, -80}, {220, 80}, Color::white(), 62.0f), "0");
    speedometer->speedNumberText->SetBold(true);
    W::Label("SpeedometerUnit", dial->transform(), W::At({0.5f, 0.5f}, {0, -128}, {200, 40}, kTeal, 30.0f),
             "km/h");
    BuildRocketMeter(*speedometer, dial->transform());
    BuildAccelerometer(dial->transform());
    if (BoostButtonLooks::RocketOnSpeedometer())
        speedometer->speedometerUseRocketButton = BoostButtonLooks::BuildSpeedometerRocket(dial->transform());
    auto* good = dial->gameObject()->AddComponent<UI::Speedometers::GoodSpeedometer>();
    good->speedometer = speedometer;
    // Setup comes last, when the canvas group, needle, number, rocket meter and optional rocket
    // button are in their fields; a new part belongs above this call.
    speedometer->Setup();
}

void BuildAltimeter(Engine::Transform* canvas) {
    Image* window = W::Panel(
        "Altimeter", canvas,
        W::At({0.0f, 0.5f}, {24, 80}, {150, 640}, Color(0.08f, 0.1f, 0.2f, 0.55f), 48.0f, "UI/RoundedRect"));
    window->raycastTarget = false;
    window->gameObject()->AddComponent<Engine::UI::RectMask2D>();
    auto* altimeter = window->gameObject()->AddComponent<UI::Others::Altimeter>();
    auto* group = window->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    altimeter->canvasGroup = group;
    RectTransform* column =
        W::Rect("AltimeterColumn", window->transform(), W::At({0.5f, 0.5f}, {0, 0}, {150, 10}));
    // With the pivot on its top edge the column hangs down from the window's centre: markers sit
    // at negative y, the highest altitude first.
    column->SetPivot({0.5f, 1.0f});
    altimeter->verticalLayoutGroup = column;
    altimeter->spacing = 40.0f;
    // Captured by value because the altimeter keeps the factory and may run it after this function
    // has returned. A later change to spacing does not reach the factory, which goes on using 40.
    const float g = altimeter->spacing;
    altimeter->markerFactory = [g](RectTransform* parent, int altitude, bool big) {
        // Rows count down from the top altitude, which is index 0. The extra half row puts a
        // marker in the middle of its row: with a spacing of 40 the top marker lands at y -20, and
        // one two steps lower at -(2 + 0.5) * 40 = -100.
        const int index = (UI::Others::Altimeter::MAX_ALTITUDE_VARIANCE - altitude) /
                          UI::Others::Altimeter::ALTITUDE_BETWEEN_ALTITUDE_MARKERS;
        const float y = -(static_cast<float>(index) + 0.5f) * g;
        const std::string name = (big ? "AltitudeMarkerBig" : "AltitudeMarker") + std::to_string(altitude);
        auto* tick = Engine::GameObject::Create(name, parent)->AddComponent<RectTransform>();
        // The pivot is at the left middle, so ticks 24 and 46 wide start on the same line, 12 in
        // from the column's left edge.
        tick->Set({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {12, y},
                  {big ? 46.0f : 24.0f, big ? 6.0f : 4.0f});
        auto* image = tick->gameObject()->AddComponent<Image>();
        image->SetColor(big ? Color::white() : Color(1, 1, 1, 0.6f));
        image->raycastTarget = false;
        if (!big) return;
        auto* marker = tick->gameObject()->AddComponent<UI::Others::BigAltitudeMarker>();
        auto* label = Engine::GameObject::Create("Number", tick)->AddComponent<RectTransform>();
        label->Set({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {56, 0}, {80, 36});
        auto* text = label->gameObject()->AddComponent<Engine::UI::Text>();
        text->SetFontSize(30.0f);
        text->SetText(std::to_string(altitude));
        text->raycastTarget = false;
        marker->numberText = text;
    };
    Image* pointer = W::Panel("AltimeterPointer", window->transform(),
                              W::At({0.5f, 0.5f}, {0, 0}, {150, 6}, Color(1.0f, 0.84f, 0.25f, 1)));
    pointer->raycastTarget = false;
    // Shown with the plane in the air; it fades itself out at the flag pole and the finish line.
    Engine::Ref<UI::Others::Altimeter> target(altimeter);
    // The event is static and can outlive this altimeter, so the callback goes through a Ref and
    // does nothing when that gives null.
    UI::Handlers::Others::PlaneDragHandler::onLaunchedPlane.Subscribe(altimeter, [target] {
        if (UI::Others::Altimeter* a = target.get()) a->Toggle(true);
    });
}

}  // namespace

void HudBuilder::Build(Engine::Transform* canvas) {
    GameSprites::Register();
    // BuildTopBar in LevelScreensBuilder fetches this component from the same canvas for its
    // buttons, so it has to be there before that runs.
    canvas->gameObject()->AddComponent<UI::Others::HUD>();
    BuildSpeedometer(canvas);
    BuildAltimeter(canvas);
}

}  // namespace Game::Content::Screens
