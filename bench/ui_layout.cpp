// Lays out and hit-tests a canvas of 2,000 elements: a vertical list of 400 rows, each row a
// horizontal group of four images. Goal: one full layout pass under 1 ms.
// BM_ScreenFrame: one frame of the screens a level carries as the game builds them (top bar and
// counters, navigation bar, gauges, rate prompt) at each moment of an attempt: the upgrade screen
// with its cards, the in-flight HUD, the after-crash panel; with a world-space distance label over
// the plane and two texts that change every frame: layout, a hit test and the draw list, each
// under 1 ms.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Screens/AfterCrashPanelBuilder.h"
#include "Game/Content/Screens/LevelScreensBuilder.h"
#include "Game/Content/Screens/ScreenWidgets.h"
#include "Game/Content/Screens/UpgradeCardsBuilder.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"
#include "Game/UI/Others/AfterCrashPanel.h"
#include "Game/UI/Others/Altimeter.h"
#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"
#include "Game/UI/Speedometers/Speedometer.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Draw2DList.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasDrawList.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/Text.h"
#include "engine/UI/UISystem.h"
#include "engine/UI/VerticalLayoutGroup.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

constexpr int kRows = 400;
constexpr int kCellsPerRow = 4;

struct Scene {
    RectTransform* canvas = nullptr;
    RectTransform* list = nullptr;
    int elements = 0;
};

Scene Build() {
    FrameLoop::Reset();
    Debug::SetConsoleEnabled(false);
    Scene s;
    GameObject* root = GameObject::Create("Canvas");
    s.canvas = root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Canvas::UpdateRootCanvases();

    GameObject* listObject = GameObject::Create("List", s.canvas);
    s.list = listObject->AddComponent<RectTransform>();
    s.list->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* column = listObject->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(2);
    column->SetChildForceExpandHeight(false);
    for (int r = 0; r < kRows; ++r) {
        GameObject* row = GameObject::Create("Row", s.list);
        row->AddComponent<RectTransform>();
        auto* rowGroup = row->AddComponent<HorizontalLayoutGroup>();
        rowGroup->SetSpacing(4);
        auto* rowSize = row->AddComponent<LayoutElement>();
        rowSize->SetPreferredHeight(4);
        ++s.elements;
        for (int c = 0; c < kCellsPerRow; ++c) {
            GameObject* cell = GameObject::Create("Cell", row->GetComponent<RectTransform>());
            cell->AddComponent<RectTransform>();
            cell->AddComponent<Image>();
            auto* size = cell->AddComponent<LayoutElement>();
            size->SetPreferredWidth(static_cast<float>(50 + 10 * c));
            size->SetFlexibleWidth(static_cast<float>(c));
            ++s.elements;
        }
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(s.list);
    return s;
}

void BM_FullLayoutPass(benchmark::State& state) {
    Scene s = Build();
    bool wide = false;
    for (auto _ : state) {
        // A new width changes every rectangle, so the pass really moves all 2,000.
        wide = !wide;
        s.list->SetOffsetMax({wide ? -40.0f : 0.0f, 0.0f});
        LayoutRebuilder::ForceRebuildLayoutImmediate(s.list);
        benchmark::ClobberMemory();
    }
    state.counters["elements"] = static_cast<double>(s.elements);
    FrameLoop::Reset();
}
BENCHMARK(BM_FullLayoutPass)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    [[maybe_unused]] Scene s = Build();
    std::vector<RaycastResult> hits;
    float y = 0.0f;
    for (auto _ : state) {
        y = y > 1900.0f ? 0.0f : y + 37.0f;
        EventSystem::RaycastAll({300.0f, y}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    FrameLoop::Reset();
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

void BM_DrawList(benchmark::State& state) {
    [[maybe_unused]] Scene s = Build();
    Draw2DList list;
    for (auto _ : state) {
        list.Clear();
        CanvasDrawList::Build(list);
        benchmark::DoNotOptimize(list.shapeCount());
    }
    FrameLoop::Reset();
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

/// The screens of the level canvas for one of the three moments of an attempt; the two texts that
/// change every frame are returned through distance and speed.
void BuildScreen(int moment, Game::Content::Levels::LevelSceneReferences& references, Text*& speed) {
    Game::Content::Screens::LevelScreensBuilder::Build(references);
    speed = references.coinsCounter ? references.coinsCounter->text.get() : nullptr;
    GameObject* canvas = Game::Content::Screens::ScreenWidgets::Canvas("LevelCanvas", 20);
    if (moment == 0) {
        // The upgrade screen: the three cards and tap to fly.
        auto* panelRect =
            GameObject::Create("UpgradesPanel", canvas->transform())->AddComponent<RectTransform>();
        panelRect->Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 470}, {1020, 220});
        auto* panel = panelRect->gameObject()->AddComponent<Game::UI::Panel::Upgrades::UpgradesPanel>();
        Game::Content::Screens::UpgradeCardsBuilder::Build(*panel, panelRect);
    } else if (moment == 1) {
        // In flight: the speedometer's number changes with the distance.
        if (auto* gauge = GameObject::FindObjectOfType<Game::UI::Speedometers::Speedometer>(true)) {
            gauge->canvasGroup->SetAlpha(1.0f);
            speed = gauge->speedNumberText.get();
        }
        if (auto* altimeter = GameObject::FindObjectOfType<Game::UI::Others::Altimeter>(true))
            altimeter->canvasGroup->SetAlpha(1.0f);
    } else {
        // The after-crash panel in use, faded in; the arrow's product would change each frame.
        auto* handler =
            GameObject::Create("GameplayHandler")->AddComponent<Game::Handlers::GameplayHandler>();
        Game::Content::Screens::AfterCrashPanelBuilder::Build(*handler, canvas->transform());
        if (auto* panel = handler->afterCrashPanel.get()) {
            panel->canvasGroup->SetAlpha(1.0f);
            speed = panel->coinText.get();
        }
    }
}

void BM_ScreenFrame(benchmark::State& state) {
    static const char* const kMoments[] = {"upgrade screen", "in-flight HUD", "after-crash panel"};
    const int moment = static_cast<int>(state.range(0));
    state.SetLabel(kMoments[moment]);
    FrameLoop::Reset();
    Debug::SetConsoleEnabled(false);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    auto* references =
        GameObject::Create("Level")->AddComponent<Game::Content::Levels::LevelSceneReferences>();
    Text* speed = nullptr;
    BuildScreen(moment, *references, speed);
    // The distance label over the plane, drawn in the world.
    GameObject* labelCanvas = GameObject::Create("DistanceLabel");
    auto* labelRect = labelCanvas->AddComponent<RectTransform>();
    labelCanvas->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    labelRect->SetSizeDelta({400, 120});
    labelRect->SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    labelCanvas->transform()->SetPosition(Vector3(0, 1, 8));
    GameObject* labelObject = GameObject::Create("Text", labelRect);
    labelObject->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* distance = labelObject->AddComponent<Text>();
    distance->outlineWidth = 3.0f;
    if (speed == nullptr) speed = distance;
    Draw2DList list;
    std::vector<RaycastResult> hits;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        distance->SetText(std::to_string(frame % 5000) + " m");
        speed->SetText(std::to_string(frame % 300));
        UISystem::UpdateCanvases();
        EventSystem::RaycastAll({540.0f, 100.0f + static_cast<float>(frame % 1800)}, hits);
        list.Clear();
        CanvasDrawList::Build(list);
        benchmark::DoNotOptimize(list.shapeCount());
    }
    FrameLoop::Reset();
}
BENCHMARK(BM_ScreenFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
