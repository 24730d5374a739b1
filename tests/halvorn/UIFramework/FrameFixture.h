/*
 * Gives each test a reset engine, an event system and a journal that collects the hooks of the
 * test screens. A test may call MakeTemplates and change the inactive templates, then BuildFrame
 * lists them in the settings and builds the frame from these. The frame works on clones, so
 * journal and hit names end in "(Clone)" and later edits to a template don't reach a screen
 * already cloned. Frames advance when a test calls Tick or PressBack, which makes every duration a
 * matter of counting ticks.
 */
#pragma once
// Shared fixture of the screen-framework tests: a clean engine, an event system, test screens
// that record their hooks, and a frame built from settings with a panel layer, a popup layer and
// a system-popup layer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Halvorn/UIFramework/UIFrame.h"
#include "Halvorn/UIFramework/UIScreen.h"
#include "Halvorn/UIFramework/UISettings.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Input.h"
#include "engine/Core/Time.h"
#include "engine/Rendering/Screen.h"
#include "engine/Tweening/TweenManager.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"

namespace FrameTest {

using namespace Engine;
using namespace Halvorn::UIFramework;

// Points at the running fixture's journal between SetUp and TearDown and is null otherwise, so a
// hook that fires outside a test writes nothing.
inline std::vector<std::string>* g_journal = nullptr;

struct CountProps : ScreenProperties {
    int count = 0;
};
// Shares only the base class with CountProps, so handing it to PopupA is a type mismatch.
struct OtherProps : ScreenProperties {};

/// A screen that writes "Type:Hook" into the journal.
template <class Self, class Props = ScreenProperties>
class Recording : public Clonable<Self, UIScreen<Props>> {
protected:
    void OnCreated() override { Note("OnCreated"); }
    void OnOpening() override { Note("OnOpening"); }
    void OnOpened() override { Note("OnOpened"); }
    void OnClosing() override { Note("OnClosing"); }
    void OnClosed() override { Note("OnClosed"); }

private:
    // The this-> is required: the base class depends on the template parameters, so a bare
    // gameObject() would not be looked up there.
    void Note(const char* hook) {
        if (g_journal != nullptr) g_journal->push_back(this->gameObject()->name() + ":" + hook);
    }
};

class PanelA : public Recording<PanelA> {};
class PanelB : public Recording<PanelB> {};
class PopupA : public Recording<PopupA, CountProps> {};
class PopupB : public Recording<PopupB> {};
class PopupFull : public Recording<PopupFull> {};
class SystemA : public Recording<SystemA> {};
// BuildFrame puts this type in no layer, which makes it the case of a screen the frame does not
// know.
class Unregistered : public Recording<Unregistered> {};

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        Tweening::TweenManager::ResetInstance();
        Screen::Reset();
        Debug::SetConsoleEnabled(false);
        g_journal = &journal;
        GameObject::Create("EventSystem")->AddComponent<UI::EventSystem>();
    }
    void TearDown() override {
        FrameLoop::Reset();
        Tweening::TweenManager::ResetInstance();
        // Cleared while the journal member still exists; a pointer left set would dangle once the
        // fixture is destroyed.
        g_journal = nullptr;
        Debug::SetConsoleEnabled(true);
    }

    /// An inactive template object with a full-screen image and a canvas group.
    template <class T>
    T* MakeTemplate(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        auto* rt = go->AddComponent<UI::RectTransform>();
        // Anchors from 0 to 1 with no offset and no extra size stretch the rectangle over its
        // whole parent.
        rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        go->AddComponent<UI::Image>();
        T* screen = go->AddComponent<T>();
        screen->CanvasGroup = go->AddComponent<UI::CanvasGroup>();
        go->SetActive(false);
        return screen;
    }

    /// Makes the templates (tests may change them before BuildFrame).
    void MakeTemplates() {
        panelA = MakeTemplate<PanelA>("PanelA");
        panelB = MakeTemplate<PanelB>("PanelB");
        popupA = MakeTemplate<PopupA>("PopupA");
        // Anchors that meet in the middle make the size absolute: 400 by 400 around the centre.
        // The screen corners stay uncovered, which the raycast tests rely on.
        popupA->gameObject()->GetComponent<UI::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                                     {}, {400, 400});
        popupB = MakeTemplate<PopupB>("PopupB");
        popupB->gameObject()->GetComponent<UI::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                                     {}, {200, 200});
        popupFull = MakeTemplate<PopupFull>("PopupFull");
        popupFull->IsFullScreen = true;
        systemA = MakeTemplate<SystemA>("SystemA");
    }

    /// Builds and initialises a frame with the usual three layers.
    void BuildFrame() {
        // Templates a test has already made and changed are kept; making them again here would
        // lose the changes.
        if (panelA == nullptr) MakeTemplates();
        // The first two flags make PanelB appear on its first open and vanish on close, while the
        // others are created with the frame. The third lets the back key close a popup: PopupA has
        // it, PopupB does not.
        settings.layers = {
            {"Panels", LayerType::Panel, {{panelA}, {panelB, true, true, false}}},
            {"Popups",
             LayerType::Popup,
             {{popupA, false, false, true}, {popupB}, {popupFull, false, false, true}}},
            {"SystemPopups", LayerType::SystemPopup, {{systemA, false, false, true}}},
        };
        frame = settings.BuildUIFrame();
        frame->Initialize();
    }

    // With the default step ten calls make one second.
    static void Tick(int n = 1, double dt = 0.1) {
        for (int i = 0; i < n; ++i) FrameLoop::Tick(dt);
    }
    // Press and release each get their own frame, and the key is up again at the end, so a second
    // call counts as a new press.
    static void PressBack() {
        Input::FeedKey(KeyCode::Escape, true);
        Tick();
        Input::FeedKey(KeyCode::Escape, false);
        Tick();
    }
    // The first hit is the topmost one; an empty result means that nothing lies under the point.
    std::string TopHit(Vector2 screenPoint) const {
        std::vector<UI::RaycastResult> hits;
        UI::EventSystem::RaycastAll(screenPoint, hits);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
    bool RaycasterOn() const { return frame->MainCanvas()->GetComponent<UI::GraphicRaycaster>()->enabled(); }

    PanelA* panelA = nullptr;
    PanelB* panelB = nullptr;
    PopupA* popupA = nullptr;
    PopupB* popupB = nullptr;
    PopupFull* popupFull = nullptr;
    SystemA* systemA = nullptr;
    UISettings settings;
    UIFrame* frame = nullptr;
    std::vector<std::string> journal;
};

}  // namespace FrameTest
