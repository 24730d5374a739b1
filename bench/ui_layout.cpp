// Lays out and hit-tests a canvas of 2,000 elements: a vertical list of 400 rows, each row a
// horizontal group of four images. Goal: one full layout pass under 1 ms.
// BM_ScreenFrame: one frame of the screens a level carries as the game builds them (top bar and
// counters, navigation bar, rate prompt) with a world-space distance label over the plane and two
// texts that change every frame: layout, a hit test and the draw list, under 1 ms.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Screens/LevelScreensBuilder.h"
#include "Game/UI/CurrencyCounters/CurrencyCounter.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Draw2DList.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasDrawList.h"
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

void BM_ScreenFrame(benchmark::State& state) {
    FrameLoop::Reset();
    Debug::SetConsoleEnabled(false);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    auto* references =
        GameObject::Create("Level")->AddComponent<Game::Content::Levels::LevelSceneReferences>();
    Game::Content::Screens::LevelScreensBuilder::Build(*references);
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
    Text* speed = references->coinsCounter ? references->coinsCounter->text.get() : distance;
    Draw2DList list;
    std::vector<RaycastResult> hits;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        distance->SetText(std::to_string(frame % 5000) + " m");
        speed->SetText(std::to_string(frame % 300) + " km/h");
        UISystem::UpdateCanvases();
        EventSystem::RaycastAll({540.0f, 100.0f + static_cast<float>(frame % 1800)}, hits);
        list.Clear();
        CanvasDrawList::Build(list);
        benchmark::DoNotOptimize(list.shapeCount());
    }
    FrameLoop::Reset();
}
BENCHMARK(BM_ScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
