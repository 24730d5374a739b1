/*
 * Assembles the developer tools in code, and both entry points return at once unless the
 * application reports a developer run. The start-up step passes one DebugPages object from the SDK
 * to the overlay and to the game's page registration, so both work on the same pages. The level
 * step creates the key-command object and two separate canvases. Each canvas component gets its
 * widgets by assignment to its fields, and no pointer to what was built is kept or returned here.
 */
#include "Game/Content/Tools/DeveloperToolsBuilder.h"

#include <string>

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/UI/Buttons/Others/DebugMenuButtons.h"
#include "Game/UI/Buttons/Others/DebugMenuSelectLevelButton.h"
#include "Game/UI/Canvases/DebugMenuCanvas.h"
#include "Game/UI/Canvases/FlightCheats/FlightCheatsCanvas.h"
#include "Game/UI/Canvases/FlightCheats/FlightTelemetryVectors.h"
#include "Game/UI/Others/DebugMenuLevelSelectWindow.h"
#include "Game/Utils/Others/DeveloperCommands.h"
#include "Game/qmr/MyCustomDebugger.h"
#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "platform/PublisherSdk/DebugMenuOverlay.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Content::Tools {

using Engine::Color;
using Engine::GameObject;
using W = Screens::ScreenWidgets;

namespace {

// Shared by the debug menu's full-screen sheet and the flight cheats panel; at alpha 0.92 a little
// of the game still shows through.
const Color kSheet(0.08f, 0.09f, 0.14f, 0.92f);
const Color kBlue(0.25f, 0.5f, 0.9f, 1.0f);
const Color kGreen(0.3f, 0.7f, 0.35f, 1.0f);
const Color kGrey(0.45f, 0.45f, 0.5f, 1.0f);

// The position is an offset from the middle of the parent's bottom edge, so a larger y moves the
// button up. Each caller still has to add the command component and give it the returned button.
Engine::UI::Button* CommandButton(const std::string& name, Engine::Transform* parent,
                                  Engine::Vector2 position, const std::string& label, Color color) {
    return W::Button(name, parent, W::At({0.5f, 0.0f}, position, {300, 110}, color, 40, "UI/RoundedRect"),
                     label, W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 40));
}

// Makes an empty readout line anchored to the parent's top left corner, so y is negative and grows
// downwards. The box is 1.4 times the font size: the default 34 gives 47.6, which just fits the
// callers' step of 50.
Engine::UI::Text* Line(const std::string& name, Engine::Transform* parent, float y, float size = 34.0f) {
    Engine::UI::Text* text =
        W::Label(name, parent, W::At({0.0f, 1.0f}, {20, y}, {600, size * 1.4f}, Color::white(), size), "");
    text->SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    text->outlineWidth = 2.0f;
    return text;
}

// Builds the menu in its hidden state and fills the fields of DebugMenuCanvas and the level window
// as the widgets are made.
void BuildDebugMenu() {
    GameObject* canvas = W::Canvas("DebugMenuCanvas", DeveloperToolsBuilder::DebugMenuSortingOrder);
    auto* group = canvas->AddComponent<Engine::UI::CanvasGroup>();
    // All three settings are needed to hide the menu. Alpha 0 only stops the drawing, and the
    // invisible full-screen sheet would still catch touches meant for the game below it.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    auto* menu = canvas->AddComponent<UI::Canvases::DebugMenuCanvas>();
    menu->canvasGroup = group;
    // The sheet comes first because later siblings are drawn over earlier ones.
    W::Stretch("Sheet", canvas->transform())
        ->gameObject()
        ->AddComponent<Engine::UI::Image>()
        ->SetColor(kSheet);
    W::Label("DebugMenuTitle", canvas->transform(),
             W::At({0.5f, 1.0f}, {0, -80}, {900, 90}, Color::white(), 60), "Debug menu");
    menu->distanceOverAttemptTxt =
        W::Label("DistanceOverAttempt", canvas->transform(),
                 W::At({0.5f, 1.0f}, {0, -170}, {1000, 60}, Color::white(), 36), "");

    // The level list: a grid filled from the universes when the window starts.
    Engine::UI::RectTransform* list =
        W::Rect("LevelSelectWindow", canvas->transform(), W::At({0.5f, 1.0f}, {0, -240}, {1000, 1100}));
    // Three columns take 3 x 320 + 2 x 20 = 1000, exactly the list's width. Nine rows take 9 x 100
    // + 8 x 20 = 1060 of the 1100 height, so a change to a cell or gap should be checked against
    // both.
    auto* grid = list->gameObject()->AddComponent<Engine::UI::GridLayoutGroup>();
    grid->SetCellSize({320, 100});
    grid->SetSpacing({20, 20});
    auto* window = list->gameObject()->AddComponent<UI::Others::DebugMenuLevelSelectWindow>();
    window->selectLevelButtonsParent = list;
    // The template lives outside the list, otherwise the grid would count it as one of its cells.
    Engine::UI::RectTransform* templates = W::Stretch("Templates", canvas->transform());
    Engine::UI::Button* levelButton =
        W::Button("SelectLevelButton", templates,
                  W::At({0.5f, 0.5f}, {0, 0}, {320, 100}, kBlue, 40, "UI/RoundedRect"), "", {});
    auto* select = levelButton->gameObject()->AddComponent<UI::Buttons::Others::DebugMenuSelectLevelButton>();
    select->button = levelButton;
    select->levelNameText =
        W::FillLabel(levelButton->transform(), W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 38), "");
    // Inactive, so the pattern itself is neither drawn nor clickable; the window receives it
    // through the field set next.
    levelButton->gameObject()->SetActive(false);
    window->debugMenuSelectLevelButtonTemplate = select;

    using namespace UI::Buttons::Others;
    Engine::Transform* parent = canvas->transform();
    // The buttons are 300 wide and 340 apart, which leaves gaps of 40. The close button is 150
    // lower and 110 high, so the gap between the rows is 40 as well.
    auto* coins = CommandButton("GetCoinsButton", parent, {-340, 300}, "Lots of coins", kGreen);
    coins->gameObject()->AddComponent<DebugMenuGetCoinsButton>()->button = coins;
    auto* time = CommandButton("TimeScaleButton", parent, {0, 300}, "Time x1 / x10", kBlue);
    time->gameObject()->AddComponent<ToggleTimescaleButton>()->button = time;
    auto* finish = CommandButton("FinishLevelButton", parent, {340, 300}, "Finish level", kBlue);
    finish->gameObject()->AddComponent<FinishLevelButton>()->button = finish;
    auto* close = CommandButton("DebugMenuCloseButton", parent, {0, 150}, "Close", kGrey);
    close->gameObject()->AddComponent<DebugMenuCloseButton>()->button = close;
}

