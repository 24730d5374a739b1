#pragma once
// Shared fixture of the UI tests: a clean engine, a 1080x1920 screen, one overlay canvas with a
// scaler and a raycaster, an event system, and helpers to build rectangles and to press, drag
// and release the mouse (touch 0) through the engine's input.

#include <gtest/gtest.h>

#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Input.h"
#include "engine/Core/Time.h"
#include "engine/Rendering/Screen.h"
#include "engine/Tweening/TweenManager.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UISystem.h"

namespace UITest {

using namespace Engine;
using namespace Engine::UI;

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Tweening::TweenManager::ResetInstance();
        Screen::Reset();
        Debug::SetConsoleEnabled(false);
        GameObject* go = GameObject::Create("Canvas");
        root = go->AddComponent<RectTransform>();
        canvas = go->AddComponent<Canvas>();
        scaler = go->AddComponent<CanvasScaler>();
        raycaster = go->AddComponent<GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Canvas::UpdateRootCanvases();
    }
    void TearDown() override {
        FrameLoop::Reset();
        Tweening::TweenManager::ResetInstance();
        Screen::Reset();
        Debug::SetConsoleEnabled(true);
    }

    /// A rectangle under parent (the canvas when null), placed by anchors, pivot, position, size.
    static RectTransform* Rect(const std::string& name, RectTransform* parent, Vector2 anchorMin,
                               Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->Set(anchorMin, anchorMax, pivot, position, size);
        return rt;
    }
    /// A centred rectangle at a canvas position (pixels from the canvas centre).
    RectTransform* Box(const std::string& name, Vector2 center, Vector2 size,
                       RectTransform* parent = nullptr) {
        return Rect(name, parent != nullptr ? parent : root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, center,
                    size);
    }
    template <class T>
    static T* Add(RectTransform* rt) {
        return rt->gameObject()->AddComponent<T>();
    }

    static void Tick(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) FrameLoop::Tick(dt);
    }
    /// Screen pixel of a canvas position (the canvas is centred on the screen at scale 1).
    static Vector2 ToScreen(Vector2 canvasPoint) { return canvasPoint + Vector2(540.0f, 960.0f); }

    static void Down(Vector2 screen) {
        Input::FeedMousePosition(screen);
        Input::FeedMouseButton(0, true);
        Tick();
    }
    static void MoveTo(Vector2 screen) {
        Input::FeedMousePosition(screen);
        Tick();
    }
    static void Up() {
        Input::FeedMouseButton(0, false);
        Tick();
    }
    static void Click(Vector2 screen) {
        Down(screen);
        Up();
    }

    RectTransform* root = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    GraphicRaycaster* raycaster = nullptr;
};

inline void ExpectRect(const Engine::Rect& r, float x, float y, float w, float h, const char* what = "") {
    EXPECT_NEAR(r.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.width, w, 1e-3f) << what;
    EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

/// World (screen-pixel) rectangle of a RectTransform.
inline Engine::Rect WorldRect(const RectTransform* rt) {
    auto c = rt->GetWorldCorners();
    return Engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

}  // namespace UITest