// Reads the plane's drag handler from refs during the call, so it has to be assigned there
// beforehand; a later assignment does not reach the panel through this code.
void BuildFlightCheats(Levels::LevelSceneReferences& refs) {
    using UI::Canvases::FlightCheats::FlightCheatsCanvas;
    GameObject* canvas = W::Canvas("FlightCheatsCanvas", DeveloperToolsBuilder::FlightCheatsSortingOrder);
    auto* group = canvas->AddComponent<Engine::UI::CanvasGroup>();
    auto* cheats = canvas->AddComponent<FlightCheatsCanvas>();
    cheats->canvasGroup = group;
    cheats->toggleKeyEnabled = true;
    cheats->telemetryVectors = canvas->AddComponent<UI::Canvases::FlightCheats::FlightTelemetryVectors>();
    Engine::UI::Image* sheet = W::Panel("FlightCheatsSheet", canvas->transform(),
                                        W::At({0.0f, 1.0f}, {20, -260}, {640, 760}, kSheet, 24));
    Engine::Transform* box = sheet->transform();
    // Both sections stretch over the same sheet instead of stacking, so their offsets all count
    // from its top: telemetry ends with the line at -420 and launch starts at -490. Hiding one
    // section does not move the other.
    Engine::UI::RectTransform* telemetry = W::Stretch("TelemetrySection", box);
    cheats->telemetrySection = telemetry->gameObject();
    cheats->altitudeText = Line("Altitude", telemetry, -20);
    cheats->velocityText = Line("Velocity", telemetry, -70);
    cheats->angleOfAttackText = Line("AoA", telemetry, -120);
    cheats->liftCoefficientText = Line("LiftC", telemetry, -170);
    cheats->dragCoefficientText = Line("DragC", telemetry, -220);
    cheats->liftForceText = Line("LiftF", telemetry, -270);
    cheats->dragForceText = Line("DragF", telemetry, -320);
    cheats->isStallingText = Line("Stalling", telemetry, -370);
    cheats->pullForceText = Line("Force", telemetry, -420);
    Engine::UI::RectTransform* launch = W::Stretch("LaunchSection", box);
    cheats->launchSection = launch->gameObject();
    cheats->pullValueText = Line("PullValue", launch, -490);
    cheats->pullSlider = W::Slider("PullSlider", launch, W::At({0.5f, 1.0f}, {0, -570}, {560, 50}), kBlue);
    // The trailing underscore is needed because auto is a C++ keyword.
    Engine::UI::Button* auto_ = W::Button(
        "AutoLaunchButton", launch, W::At({0.5f, 1.0f}, {0, -650}, {400, 100}, kGreen, 40, "UI/RoundedRect"),
        "Auto launch", W::At({0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white(), 40));
    cheats->autoLaunchButton = auto_;
    // Comes after the widget fields are set, so the canvas is fully wired whichever of them
    // Initialize uses.
    cheats->Initialize(refs.planeDragHandler.get());
    // Hidden until F2.
    cheats->SetVisible(false);
}

}  // namespace

void DeveloperToolsBuilder::BuildStartup() {
    if (!Engine::Application::isDevToolsRun()) return;
    Platform::PublisherSdk::DebugPages& pages = Platform::PublisherSdk::PublisherSdk::Get().Debug();
    Platform::PublisherSdk::DebugMenuOverlay::Create(pages);
    qmr::MyCustomDebugger::Register(pages);
}

// Repeats the developer check because it does not rely on BuildStartup having run. There is no
// guard against a second call, which would build another set of canvases, so call it once per
// level.
void DeveloperToolsBuilder::BuildLevel(Levels::LevelSceneReferences& refs) {
    if (!Engine::Application::isDevToolsRun()) return;
    GameObject::Create("DeveloperCommands")->AddComponent<Utils::Others::DeveloperCommands>()->keysEnabled =
        true;
    BuildDebugMenu();
    BuildFlightCheats(refs);
}

}  // namespace Game::Content::Tools
